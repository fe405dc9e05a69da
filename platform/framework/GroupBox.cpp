/*
 * Builds a framed QGroupBox and hands it to CaptionedControl as its widget.
 */
#include "platform/framework/GroupBox.h"

#include <QGroupBox>

namespace fw {

GroupBox::GroupBox(Window* window) : CaptionedControl(window) {
    auto* w = new QGroupBox;
    w->setFlat(false);
    setCaptionedWidget(w);
}

} // namespace fw
