#pragma once
// A push button. The window's default button answers Return and Enter, its
// cancel button Escape (the first such button in creation order that is visible
// and enabled); a multi-line text area keeps its Return.
#include <functional>

#include "platform/framework/CaptionedControl.h"

namespace fw {

class PushButton : public CaptionedControl {
public:
    explicit PushButton(Window* window);

    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v);

    // Presses the button as a click does: raises Action.
    void Push();

    // Events.
    std::function<void()> Action;

private:
    bool default_ = false, cancel_ = false;
};

} // namespace fw
