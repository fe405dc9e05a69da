#pragma once
// A push button. The window's default button answers Return and Enter, its
// cancel button Escape (the first such button in creation order that is visible
// and enabled); a multi-line text area keeps its Return.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class PushButton : public Control, public FontProperties {
public:
    explicit PushButton(Window* window);
    ~PushButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v);

    // Presses the button as a click does: raises Action.
    void Push();

    // Events.
    std::function<void()> Action;

    struct Impl;

protected:
    void fontChanged() override;

private:
    std::unique_ptr<Impl> impl_;
    std::string caption_;
    bool default_ = false, cancel_ = false;
};

} // namespace fw
