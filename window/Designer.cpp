/*
 * Attaches a control to its named parent, if one is given, and then sets its edge locks and frame.
 */
#include "window/Designer.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/Window.h"

namespace Designer {

void Place(fw::Control& c, const std::string& initialParent, int left, int top, int width, int height,
           bool lockLeft, bool lockTop, bool lockRight, bool lockBottom) {
    if (!initialParent.empty()) {
        fw::Window& w = fw::Deref(c.window());
        fw::Control* parent = nullptr;
        // "bookBody$9" splits into the name "bookBody" and index 9; std::stoi throws when no
        // number follows the sign. The parent must already be registered.
        if (auto dollar = initialParent.find('$'); dollar != std::string::npos)
            parent = w.FindControl(initialParent.substr(0, dollar), std::stoi(initialParent.substr(dollar + 1)));
        else
            parent = w.FindControl(initialParent);
        c.SetParent(&fw::Deref(parent));
    }
    c.LockLeft = lockLeft;
    c.LockTop = lockTop;
    c.LockRight = lockRight;
    c.LockBottom = lockBottom;
    c.SetFrame(left, top, width, height);
}

} // namespace Designer
