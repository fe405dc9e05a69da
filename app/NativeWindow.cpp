#include "app/NativeWindow.h"

#include "platform/objc/MessageSend.h"

namespace {

objc::BOOL flag(bool v) { return v ? objc::YES : objc::NO; }

} // namespace

namespace NativeWindow {

using objc::sel;

void SetTitleWithRepresentedFilename(objc::id window, const std::string& nativePath) {
    objc::msgSend<void>(window, sel("setTitleWithRepresentedFilename:"), nativePath);
}
void SetTitleVisibility(objc::id window, objc::NSInteger visibility) {
    objc::msgSend<void>(window, sel("setTitleVisibility:"), visibility);
}
void SetTitlebarAppearsTransparent(objc::id window, bool transparent) {
    objc::msgSend<void>(window, sel("setTitlebarAppearsTransparent:"), flag(transparent));
}
objc::NSUInteger StyleMask(objc::id window) { return objc::msgSend<objc::NSUInteger>(window, sel("styleMask")); }
void SetStyleMask(objc::id window, objc::NSUInteger mask) { objc::msgSend<void>(window, sel("setStyleMask:"), mask); }
void SetOpaque(objc::id window, bool opaque) { objc::msgSend<void>(window, sel("setOpaque:"), flag(opaque)); }
void SetBackgroundColor(objc::id window, objc::id colour) {
    objc::msgSend<void>(window, sel("setBackgroundColor:"), colour);
}
void AddTitlebarAccessoryViewController(objc::id window, objc::id controller) {
    objc::msgSend<void>(window, sel("addTitlebarAccessoryViewController:"), controller);
}
void SetTabbingMode(objc::id window, objc::NSInteger mode) {
    if (window && objc::RespondsToSelector(window, sel("setTabbingMode:")))
        objc::msgSend<void>(window, sel("setTabbingMode:"), mode);
}
void SetMovableByWindowBackground(objc::id window, bool movable) {
    objc::msgSend<void>(window, sel("setMovableByWindowBackground:"), flag(movable));
}
void Miniaturize(objc::id window) { objc::msgSend<void>(window, sel("miniaturize:"), objc::nil); }
objc::id Toolbar(objc::id window) { return objc::msgSend<objc::id>(window, sel("toolbar")); }

} // namespace NativeWindow

namespace NativeToolbar {

objc::id Items(objc::id toolbar) { return objc::msgSend<objc::id>(toolbar, objc::sel("items")); }

} // namespace NativeToolbar

namespace NativeTitlebarAccessoryViewController {

void SetLayoutAttribute(objc::id controller, objc::NSInteger attribute) {
    objc::msgSend<void>(controller, objc::sel("setLayoutAttribute:"), attribute);
}
void SetView(objc::id controller, objc::id view) { objc::msgSend<void>(controller, objc::sel("setView:"), view); }

} // namespace NativeTitlebarAccessoryViewController

namespace NativeScrollView {

using objc::sel;

void SetDrawsBackground(objc::id scrollView, bool draws) {
    objc::msgSend<void>(scrollView, sel("setDrawsBackground:"), flag(draws));
}
void SetHasHorizontalScroller(objc::id scrollView, bool has) {
    objc::msgSend<void>(scrollView, sel("setHasHorizontalScroller:"), flag(has));
}
objc::id HorizontalScroller(objc::id scrollView) {
    return objc::msgSend<objc::id>(scrollView, sel("horizontalScroller"));
}
objc::id VerticalScroller(objc::id scrollView) { return objc::msgSend<objc::id>(scrollView, sel("verticalScroller")); }
objc::id Animator(objc::id scrollView) { return objc::msgSend<objc::id>(scrollView, sel("animator")); }
void SetMagnification(objc::id scrollViewOrAnimator, objc::CGFloat magnification) {
    objc::msgSend<void>(scrollViewOrAnimator, sel("setMagnification:"), magnification);
}

} // namespace NativeScrollView

namespace NativeScroller {

void SetFloatValue(objc::id scroller, float value) {
    objc::msgSend<void>(scroller, objc::sel("setFloatValue:"), value);
}

} // namespace NativeScroller
