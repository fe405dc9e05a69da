/*
 * Keeps a control's state and mirrors it onto a Qt widget once there is one. State set earlier is
 * stored and applied by setWidget. Positions are kept in window coordinates and made relative to
 * the parent only in place(), so changes of frame or host end there. Parent and child links are
 * plain pointers without ownership, and both sides are kept in step by SetParent and the
 * destructor.
 */
#include "platform/framework/Control.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/framework/Window.h"

namespace fw {

namespace {
QWidget* qw(void* p) { return static_cast<QWidget*>(p); }
}

Control::Control(Window* window) : window_(window) {}

Control::~Control() {
    if (parent_) std::erase(parent_->children_, this);
    // Children may outlive their parent; clearing the link keeps them from using a dead pointer.
    for (Control* c : children_) c->parent_ = nullptr;
}

void Control::setWidget(void* qwidget) {
    widget_ = qwidget;
    if (!widget_) return;
    if (!tooltip_.empty()) qw(widget_)->setToolTip(QString::fromStdString(tooltip_));
    rehost();
    qw(widget_)->setEnabled(enabled_);
}

void Control::rehost() {
    if (!widget_) return;
    // A parent that has no widget yet can't host, so the window's content widget stands in.
    QWidget* host = parent_ && parent_->widget_ ? qw(parent_->hostWidgetFor(*this))
                                                : (window_ ? window_->contentWidget() : nullptr);
    if (host && qw(widget_)->parentWidget() != host) qw(widget_)->setParent(host);
    // Qt hides a widget when setParent moves it, so visibility must be set again after the move.
    qw(widget_)->setVisible(visible_);
    place();
}

void Control::SetParent(Control* p) {
    if (parent_ == p) return;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (parent_) parent_->children_.push_back(this);
    rehost();
    place();
}

void Control::SetPanelIndex(int i) {
    if (panelIndex_ == i) return;
    panelIndex_ = i;
    rehost();
}

void Control::SetTooltip(const std::string& text) {
    tooltip_ = text;
    if (widget_) qw(widget_)->setToolTip(QString::fromStdString(text));
}

void Control::SetFocus() {
    if (widget_) qw(widget_)->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const {
    if (!widget_) return false;
    QWidget* f = QApplication::focusWidget();
    // Focus on an inner widget counts too, for controls built of several widgets.
    return f && (f == qw(widget_) || qw(widget_)->isAncestorOf(f));
}

void Control::place() {
    if (!widget_) return;
    // Frames are in window coordinates, also inside a parent control.
    int x = left_, y = top_;
    if (parent_) {
        // A control at 120 in a parent at 100 gets widget position 20.
        x -= parent_->left_;
        y -= parent_->top_;
    }
    // Only the widget's size is clamped. A width of 20 shrunk by 50 is stored as -30 and shown as
    // 0, and growing by 50 brings back 20.
    qw(widget_)->setGeometry(x, y, std::max(0, width_), std::max(0, height_));
}

void Control::SetLeft(int v) {
    const int d = v - left_;
    left_ = v;
    // Shifting a child by the same amount keeps its offset from this control, so its widget
    // needn't be placed again.
    for (Control* c : children_) c->left_ += d;
    place();
}

void Control::SetTop(int v) {
    const int d = v - top_;
    top_ = v;
    for (Control* c : children_) c->top_ += d;
    place();
}

void Control::SetVisible(bool v) {
    visible_ = v;
    if (widget_) qw(widget_)->setVisible(v);
}

void Control::SetEnabled(bool v) {
    enabled_ = v;
    if (widget_) qw(widget_)->setEnabled(v);
}

// Applies the edge locks for a size change. With dw 30, a control locked left and right grows by
// 30, one locked only right moves by 30, and one not locked right stays as it is.
void Control::ParentResized(int dw, int dh) {
    const int oldW = width_, oldH = height_;
    if (LockRight) {
        if (LockLeft) width_ += dw;
        else SetLeft(left_ + dw);
    }
    if (LockBottom) {
        if (LockTop) height_ += dh;
        else SetTop(top_ + dh);
    }
    place();
    // Children hear only of this control's own size change, so one that merely moved passes
    // nothing on.
    const int cw = width_ - oldW, ch = height_ - oldH;
    if (cw || ch)
        for (Control* c : children_) c->ParentResized(cw, ch);
}

} // namespace fw
