#pragma once
// The native window, its toolbar and title-bar accessory, and the scroll view around a
// text view: the messages the system code sends them, one place per selector.
#include <string>

#include "platform/objc/Types.h"

namespace NativeWindow {

void SetTitleWithRepresentedFilename(objc::id window, const std::string& nativePath);
// 0 visible, 1 hidden.
void SetTitleVisibility(objc::id window, objc::NSInteger visibility);
void SetTitlebarAppearsTransparent(objc::id window, bool transparent);
objc::NSUInteger StyleMask(objc::id window);
void SetStyleMask(objc::id window, objc::NSUInteger mask);
void SetOpaque(objc::id window, bool opaque);
void SetBackgroundColor(objc::id window, objc::id colour);
void AddTitlebarAccessoryViewController(objc::id window, objc::id controller);
// Sent only to a window that has tabbing modes (older systems have none).
void SetTabbingMode(objc::id window, objc::NSInteger mode);
void SetMovableByWindowBackground(objc::id window, bool movable);
void Miniaturize(objc::id window);   // nil sender
objc::id Toolbar(objc::id window);

} // namespace NativeWindow

namespace NativeToolbar {

objc::id Items(objc::id toolbar);   // an NSArray, or nil

} // namespace NativeToolbar

namespace NativeTitlebarAccessoryViewController {

void SetLayoutAttribute(objc::id controller, objc::NSInteger attribute);
void SetView(objc::id controller, objc::id view);

} // namespace NativeTitlebarAccessoryViewController

namespace NativeScrollView {

void SetDrawsBackground(objc::id scrollView, bool draws);
void SetHasHorizontalScroller(objc::id scrollView, bool has);
objc::id HorizontalScroller(objc::id scrollView);
objc::id VerticalScroller(objc::id scrollView);
// The proxy through which a change is animated; it takes the scroll view's setters.
objc::id Animator(objc::id scrollView);
void SetMagnification(objc::id scrollViewOrAnimator, objc::CGFloat magnification);

} // namespace NativeScrollView

namespace NativeScroller {

void SetFloatValue(objc::id scroller, float value);

} // namespace NativeScroller
