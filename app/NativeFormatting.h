#pragma once
// The colour class and the shared font manager: the messages the system code sends them,
// one place per selector.
#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace NativeColor {

// A grey of that whiteness and opacity (both 0 to 1); nil without the colour class.
objc::Ref<> CalibratedWhite(double white, double alpha);

} // namespace NativeColor

namespace NativeFontManager {

objc::id Shared();   // nil without the class
void OrderFrontFontPanel(objc::id manager, objc::id sender);

} // namespace NativeFontManager
