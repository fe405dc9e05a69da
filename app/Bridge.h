#pragma once
// Small functions through which the system reaches AppKit objects that the
// framework does not expose, and selects the keyboard input source.
#include <string>

#include "platform/framework/MenuItem.h"
#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace GlobalModule {

objc::SEL NSSelectorFromString(const std::string& name);
objc::Class NSClassFromString(const char* name);   // nullptr when no class has that name
objc::id NSApp();
objc::id MainMenu();
// The menu item of the application's menu bar whose direct child the item is (by identity).
fw::MenuItemPtr GetParentOf(const fw::MenuItemPtr& item);
objc::id GetNSMenu(const fw::MenuItemPtr& item);
objc::id GetNSMenuItem(const fw::MenuItemPtr& item);
void SetMovableWindow(objc::id nativeWindow);
// New objects are the caller's: they come held, and go when the last Ref does.
objc::Ref<> NSNew(objc::Class cls);
objc::Ref<> Alloc(objc::Class cls);
// init takes over the receiver's reference and answers the object made (nil on failure).
objc::Ref<> Init(objc::Ref<> obj);
// Mode 0: the current ASCII-capable keyboard source; any other value: the source for "ja".
void KeyScript(int mode);

} // namespace GlobalModule
