#pragma once
// The zoom steps of the View menu and of the toolbar's zoom list over the one
// stored magnification, GlobalModule::zoomValue. Plain double arithmetic, strict
// bounds tested before the step, no rounding and no clamping.
#include <string>

namespace ZoomSteps {

struct Step {
    double value;            // the stored value after the step
    bool apply;              // whether the view's magnification is set
    double magnification;    // what it is set to
};

// DisplayZoom(index): 0 back to 1.0, 1 up by 0.1 below 2.5, 2 down by 0.1 above 0.4.
Step Menu(double value, int index);

// The toolbar's entry, by caption (letter case disregarded): the same steps with the
// upper bound 2.0, and 0.01 added to the magnification applied.
Step Toolbar(double value, const std::string& caption);

} // namespace ZoomSteps
