#pragma once
// The shared application object and the messages the system code sends it, one place
// per selector. Selectors that are data (an action sent along the responder chain) stay
// with the code that chooses them.
#include "platform/objc/Types.h"

namespace NativeApplication {

// The class NSApplication found by name, then its sharedApplication; nil without the class.
objc::id Shared();
objc::id MainMenu();
// Each with a nil sender.
void OrderFrontStandardAboutPanel();
void OrderFrontFontPanel();
void RunPageLayout();
// The action goes along the responder chain when `to` is nil; true when something took it.
bool SendAction(objc::SEL action, objc::id to, objc::id from);
// What SendAction would reach; nil when nothing would take the action.
objc::id TargetForAction(objc::SEL action, objc::id to, objc::id from);

} // namespace NativeApplication
