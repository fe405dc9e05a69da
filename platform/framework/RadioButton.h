#pragma once
// A radio button. The radio buttons with one parent (a group box, a tab page, the
// window) exclude each other. Becoming selected, by a click or by code, raises Action.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class RadioButton : public Control, public FontProperties {
public:
    explicit RadioButton(Window* window);
    ~RadioButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Value() const;
    // True also clears the others of its group; false leaves the group without a selection.
    void SetValue(bool v);

    // Events.
    std::function<void()> Action;

    struct Impl;

protected:
    void fontChanged() override;

private:
    std::unique_ptr<Impl> impl_;
    std::string caption_;
};

} // namespace fw
