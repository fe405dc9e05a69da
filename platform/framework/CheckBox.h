#pragma once
// A check box. A change of its Value, by a click or by code, raises Action.
#include <functional>

#include "platform/framework/CaptionedControl.h"

namespace fw {

class CheckBox : public CaptionedControl {
public:
    explicit CheckBox(Window* window);

    bool Value() const;
    void SetValue(bool v);

    // Events.
    std::function<void()> Action;
};

} // namespace fw
