#pragma once
// NSResponder: a link in the responder chain. The next responder is not
// retained: views point up to their superviews and windows, which own them.
#include "platform/objc/Object.h"

namespace objc {

class Responder : public Object {
public:
    Responder();
    explicit Responder(Class isa);   // for subclasses made in C++ rather than by alloc
    Object* nextResponder() const { return next_; }
    void setNextResponder(Object* next) { next_ = next; }

    // The first responder from `start` along the chain that responds to `action`, or nil.
    static Object* FindResponder(Object* start, SEL action);

private:
    Object* next_ = nullptr;
};

using NSResponder = Responder;

} // namespace objc
