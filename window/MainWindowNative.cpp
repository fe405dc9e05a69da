// The AppKit objects behind the window and its controls.
#include "platform/appkit/NSView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"
#include "window/NativeMessages.h"

objc::id MainWindow::TextView() const { return NativeMessages::get(ScrollView(), "documentView"); }

objc::id MainWindow::NativeWindow() const { return appkit::NativeWindowFor(const_cast<MainWindow*>(this)); }

objc::id MainWindow::TitleBarView() const {
    fw::Canvas* strip = TabRightCanvas();
    return strip ? appkit::NativeViewFor(strip) : nullptr;
}
