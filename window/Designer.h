#pragma once
// Steps shared by the designer properties of the window's controls.
#include <string>

#include "platform/framework/Color.h"

namespace fw { class Control; }

namespace Designer {

// The control's InitialParent ("", a control's name, or a set member as "bookBody$9"), its
// frame in window coordinates and its edge locks. A named parent that is missing raises
// the nil-object exception.
void Place(fw::Control& c, const std::string& initialParent, int left, int top, int width, int height,
           bool lockLeft, bool lockTop, bool lockRight, bool lockBottom);

// The grey of the title-bar labels, RGB (76, 76, 76).
inline constexpr fw::Color kLabelGrey = fw::Color::RGB(76, 76, 76);

} // namespace Designer
