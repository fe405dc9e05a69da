#pragma once
// Selectors are interned: one record per name for the life of the program, so
// selectors compare by pointer.
#include <string>

#include "platform/objc/Types.h"

namespace objc {

struct SelectorRecord {
    std::string name;
    int argumentCount;   // the number of ':' in the name
};

SEL sel_registerName(const char* name);   // nil for a null or empty name
SEL sel_getUid(const char* name);          // same as sel_registerName
SEL sel(const char* name);                 // short form for C++ callers
const char* sel_getName(SEL s);            // "<null selector>" for nil
bool sel_isEqual(SEL a, SEL b);

} // namespace objc
