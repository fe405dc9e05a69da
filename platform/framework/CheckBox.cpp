/*
 * Wraps a Qt check box that itself holds the value, so Value reads false once the widget is gone.
 */
#include "platform/framework/CheckBox.h"

#include <QCheckBox>

#include "platform/framework/EventRaise.h"

namespace fw {

CheckBox::CheckBox(Window* window) : CaptionedControl(window) {
    auto* w = new QCheckBox;
    // toggled fires only on a real change, so setting the present value again raises no Action.
    QObject::connect(w, &QCheckBox::toggled, w, [this] { RaiseChangeEvent(*this, Action); });
    setCaptionedWidget(w);
}

bool CheckBox::Value() const {
    auto* w = static_cast<QCheckBox*>(liveWidget());
    return w && w->isChecked();
}

void CheckBox::SetValue(bool v) {
    if (auto* w = static_cast<QCheckBox*>(liveWidget())) w->setChecked(v);
}

} // namespace fw
