#pragma once
// Classes the message-layer tests send to. Registered once per test program.
#include <string>

#include "platform/objc/Runtime.h"

namespace objctest {

// Counts its destructions so that tests can see every object go.
struct Probe : objc::Object {
    static inline int destroyed = 0;
    long value = 0;
    bool initialised = false;
    ~Probe() override { ++destroyed; }
};

struct TestClasses {
    objc::Class probe;          // VMProbe: NSObject, instances are Probe
    objc::Class derivedProbe;   // VMDerivedProbe: VMProbe, overrides label
    objc::Class echo;           // VMEcho: NSObject, echoes every type
};

const TestClasses& Classes();

} // namespace objctest
