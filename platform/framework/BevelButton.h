#pragma once
// A bevel button. Its Value is a pressed look that only code changes: a click
// raises Action and leaves Value as it was.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"
#include "platform/framework/Picture.h"

namespace fw {

class BevelButton : public Control, public FontProperties {
public:
    explicit BevelButton(Window* window);
    ~BevelButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    // The pressed state. Setting it raises no event.
    bool Value() const { return value_; }
    void SetValue(bool v);
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(PicturePtr p);
    // 0 flush left, 1 flush right, 2 flush by the system's direction (left), 3 centred.
    int CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(int code);
    bool HasBackgroundColor() const { return hasBackground_; }
    void SetHasBackgroundColor(bool v);
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c);
    bool AllowFocus() const { return allowFocus_; }
    void SetAllowFocus(bool v);

    // Events.
    std::function<void()> Action;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    // Presses the button as a click does: raises Action.
    void Push();

    struct Impl;

protected:
    void fontChanged() override;

private:
    void refresh();
    std::unique_ptr<Impl> impl_;
    std::string caption_;
    bool value_ = false;
    PicturePtr icon_;
    int captionAlignment_ = 3;
    bool hasBackground_ = false;
    Color background_{};
    bool allowFocus_ = true;
};

} // namespace fw
