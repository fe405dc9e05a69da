/*
 * Maps a menu index or a toolbar caption to a direction (0 reset, +1 up, -1 down) and lets one
 * shared function work out the step, so the two ways in differ only in upper bound and offset. An
 * unmatched index or caption gives a refused step.
 */
#include "tools/ZoomSteps.h"

#include "tools/FormatTables.h"
#include "tools/ToolText.h"

namespace ZoomSteps {

using namespace FormatTables;

namespace {

Step step(double value, int direction, double upper, double offset) {
    if (direction == 0) return {1.0, true, 1.0 + offset};
    // The bound limits the starting value, not the result: with 2.5 and 0.1, 2.45 still goes to
    // 2.55.
    if (direction > 0 && upper > value) return {value + kZoomStep, true, value + kZoomStep + offset};
    if (direction < 0 && value > kZoomLower) return {value - kZoomStep, true, value - kZoomStep + offset};
    return {value, false, 0};
}

} // namespace

Step Menu(double value, int index) {
    switch (index) {
    case 0: return step(value, 0, kMenuZoomUpper, 0);
    case 1: return step(value, +1, kMenuZoomUpper, 0);
    case 2: return step(value, -1, kMenuZoomUpper, 0);
    default: return {value, false, 0};
    }
}

Step Toolbar(double value, const std::string& caption) {
    if (ToolText::SameText(caption, kZoomActual)) return step(value, 0, kToolbarZoomUpper, kToolbarZoomOffset);
    if (ToolText::SameText(caption, kZoomIn)) return step(value, +1, kToolbarZoomUpper, kToolbarZoomOffset);
    if (ToolText::SameText(caption, kZoomOut)) return step(value, -1, kToolbarZoomUpper, kToolbarZoomOffset);
    return {value, false, 0};
}

} // namespace ZoomSteps
