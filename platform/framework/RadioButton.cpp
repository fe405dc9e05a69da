#include "platform/framework/RadioButton.h"

#include <QPointer>
#include <QRadioButton>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"

namespace fw {

struct RadioButton::Impl {
    QPointer<QRadioButton> w;
};

RadioButton::RadioButton(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new QRadioButton;
    w->setAutoExclusive(true);
    QObject::connect(w, &QRadioButton::toggled, w, [this](bool on) {
        if (on) RaiseChangeEvent(*this, Action);
    });
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

RadioButton::~RadioButton() { delete impl_->w; }

void RadioButton::SetCaption(const std::string& c) {
    caption_ = c;
    if (impl_->w) impl_->w->setText(QString::fromStdString(c));
}

bool RadioButton::Value() const { return impl_->w && impl_->w->isChecked(); }

void RadioButton::SetValue(bool v) {
    QRadioButton* w = impl_->w;
    if (!w || w->isChecked() == v) return;
    if (v) {
        w->setChecked(true);
    } else {
        // An exclusive button cannot be unchecked directly.
        w->setAutoExclusive(false);
        w->setChecked(false);
        w->setAutoExclusive(true);
    }
}

void RadioButton::fontChanged() { ApplyFont(impl_->w, *this); }

} // namespace fw
