#pragma once
// The native menus and menu items the framework made: the messages the system code sends
// them, one place per selector.
#include <string>

#include "platform/objc/Types.h"

namespace NativeMenu {

// The first item of the menu with that title; nil when none has it.
objc::id ItemWithTitle(objc::id menu, const std::string& title);

} // namespace NativeMenu

namespace NativeMenuItem {

objc::id Submenu(objc::id item);
void SetTag(objc::id item, objc::NSInteger tag);
void SetTarget(objc::id item, objc::id target);
void SetAction(objc::id item, objc::SEL action);

} // namespace NativeMenuItem
