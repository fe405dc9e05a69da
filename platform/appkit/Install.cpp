#include "platform/appkit/Install.h"

#include <memory>

#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSData.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSScroller.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSTitlebarAccessoryViewController.h"
#include "platform/appkit/NSToolbar.h"
#include "platform/appkit/NSURL.h"
#include "platform/appkit/NSUndoManager.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/appkit/PageSetup.h"
#include "platform/appkit/TextViewBackend.h"
#include "platform/appkit/TextViewToolMethods.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "platform/objc/ClassBuilder.h"

namespace appkit {

void EnsureClasses() {
    static const bool done = [] {
        EnsureApplicationClasses();
        NSColorClass();
        NSDataClass();
        NSURLClass();
        NSUndoManagerClass();
        NSViewClass();
        NSTextViewClass();
        NSScrollerClass();
        NSScrollViewClass();
        NSWindowClass();
        NSTitlebarAccessoryViewControllerClass();
        NSToolbarClass();
        InstallTextViewTools();
        return true;
    }();
    (void)done;
}

std::unique_ptr<fw::TextAreaBackend> MakeTextAreaBackend(fw::TextArea& area) {
    // The window's native side comes first, while its widget can still be given an alpha channel.
    NativeWindowFor(area.window());
    return std::make_unique<TextViewBackend>();
}

void Install() {
    static const bool done = [] {
        EnsureClasses();
        fw::TextArea::SetBackendFactory(MakeTextAreaBackend);
        SetKeyWindowProvider([]() -> objc::id { return KeyWindow(); });
        // The page layout panel works on the page setup that printing uses.
        static const objc::SEL runPageLayout = objc::sel_registerName("runPageLayout:");
        if (!NSApplicationClass()->findInstanceMethod(runPageLayout))
            objc::ClassBuilder::Extend(NSApplicationClass()).method("runPageLayout:", [](NSApplication*, objc::id) {
                NSWindow* key = KeyWindow();
                PageSetup::RunPageLayout(key ? key->widget() : nullptr);
            });
        return true;
    }();
    (void)done;
    // Window::Handle() is the window's NSWindow, so what is sent to it reaches the real window.
    // Set on every call: a test that put a recording factory in its place gets this one back.
    fw::Window::SetHandleFactory([](fw::Window& window) {
        return fw::Window::NativeHandle{NativeWindowFor(&window), nullptr};
    });
}

} // namespace appkit
