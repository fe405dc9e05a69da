#pragma once
// A radio button. The radio buttons with one parent (a group box, a tab page, the
// window) exclude each other. Becoming selected, by a click or by code, raises Action.
#include <functional>

#include "platform/framework/CaptionedControl.h"

namespace fw {

class RadioButton : public CaptionedControl {
public:
    explicit RadioButton(Window* window);

    bool Value() const;
    // True also clears the others of its group; false leaves the group without a selection.
    void SetValue(bool v);

    // Events.
    std::function<void()> Action;
};

} // namespace fw
