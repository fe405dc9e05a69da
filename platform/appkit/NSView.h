#pragma once
// NSView: the native view of one Qt widget. Views made by alloc/init (and the
// text and scroll views) own their widget; the view of a framework control only
// lends the control's widget, and lives as long as that widget.
//
// The responder chain runs from a view to the views of its ancestor widgets and
// ends at the window (the NSWindow of the framework window that holds it).
// Geometry is in the widget's own coordinates: origin at the top left, y down.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/objc/Responder.h"
#include "platform/objc/Types.h"

namespace fw {
class Control;
}

namespace appkit {

class NSView : public objc::Responder {
public:
    NSView();   // alloc/init: an empty widget of its own
    ~NSView() override;

    QWidget* widget() const { return widget_.data(); }
    bool ownsWidget() const { return owns_; }

    // The view of the nearest ancestor widget below the window, nil at the top.
    NSView* superview() const;
    // The NSWindow of the framework window that shows the widget, or nil.
    objc::id window() const;
    // The superview, else the window.
    objc::id nextResponderInChain() const;

    // The view registered for exactly this widget, or nil.
    static NSView* ForWidget(const QWidget* w);
    // The view of the widget or of its nearest ancestor that has one, or nil.
    static NSView* EnclosingViewOf(const QWidget* w);

protected:
    // For subclasses that attach their own widget.
    struct NoWidget {};
    explicit NSView(NoWidget);
    void attach(QWidget* w, bool owns);

private:
    friend NSView* NativeViewFor(QWidget* w);
    QPointer<QWidget> widget_;
    bool owns_ = false;
    QMetaObject::Connection gone_;
};

objc::Class NSViewClass();

// The view of a widget: its registered view, else one made now that lends the
// widget and lives until the widget goes. Borrowed; nil for nullptr.
NSView* NativeViewFor(QWidget* w);
// The view of a framework control's widget (the title-bar strip shows one).
NSView* NativeViewFor(fw::Control* control);

// Geometry helpers for the views' messages.
objc::NSRect RectOf(const QRect& r);
QRect QRectOf(const objc::NSRect& r);

} // namespace appkit
