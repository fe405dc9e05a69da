#pragma once
// A check box. A change of its Value, by a click or by code, raises Action.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class CheckBox : public Control, public FontProperties {
public:
    explicit CheckBox(Window* window);
    ~CheckBox() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Value() const;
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
