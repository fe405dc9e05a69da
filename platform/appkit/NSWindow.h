#pragma once
// NSWindow: the native window of a framework window. Made on first use by
// NativeWindowFor and kept as long as the window's widget.
//
// What the window manager shows stays the framework's: the title, title
// visibility and represented file are kept as state only, and title-bar
// accessories sit in a strip across the top of the window at its right end.
// Background colour and opacity are state that painting follows: the widget of a
// document window is made able to show a translucent background when its native
// window is made before it is first shown.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/objc/Ref.h"
#include "platform/objc/Responder.h"
#include "platform/objc/Types.h"

namespace fw {
class Window;
}

namespace appkit {

class NSColor;
class NSTextView;
class NSTitlebarAccessoryViewController;
class NSToolbar;
class NSUndoManager;
class TitlebarAccessoryStrip;

// Style mask bits.
inline constexpr objc::NSUInteger NSWindowStyleMaskTitled = 1 << 0;
inline constexpr objc::NSUInteger NSWindowStyleMaskClosable = 1 << 1;
inline constexpr objc::NSUInteger NSWindowStyleMaskMiniaturizable = 1 << 2;
inline constexpr objc::NSUInteger NSWindowStyleMaskResizable = 1 << 3;
inline constexpr objc::NSUInteger NSWindowStyleMaskFullScreen = 1 << 14;
inline constexpr objc::NSUInteger NSWindowStyleMaskFullSizeContentView = 1 << 15;

class NSWindow : public objc::Responder {
public:
    NSWindow();   // alloc/init: a window without a framework window; its messages change state only
    explicit NSWindow(QWidget* topLevel);
    ~NSWindow() override;

    QWidget* widget() const { return widget_.data(); }
    fw::Window* frameworkWindow() const;

    // The view holding the focus inside this window, else the window itself.
    objc::id firstResponder() const;
    bool makeFirstResponder(objc::id responder);
    // The text view whose undo stack undo and redo work on: the first responder when it is
    // one, else the one that last had the focus here, else the first in the window.
    NSTextView* undoTarget() const;
    void noteFocusedTextView(NSTextView* view);
    NSUndoManager* undoManager();

    // Background and opacity; painting follows them.
    QColor backgroundColor() const;
    void setBackgroundColor(NSColor* color);   // nil: the default window colour
    NSColor* backgroundColorObject() const { return background_.get(); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool v);
    // True when the widget can show a translucent background (made so before it was shown).
    bool canBeTranslucent() const;

    objc::NSUInteger styleMask() const;
    void setStyleMask(objc::NSUInteger mask);
    objc::NSInteger titleVisibility = 0;        // 0 visible, 1 hidden
    bool titlebarAppearsTransparent = false;
    std::string representedFilename;
    objc::NSInteger tabbingMode = 0;            // 0 automatic, 1 preferred, 2 disallowed
    bool movableByWindowBackground = false;
    objc::id delegate = nullptr;                // not retained

    void addTitlebarAccessory(NSTitlebarAccessoryViewController* controller);
    const std::vector<objc::Ref<NSTitlebarAccessoryViewController>>& titlebarAccessories() const {
        return accessories_;
    }
    // The strip that shows the accessories; nullptr until the first is added.
    QWidget* accessoryStrip() const;

    NSToolbar* toolbar();
    void miniaturize();

private:
    class Painter;
    QPointer<QWidget> widget_;
    QPointer<QWidget> lastTextView_;
    objc::Ref<NSUndoManager> undo_;
    objc::Ref<NSColor> background_;
    bool opaque_ = true;
    objc::NSUInteger extraStyle_ = 0;
    std::vector<objc::Ref<NSTitlebarAccessoryViewController>> accessories_;
    QPointer<TitlebarAccessoryStrip> strip_;
    objc::Ref<NSToolbar> toolbar_;
    Painter* painter_ = nullptr;   // a child of the widget
};

objc::Class NSWindowClass();

// The native window of a framework window, made on first use (borrowed; nil for nullptr).
NSWindow* NativeWindowFor(fw::Window* window);
// The native window of the active framework window, or nil.
NSWindow* KeyWindow();
// The first responder of the key window (a view, or the window itself), or nil.
objc::id KeyWindowFirstResponder();

} // namespace appkit
