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

} // namespace NativeApplication
