#pragma once
// A group box: a frame with an optional caption around the controls placed in it.
// The radio buttons inside one group box exclude each other.
#include <memory>
#include <string>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class GroupBox : public Control, public FontProperties {
public:
    explicit GroupBox(Window* window);
    ~GroupBox() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);

    struct Impl;

protected:
    void fontChanged() override;

private:
    std::unique_ptr<Impl> impl_;
    std::string caption_;
};

} // namespace fw
