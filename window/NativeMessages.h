#pragma once
// Message sends of the window code: selectors by name, kept once each.
#include "platform/objc/MessageSend.h"
#include "platform/objc/SelectorRecord.h"

namespace NativeMessages {

inline objc::SEL sel(const char* name) { return objc::sel_registerName(name); }

inline void send(objc::id receiver, const char* selector) { objc::msgSend<void>(receiver, sel(selector)); }
template <class A>
void send(objc::id receiver, const char* selector, const A& argument) {
    objc::msgSend<void>(receiver, sel(selector), argument);
}
inline objc::id get(objc::id receiver, const char* selector) { return objc::msgSend<objc::id>(receiver, sel(selector)); }

} // namespace NativeMessages
