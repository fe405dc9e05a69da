#include "platform/framework/CheckBox.h"

#include <QCheckBox>
#include <QPointer>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"

namespace fw {

struct CheckBox::Impl {
    QPointer<QCheckBox> w;
};

CheckBox::CheckBox(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new QCheckBox;
    QObject::connect(w, &QCheckBox::toggled, w, [this] { RaiseChangeEvent(*this, Action); });
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

CheckBox::~CheckBox() { delete impl_->w; }

void CheckBox::SetCaption(const std::string& c) {
    caption_ = c;
    if (impl_->w) impl_->w->setText(QString::fromStdString(c));
}

bool CheckBox::Value() const { return impl_->w && impl_->w->isChecked(); }

void CheckBox::SetValue(bool v) {
    if (impl_->w) impl_->w->setChecked(v);
}

void CheckBox::fontChanged() { ApplyFont(impl_->w, *this); }

} // namespace fw
