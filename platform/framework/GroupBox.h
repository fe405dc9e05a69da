#pragma once
// A group box: a frame with an optional caption around the controls placed in it.
// The radio buttons inside one group box exclude each other.
#include "platform/framework/CaptionedControl.h"

namespace fw {

class GroupBox : public CaptionedControl {
public:
    explicit GroupBox(Window* window);
};

} // namespace fw
