#include "platform/framework/GroupBox.h"

#include <QGroupBox>
#include <QPointer>

#include "platform/framework/ControlStyle.h"

namespace fw {

struct GroupBox::Impl {
    QPointer<QGroupBox> w;
};

GroupBox::GroupBox(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new QGroupBox;
    w->setFlat(false);
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

GroupBox::~GroupBox() { delete impl_->w; }

void GroupBox::SetCaption(const std::string& c) {
    caption_ = c;
    if (impl_->w) impl_->w->setTitle(QString::fromStdString(c));
}

void GroupBox::fontChanged() { ApplyFont(impl_->w, *this); }

} // namespace fw
