/*
 * Paints a backdrop and the control's own drawing, and reports a mouse drag as a press, moves and
 * a release. Each paint starts over from the window colour, if opaque, then the backdrop, then the
 * Paint event, so later layers cover earlier ones. The answer of MouseDown decides whether the
 * rest of the gesture is reported. Setters only schedule a repaint.
 */
#include "platform/framework/Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/PictureImpl.h"

namespace fw {

namespace {

class CanvasWidget : public QWidget {
public:
    Canvas* owner = nullptr;
    // True from a press that MouseDown accepted until its release; moves and releases outside that
    // span are dropped.
    bool dragging = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        QPainter p(this);
        if (!owner->Transparent()) p.fillRect(rect(), palette().window());
        if (auto& b = owner->Backdrop(); b && !b->IsNull()) p.drawImage(QPointF(0, 0), b->impl().image);
        if (owner->Paint) {
            // The Graphics object draws through this event's painter and is destroyed when the
            // block ends, so a handler must not keep a reference to it.
            auto g = MakeGraphics(p, width(), height());
            RaiseEvent(*owner, owner->Paint, *g);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!owner) return;
        dragging = RaiseBoolEvent(*owner, owner->MouseDown, int(e->position().x()), int(e->position().y()));
        // A refused press stays unaccepted, and Qt then offers it to the parent widget.
        e->setAccepted(dragging);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner && dragging) RaiseEvent(*owner, owner->MouseDrag, int(e->position().x()), int(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!owner || !dragging) return;
        // Reset before the event, so the drag already counts as over while MouseUp runs.
        dragging = false;
        RaiseEvent(*owner, owner->MouseUp, int(e->position().x()), int(e->position().y()));
    }
};

} // namespace

struct Canvas::Impl {
    QPointer<CanvasWidget> w;
};

Canvas::Canvas(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new CanvasWidget;
    w->owner = this;
    w->setFocusPolicy(Qt::NoFocus);
    impl_->w = w;
    setWidget(w);
}

Canvas::~Canvas() {
    if (impl_->w) {
        // Detached first, so events during the widget's destruction don't reach a half-destroyed
        // canvas.
        impl_->w->owner = nullptr;
        delete impl_->w;
    }
}

void Canvas::SetBackdrop(PicturePtr p) {
    backdrop_ = std::move(p);
    Invalidate();
}

void Canvas::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}

void Canvas::SetAllowFocus(bool v) {
    allowFocus_ = v;
    if (impl_->w) impl_->w->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void Canvas::Invalidate() {
    if (impl_->w) impl_->w->update();
}

} // namespace fw
