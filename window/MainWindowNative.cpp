// The AppKit objects behind the window and its controls.
#include "app/NativeTextView.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

// Looked up through the scroll view on each call; no pointer is kept here.
objc::id MainWindow::TextView() const { return NativeTextView::Of(ScrollView()); }

// The cast is there because this method is const while the lookup takes a plain window pointer.
objc::id MainWindow::NativeWindow() const { return appkit::NativeWindowFor(const_cast<MainWindow*>(this)); }

// Null when the window has no strip.
objc::id MainWindow::TitleBarView() const {
    fw::Canvas* strip = TabRightCanvas();
    return strip ? appkit::NativeViewFor(strip) : nullptr;
}
