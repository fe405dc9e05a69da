/*
 * Keeps one native window object for a framework window's widget, made on demand by
 * NativeWindowFor and dropped from a static map when that widget is destroyed. Focus, title-bar
 * buttons and full screen are looked up in Qt or the framework window when asked for, while
 * background, opacity, extra style bits and accessories are stored here. A change of background or
 * opacity stores the value and asks for a repaint, and the Painter event filter reads it back
 * during the paint event. NSWindowClass exposes the same methods under message names. An object
 * may have no widget or no framework window, so the methods test for them before use.
 */
#include "platform/appkit/NSWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QToolBar>
#include <unordered_map>

#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSTitlebarAccessoryViewController.h"
#include "platform/appkit/NSToolbar.h"
#include "platform/appkit/NSUndoManager.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/TitlebarAccessoryStrip.h"
#include "platform/framework/FocusHome.h"
#include "platform/framework/Window.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"

namespace appkit {

namespace {

// Keyed by the widget's address, with the map holding a reference to each native window. An entry
// must go when its widget does, or a later widget at the same address would be given the old
// window.
std::unordered_map<const QWidget*, objc::Ref<NSWindow>>& windows() {
    static std::unordered_map<const QWidget*, objc::Ref<NSWindow>> w;
    return w;
}

// The bits that styleMask works out afresh and that setStyleMask therefore must not store. For a
// mask of 32783 (bits 0 to 3 and bit 15), only 32768 is left to keep in extraStyle_.
constexpr objc::NSUInteger kDerivedStyle = NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
                                           NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable |
                                           NSWindowStyleMaskFullScreen;

} // namespace

// Paints the window's background colour under everything else, with its alpha
// when the window is not opaque.
class NSWindow::Painter : public QObject {
public:
    // Being a child of the widget, the painter is deleted with it and needs no owner in NSWindow.
    Painter(NSWindow& owner, QWidget* w) : QObject(w), owner_(owner) { w->installEventFilter(this); }
    // Called when the NSWindow goes before the widget. Deletion waits for the event loop, and a
    // paint event may still arrive in between, so the filter must stop using owner_ at once.
    void detach() { detached_ = true; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // detached_ is tested first because owner_ may no longer exist once it is set. A widget
        // without an alpha channel is left to its palette, which setBackgroundColor fills in.
        if (detached_ || e->type() != QEvent::Paint || o != parent() || !owner_.canBeTranslucent()) return false;
        auto* w = static_cast<QWidget*>(o);
        QColor c = owner_.backgroundColor();
        // While the window is opaque, the alpha of its colour is ignored for painting but stays in
        // the stored colour, so a later setOpaque(false) brings it back.
        if (owner_.isOpaque()) c.setAlpha(255);
        QPainter p(w);
        // Source mode replaces the pixels, alpha included. With normal blending, a colour of alpha
        // 128 over an opaque pixel would leave that pixel opaque.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(static_cast<QPaintEvent*>(e)->rect(), c);
        // False lets the event go on to the widget, which then draws its own content over this
        // fill.
        return false;
    }

private:
    NSWindow& owner_;
    bool detached_ = false;
};

NSWindow::NSWindow() : objc::Responder(NSWindowClass()) {}

NSWindow::NSWindow(QWidget* topLevel) : objc::Responder(NSWindowClass()), widget_(topLevel) {
    if (topLevel) painter_ = new Painter(*this, topLevel);
}

// The undo manager may be held elsewhere and has an unretained pointer to this window, so it is
// cut loose first. The painter is touched only while widget_ is set: after the widget has gone,
// painter_ points to a deleted child.
NSWindow::~NSWindow() {
    if (undo_) undo_->detach();
    if (widget_ && painter_) {
        painter_->detach();
        painter_->deleteLater();
    }
}

fw::Window* NSWindow::frameworkWindow() const { return widget_ ? fw::Window::fromWidget(widget_.data()) : nullptr; }

// Returns the window itself when there is no widget, no focus, or the focus is on the top-level
// widget or in another window.
objc::id NSWindow::firstResponder() const {
    auto* self = const_cast<NSWindow*>(this);
    QWidget* top = widget_.data();
    if (!top) return self;
    // The widget that has the focus, or gets it when the window is activated again.
    QWidget* f = fw::FocusHome::Of(top);
    if (!f || f == top || f->window() != top) return self;
    // Makes a view for the focused widget if it has none yet, so this const query can add a
    // registered view.
    return NativeViewFor(f);
}

// Nil or the window itself means giving up the focus, which succeeds even when nothing has it.
// Otherwise the responder must be a view whose widget lies in this window; anything else returns
// false and leaves the focus alone.
bool NSWindow::makeFirstResponder(objc::id responder) {
    QWidget* top = widget_.data();
    if (!responder || responder == this) {
        if (top && top->focusWidget()) top->focusWidget()->clearFocus();
        return true;
    }
    auto* view = dynamic_cast<NSView*>(responder);
    if (!view || !view->widget() || view->widget()->window() != top) return false;
    if (auto* text = dynamic_cast<NSTextView*>(view)) text->focus();
    else view->widget()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Tries the present focus, then the remembered text view, then a search of the child widgets. The
// last two use ForWidget, which only looks views up, so the search does not make a view for every
// child.
NSTextView* NSWindow::undoTarget() const {
    if (auto* t = dynamic_cast<NSTextView*>(firstResponder())) return t;
    if (auto* t = dynamic_cast<NSTextView*>(NSView::ForWidget(lastTextView_.data()))) return t;
    if (QWidget* top = widget_.data())
        for (QWidget* w : top->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<NSTextView*>(NSView::ForWidget(w))) return t;
    return nullptr;
}

// Remembers the widget, not the view: the QPointer clears itself when the widget is deleted, and
// undoTarget looks the view up again.
void NSWindow::noteFocusedTextView(NSTextView* view) { lastTextView_ = view ? view->widget() : nullptr; }

// Made on first use and then kept, so callers get the same object for the life of the window. It
// is borrowed; adopt takes over the reference that came with new.
NSUndoManager* NSWindow::undoManager() {
    if (!undo_) undo_ = objc::Ref<NSUndoManager>::adopt(new NSUndoManager(this));
    return undo_.get();
}

// The colour that was set wins, alpha included; next comes the palette's window colour, and white
// when there is no widget.
QColor NSWindow::backgroundColor() const {
    if (background_) return background_->toQColor();
    return widget_ ? widget_->palette().color(QPalette::Window) : QColor(Qt::white);
}

void NSWindow::setBackgroundColor(NSColor* color) {
    // Stored before the widget is handled, because backgroundColor() below reads it. Nil empties
    // the reference.
    background_ = objc::Ref<NSColor>::retain(color);
    if (QWidget* w = widget_.data()) {
        if (!canBeTranslucent()) {
            // Without an alpha channel the system paints the palette's colour.
            QPalette pal = w->palette();
            QColor c = backgroundColor();
            // Only the palette's copy is made solid; background_ keeps its alpha, and
            // backgroundColor() still reports it.
            c.setAlpha(255);
            pal.setColor(QPalette::Window, c);
            w->setPalette(pal);
        }
        w->update();
    }
}

// The repaint makes Painter read the new value; nothing else on the widget changes.
void NSWindow::setOpaque(bool v) {
    opaque_ = v;
    if (QWidget* w = widget_.data()) w->update();
}

bool NSWindow::canBeTranslucent() const { return widget_ && widget_->testAttribute(Qt::WA_TranslucentBackground); }

// Adds the framework window's present state to the stored extra bits, so changes made on the
// framework side show up here too. Titled is always set. Without a framework window, the three
// button and resize bits are reported as set whatever was asked for.
objc::NSUInteger NSWindow::styleMask() const {
    objc::NSUInteger mask = extraStyle_ | NSWindowStyleMaskTitled;
    if (fw::Window* w = frameworkWindow()) {
        if (w->HasCloseButton) mask |= NSWindowStyleMaskClosable;
        if (w->HasMinimizeButton) mask |= NSWindowStyleMaskMiniaturizable;
        if (w->Resizeable) mask |= NSWindowStyleMaskResizable;
        if (w->FullScreen()) mask |= NSWindowStyleMaskFullScreen;
    } else {
        mask |= NSWindowStyleMaskClosable | NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable;
    }
    return mask;
}

// Splits the mask: bits outside kDerivedStyle are stored, the others are passed to the framework
// window. With no framework window those others are dropped.
void NSWindow::setStyleMask(objc::NSUInteger mask) {
    extraStyle_ = mask & ~kDerivedStyle;
    if (fw::Window* w = frameworkWindow()) {
        // The title-bar buttons and resizing are the framework window's, so the mask sets them there.
        const bool closable = (mask & NSWindowStyleMaskClosable) != 0;
        const bool miniaturizable = (mask & NSWindowStyleMaskMiniaturizable) != 0;
        const bool resizable = (mask & NSWindowStyleMaskResizable) != 0;
        // The frame is reapplied only when one of the three differs, so setting the mask that
        // styleMask() just returned leaves the frame alone.
        if (closable != w->HasCloseButton || miniaturizable != w->HasMinimizeButton || resizable != w->Resizeable) {
            w->HasCloseButton = closable;
            w->HasMinimizeButton = miniaturizable;
            w->Resizeable = resizable;
            w->ApplyFrameProperties();
        }
        const bool full = (mask & NSWindowStyleMaskFullScreen) != 0;
        // Compared first for the same reason: changing only a button bit must not start a
        // full-screen change.
        if (full != w->FullScreen()) w->SetFullScreen(full);
    }
}

// Nil and a controller already added are ignored. The controller is retained and listed even when
// the widget is no QMainWindow and no strip can be shown.
void NSWindow::addTitlebarAccessory(NSTitlebarAccessoryViewController* controller) {
    if (!controller) return;
    for (auto& a : accessories_)
        if (a.get() == controller) return;
    accessories_.push_back(objc::Ref<NSTitlebarAccessoryViewController>::retain(controller));
    auto* main = qobject_cast<QMainWindow*>(widget_.data());
    if (!main) return;
    fw::Window* fwWindow = frameworkWindow();
    // Read before the strip goes in, since inserting it can change the height that is put back at
    // the end.
    const int height = fwWindow ? fwWindow->Height() : 0;
    if (!strip_) {
        strip_ = new TitlebarAccessoryStrip(main);
        // Above every toolbar, on a row of its own.
        QToolBar* first = nullptr;
        // Finds a toolbar in the top area to put the strip in front of. The strip itself is ruled
        // out, as it must not become its own anchor.
        for (QToolBar* t : main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (t != strip_ && main->toolBarArea(t) == Qt::TopToolBarArea && !first) first = t;
        if (first) {
            main->insertToolBar(first, strip_);
            // The break goes before the found toolbar, giving the order strip, break, toolbar, so
            // that the toolbar starts the second row.
            main->insertToolBarBreak(first);
        } else {
            // With no toolbar at the top, the break follows the strip, so a toolbar added there
            // later starts a row below it.
            main->addToolBar(Qt::TopToolBarArea, strip_);
            main->addToolBarBreak(Qt::TopToolBarArea);
        }
        strip_->show();
    }
    controller->attachTo(strip_);
    // The strip stands outside the content, which keeps its designed height.
    if (fwWindow) fwWindow->SetHeight(height);
}

QWidget* NSWindow::accessoryStrip() const { return strip_.data(); }

// Looks the bar up by object name among the direct children at each call, so a bar added or
// replaced later is found. Nil when there is none.
NSToolbar* NSWindow::toolbar() {
    QWidget* top = widget_.data();
    if (!top) return nullptr;
    QToolBar* bar = top->findChild<QToolBar*>("fw-toolbar", Qt::FindDirectChildrenOnly);
    if (!bar) return nullptr;
    // The wrapper is kept while it stands for the same bar. If the old bar was deleted, its
    // QPointer reads null, which differs from the bar found, and a new wrapper is made.
    if (!toolbar_ || toolbar_->bar() != bar) toolbar_ = objc::Ref<NSToolbar>::adopt(new NSToolbar(bar));
    return toolbar_.get();
}

// Goes through the framework window when there is one, and falls back to Qt for a bare widget.
void NSWindow::miniaturize() {
    if (fw::Window* w = frameworkWindow()) w->Minimize();
    else if (widget_) widget_->showMinimized();
}

objc::Class NSWindowClass() {
    using objc::BOOL;
    using objc::id;
    using objc::NO;
    using objc::YES;
    // Built once, on the first call, which may come from an NSWindow constructor. The methods
    // marked ownedResult return a newly made string; the object results of the others are
    // borrowed.
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSWindow", objc::NSResponderClass());
        b.instanceType<NSWindow>()
            .method("undoManager", [](NSWindow* self) -> id { return self->undoManager(); })
            .method("firstResponder", [](NSWindow* self) { return self->firstResponder(); })
            .method("makeFirstResponder:", [](NSWindow* self, id r) -> BOOL {
                return self->makeFirstResponder(r) ? YES : NO;
            })
            .method("setOpaque:", [](NSWindow* self, BOOL v) { self->setOpaque(v); })
            .method("isOpaque", [](NSWindow* self) -> BOOL { return self->isOpaque() ? YES : NO; })
            .method("setBackgroundColor:", [](NSWindow* self, id c) {
                auto* color = dynamic_cast<NSColor*>(c);
                // Nil is let through and means the default colour; only an object of another class
                // is an error.
                if (c && !color) throw objc::ArgumentMismatch("-[NSWindow setBackgroundColor:]: not a colour");
                self->setBackgroundColor(color);
            })
            .method("backgroundColor", [](NSWindow* self) -> id {
                if (NSColor* c = self->backgroundColorObject()) return c;
                // The default colour, kept so that the borrowed answer stays valid.
                self->setAssociatedObject("defaultBackground", objc::Ref<NSColor>::adopt(MakeColor(self->backgroundColor())).get());
                return self->associatedObject("defaultBackground");
            })
            .method("styleMask", [](NSWindow* self) { return self->styleMask(); })
            .method("setStyleMask:", [](NSWindow* self, objc::NSUInteger m) { self->setStyleMask(m); })
            .method("toggleFullScreen:", [](NSWindow* self, id) {
                // Flips one bit of the current mask: 15 becomes 16399 and enters full screen, and
                // the next call gives 15 again. As the other bits come back unchanged, the frame
                // is not reapplied.
                self->setStyleMask(self->styleMask() ^ NSWindowStyleMaskFullScreen);
            })
            .method("setTitleVisibility:", [](NSWindow* self, objc::NSInteger v) { self->titleVisibility = v; })
            .method("titleVisibility", [](NSWindow* self) { return self->titleVisibility; })
            .method("setTitlebarAppearsTransparent:", [](NSWindow* self, BOOL v) { self->titlebarAppearsTransparent = v; })
            .method("titlebarAppearsTransparent", [](NSWindow* self) -> BOOL {
                return self->titlebarAppearsTransparent ? YES : NO;
            })
            .method("setTitleWithRepresentedFilename:", [](NSWindow* self, const std::string& path) {
                self->representedFilename = path;
            })
            .method("setRepresentedFilename:", [](NSWindow* self, const std::string& path) {
                self->representedFilename = path;
            })
            .method("representedFilename", [](NSWindow* self) -> id { return objc::MakeString(self->representedFilename); })
            .ownedResult()
            .method("title", [](NSWindow* self) -> id {
                fw::Window* w = self->frameworkWindow();
                // Without a framework window the answer is an empty string, not nil.
                return objc::MakeString(w ? w->Title() : std::string());
            })
            .ownedResult()
            .method("addTitlebarAccessoryViewController:", [](NSWindow* self, id c) {
                auto* controller = dynamic_cast<NSTitlebarAccessoryViewController*>(c);
                // As with the colour, a wrong class throws, while nil passes on and is ignored by
                // addTitlebarAccessory.
                if (c && !controller)
                    throw objc::ArgumentMismatch(
                        "-[NSWindow addTitlebarAccessoryViewController:]: not a title-bar accessory view controller");
                self->addTitlebarAccessory(controller);
            })
            .method("setTabbingMode:", [](NSWindow* self, objc::NSInteger m) { self->tabbingMode = m; })
            .method("tabbingMode", [](NSWindow* self) { return self->tabbingMode; })
            .method("setMovableByWindowBackground:", [](NSWindow* self, BOOL v) {
                // Stored even without a framework window, because the getter answers from this
                // field.
                self->movableByWindowBackground = v;
                if (fw::Window* w = self->frameworkWindow()) w->SetMovableByBackground(v);
            })
            .method("isMovableByWindowBackground", [](NSWindow* self) -> BOOL {
                return self->movableByWindowBackground ? YES : NO;
            })
            .method("miniaturize:", [](NSWindow* self, id) { self->miniaturize(); })
            .method("deminiaturize:", [](NSWindow* self, id) {
                if (QWidget* w = self->widget()) w->showNormal();
            })
            .method("isMiniaturized", [](NSWindow* self) -> BOOL {
                return self->widget() && self->widget()->isMinimized() ? YES : NO;
            })
            .method("toolbar", [](NSWindow* self) -> id { return self->toolbar(); })
            .method("contentView", [](NSWindow* self) -> id {
                fw::Window* w = self->frameworkWindow();
                return NativeViewFor(w ? w->contentWidget() : nullptr);
            })
            .method("frame", [](NSWindow* self) {
                // The rectangle includes the frame that the window system draws around the window,
                // not just the content.
                return self->widget() ? RectOf(self->widget()->frameGeometry()) : objc::NSZeroRect;
            })
            .method("isVisible", [](NSWindow* self) -> BOOL {
                return self->widget() && self->widget()->isVisible() ? YES : NO;
            })
            .method("isKeyWindow", [](NSWindow* self) -> BOOL { return KeyWindow() == self ? YES : NO; })
            .method("makeKeyAndOrderFront:", [](NSWindow* self, id) {
                if (fw::Window* w = self->frameworkWindow()) w->Show();
            })
            .method("setAlphaValue:", [](NSWindow* self, objc::CGFloat a) {
                if (QWidget* w = self->widget()) w->setWindowOpacity(a);
            })
            .method("alphaValue", [](NSWindow* self) {
                // A window without a widget counts as fully opaque.
                return objc::CGFloat(self->widget() ? self->widget()->windowOpacity() : 1.0);
            })
            .method("delegate", [](NSWindow* self) { return self->delegate; })
            .method("setDelegate:", [](NSWindow* self, id d) { self->delegate = d; });
        return b.cls();
    }();
    return cls;
}

// Returns the registered window or makes one; the result is borrowed from the map. Call it before
// the window is first shown if a translucent background is wanted, since the attribute is set only
// while the widget has not been created in the window system.
NSWindow* NativeWindowFor(fw::Window* window) {
    QWidget* top = window ? window->widget() : nullptr;
    if (!top) return nullptr;
    auto& all = windows();
    if (auto it = all.find(top); it != all.end()) return it->second.get();
    // Only a window not yet shown can be given an alpha channel.
    if (window->Type == 0 && !top->testAttribute(Qt::WA_WState_Created)) top->setAttribute(Qt::WA_TranslucentBackground);
    auto* made = new NSWindow(top);
    // The map takes over the reference from new, so the window lives until the widget's destroyed
    // signal, or longer if someone else retains it.
    all[top] = objc::Ref<NSWindow>::adopt(made);
    // Captured as a plain address to search by. It is never dereferenced, as the widget is already
    // being destroyed when the handler runs.
    const QWidget* key = top;
    QObject::connect(top, &QObject::destroyed, [key] {
        auto& w = windows();
        if (auto it = w.find(key); it != w.end()) {
            // Moved out so that the entry is erased before the reference is released at the end of
            // the block. Code run by the window's destructor then finds the map already without
            // it.
            objc::Ref<NSWindow> keep = std::move(it->second);
            w.erase(it);
        }
    });
    return made;
}

// Makes the native window if the active one has none yet. Nil when no window of this application
// is active or the active one is not a framework window.
NSWindow* KeyWindow() {
    QWidget* active = QApplication::activeWindow();
    return active ? NativeWindowFor(fw::Window::fromWidget(active)) : nullptr;
}

// Nil only when there is no key window; otherwise firstResponder gives at least the window itself.
objc::id KeyWindowFirstResponder() {
    NSWindow* w = KeyWindow();
    return w ? w->firstResponder() : nullptr;
}

} // namespace appkit
