#pragma once
// What the push button, check box, radio button and group box share: a caption shown
// on their widget and drawn in the control's own font.
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class CaptionedControl : public Control, public FontProperties {
public:
    ~CaptionedControl() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);

protected:
    explicit CaptionedControl(Window* window);
    // Takes the widget (a QAbstractButton* or a QGroupBox*) and gives it the control's font.
    void setCaptionedWidget(void* qwidget);
    // The widget while it lives; null once Qt has deleted it with its window.
    void* liveWidget() const;
    void fontChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string caption_;
};

} // namespace fw
