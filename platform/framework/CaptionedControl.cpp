/*
 * Holds the widget of a captioned control and passes caption and font on to it. A derived class
 * creates the widget and hands it over once through setCaptionedWidget, then reaches it through
 * liveWidget.
 */
#include "platform/framework/CaptionedControl.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPointer>

#include "platform/framework/ControlStyle.h"

namespace fw {

struct CaptionedControl::Impl {
    QPointer<QWidget> w;
};

CaptionedControl::CaptionedControl(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {}

// If Qt has already deleted the widget the pointer is null, and deleting null does nothing.
CaptionedControl::~CaptionedControl() { delete impl_->w; }

void CaptionedControl::setCaptionedWidget(void* qwidget) {
    impl_->w = static_cast<QWidget*>(qwidget);
    setWidget(qwidget);
    fontChanged();
}

void* CaptionedControl::liveWidget() const { return impl_->w.data(); }

void CaptionedControl::SetCaption(const std::string& c) {
    caption_ = c;
    const QString text = QString::fromStdString(c);
    // The two widget kinds name their caption differently, hence the casts; with no live widget
    // both fail and only the stored caption changes.
    if (auto* b = qobject_cast<QAbstractButton*>(impl_->w)) b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(impl_->w)) g->setTitle(text);
}

void CaptionedControl::fontChanged() { ApplyFont(impl_->w, *this); }

} // namespace fw
