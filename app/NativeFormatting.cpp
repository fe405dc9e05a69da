/*
 * Reaches NSColor and NSFontManager through classes looked up by name on each call.
 */
#include "app/NativeFormatting.h"

#include "app/Bridge.h"
#include "platform/objc/MessageSend.h"

namespace NativeColor {

// The colour comes back held in a Ref, unlike the font manager below, which is a shared object the
// caller does not own. White 0 is black and 1 is white.
objc::Ref<> CalibratedWhite(double white, double alpha) {
    return objc::msgSend<objc::Ref<>>(GlobalModule::NSClassFromString("NSColor"),
                                      objc::sel("colorWithCalibratedWhite:alpha:"), white, alpha);
}

} // namespace NativeColor

namespace NativeFontManager {

objc::id Shared() {
    return objc::msgSend<objc::id>(GlobalModule::NSClassFromString("NSFontManager"), objc::sel("sharedFontManager"));
}

void OrderFrontFontPanel(objc::id manager, objc::id sender) {
    objc::msgSend<void>(manager, objc::sel("orderFrontFontPanel:"), sender);
}

} // namespace NativeFontManager
