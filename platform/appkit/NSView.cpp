/*
 * Ties native views to Qt widgets, so that messages on geometry, visibility and hierarchy act on
 * the widget. A registry maps an attached widget to its view and is the way back from widget to
 * view. A second map holds the references to views that only lend a widget; NativeViewFor fills it
 * on demand, and the widget's destroyed signal clears the entries in both. The hierarchy is not
 * stored: superview and window are worked out from the widget's parents at each call.
 */
#include "platform/appkit/NSView.h"

#include <unordered_map>

#include "platform/appkit/NSWindow.h"
#include "platform/framework/Control.h"
#include "platform/framework/Window.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/Ref.h"

namespace appkit {

namespace {

std::unordered_map<const QWidget*, NSView*>& registry() {
    static std::unordered_map<const QWidget*, NSView*> r;
    return r;
}

// Views made for widgets they do not own, kept until the widget goes.
std::unordered_map<const QWidget*, objc::Ref<NSView>>& lent() {
    static std::unordered_map<const QWidget*, objc::Ref<NSView>> r;
    return r;
}

} // namespace

NSView::NSView() : objc::Responder(NSViewClass()) { attach(new QWidget, true); }

NSView::NSView(NoWidget) : objc::Responder(NSViewClass()) {}

NSView::~NSView() {
    // Disconnected first, because deleting the widget below emits destroyed, and the registry
    // entry is settled here instead.
    QObject::disconnect(gone_);
    if (QWidget* w = widget_.data()) {
        auto& r = registry();
        // attach overwrites the entry of a widget, so another view may stand there by now; only
        // this view's own entry is removed.
        if (auto it = r.find(w); it != r.end() && it->second == this) r.erase(it);
        if (owns_) delete w;
    }
}

void NSView::attach(QWidget* w, bool owns) {
    widget_ = w;
    owns_ = owns;
    if (!w) return;
    registry()[w] = this;
    const QWidget* key = w;
    // The handler uses the address as a map key alone and does not dereference it, since the
    // widget is being destroyed. Qt clears QPointers before it emits this signal, so a view freed
    // from here finds widget_ null and leaves the widget alone.
    gone_ = QObject::connect(w, &QObject::destroyed, [key] {
        registry().erase(key);
        // Last: releasing may free the view itself.
        auto& l = lent();
        if (auto it = l.find(key); it != l.end()) {
            // Moved out so that the map entry is gone before the release at the end of the block
            // can run ~NSView.
            objc::Ref<NSView> keep = std::move(it->second);
            l.erase(it);
        }
    });
}

NSView* NSView::ForWidget(const QWidget* w) {
    if (!w) return nullptr;
    auto& r = registry();
    auto it = r.find(w);
    return it == r.end() ? nullptr : it->second;
}

NSView* NSView::EnclosingViewOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (NSView* v = ForWidget(w)) return v;
    return nullptr;
}

NSView* NSView::superview() const {
    QWidget* w = widget_.data();
    if (!w || w->isWindow()) return nullptr;
    QWidget* p = w->parentWidget();
    // The window's own widget is not given as a superview, so the chain passes from here to the
    // NSWindow. For a button in a panel in a window, the button's superview is the panel's view
    // and the panel's is nil.
    if (!p || p->isWindow()) return nullptr;
    return NativeViewFor(p);
}

objc::id NSView::window() const {
    QWidget* w = widget_.data();
    if (!w) return nullptr;
    return NativeWindowFor(fw::Window::fromWidget(w->window()));
}

objc::id NSView::nextResponderInChain() const {
    if (NSView* s = superview()) return s;
    return window();
}

objc::Class NSViewClass() {
    using objc::id;
    using objc::NSRect;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSView", objc::NSResponderClass());
        b.instanceType<NSView>()
            .method("nextResponder", [](NSView* self) { return self->nextResponderInChain(); })
            .method("superview", [](NSView* self) -> id { return self->superview(); })
            .method("window", [](NSView* self) { return self->window(); })
            .method("frame", [](NSView* self) {
                return self->widget() ? RectOf(self->widget()->geometry()) : objc::NSZeroRect;
            })
            .method("bounds", [](NSView* self) {
                return self->widget() ? RectOf(QRect(QPoint(0, 0), self->widget()->size())) : objc::NSZeroRect;
            })
            .method("setFrame:", [](NSView* self, NSRect r) {
                if (self->widget()) self->widget()->setGeometry(QRectOf(r));
            })
            .method("setFrameSize:", [](NSView* self, objc::NSSize s) {
                if (self->widget()) self->widget()->resize(int(s.width), int(s.height));
            })
            .method("setFrameOrigin:", [](NSView* self, objc::NSPoint p) {
                if (self->widget()) self->widget()->move(int(p.x), int(p.y));
            })
            .method("isHidden", [](NSView* self) -> objc::BOOL {
                // This is Qt's explicit state: a child that was not hidden itself still answers NO
                // inside a hidden parent. A view without a widget counts as hidden.
                return !self->widget() || self->widget()->isHidden() ? objc::YES : objc::NO;
            })
            .method("setHidden:", [](NSView* self, objc::BOOL v) {
                if (self->widget()) self->widget()->setVisible(!v);
            })
            .method("isFlipped", [](NSView*) -> objc::BOOL { return objc::YES; })
            .method("addSubview:", [](NSView* self, NSView* sub) {
                if (!self->widget() || !sub || !sub->widget() || sub == self) return;
                sub->widget()->setParent(self->widget());
                // setParent hides a widget, so it has to be shown again in its new place.
                sub->widget()->show();
            })
            .method("removeFromSuperview", [](NSView* self) {
                // A dialog can have a parent and still be a window, so it is not treated as a
                // subview.
                if (QWidget* w = self->widget(); w && w->parentWidget() && !w->isWindow()) {
                    w->hide();
                    w->setParent(nullptr);
                }
            })
            .method("setNeedsDisplay:", [](NSView* self, objc::BOOL v) {
                if (v && self->widget()) self->widget()->update();
            })
            .method("display", [](NSView* self) {
                if (self->widget()) self->widget()->repaint();
            })
            .method("setWantsLayer:", [](NSView*, objc::BOOL) {})
            .method("wantsLayer", [](NSView*) -> objc::BOOL { return objc::YES; })
            .method("acceptsFirstResponder", [](NSView* self) -> objc::BOOL {
                return self->widget() && self->widget()->focusPolicy() != Qt::NoFocus ? objc::YES : objc::NO;
            });
        return b.cls();
    }();
    return cls;
}

NSView* NativeViewFor(QWidget* w) {
    if (!w) return nullptr;
    if (NSView* v = NSView::ForWidget(w)) return v;
    auto* v = new NSView(NSView::NoWidget{});
    // Not owned, so ~NSView will not delete the widget. The reference made by new then goes to the
    // map, and a caller that needs the view for longer than the widget must retain it.
    v->attach(w, false);
    lent()[w] = objc::Ref<NSView>::adopt(v);
    return v;
}

NSView* NativeViewFor(fw::Control* control) {
    return control ? NativeViewFor(static_cast<QWidget*>(control->NativeWidget())) : nullptr;
}

objc::NSRect RectOf(const QRect& r) { return objc::NSMakeRect(r.x(), r.y(), r.width(), r.height()); }

QRect QRectOf(const objc::NSRect& r) {
    // Rounds each number by itself: x 1.4 and width 10.6 give 1 and 11.
    return QRect(qRound(r.origin.x), qRound(r.origin.y), qRound(r.size.width), qRound(r.size.height));
}

} // namespace appkit
