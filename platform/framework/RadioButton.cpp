/*
 * Wraps a QRadioButton and raises Action from its toggled signal.
 */
#include "platform/framework/RadioButton.h"

#include <QRadioButton>

#include "platform/framework/EventRaise.h"

namespace fw {

RadioButton::RadioButton(Window* window) : CaptionedControl(window) {
    auto* w = new QRadioButton;
    w->setAutoExclusive(true);
    QObject::connect(w, &QRadioButton::toggled, w, [this](bool on) {
        // The button that loses the selection emits toggled as well, with false; only the one
        // gaining it raises Action.
        if (on) RaiseChangeEvent(*this, Action);
    });
    setCaptionedWidget(w);
}

bool RadioButton::Value() const {
    auto* w = static_cast<QRadioButton*>(liveWidget());
    return w && w->isChecked();
}

void RadioButton::SetValue(bool v) {
    auto* w = static_cast<QRadioButton*>(liveWidget());
    if (!w || w->isChecked() == v) return;
    if (v) {
        w->setChecked(true);
    } else {
        // An exclusive button cannot be unchecked directly.
        w->setAutoExclusive(false);
        w->setChecked(false);
        // Restored at once, so that the next selection in the group excludes this button again.
        w->setAutoExclusive(true);
    }
}

} // namespace fw
