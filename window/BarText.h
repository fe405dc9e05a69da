#pragma once
// The status labels of the title-bar strip: one set of labels told apart by index
// (0 "拡大 :", 1 the zoom value, 2 "語数:", 3 the character count, 4 "行数:", 5 the line count).
#include <memory>

#include "platform/framework/Label.h"

namespace MainWindowSets {

class BarText : public fw::Label {
public:
    static constexpr const char* kSetName = "BarText";
    // The designer member that a member made at run time copies.
    static constexpr int kDesignerMember = 2;

    // A member of the layout: the window registers it and applies its properties.
    BarText(fw::Window* window, int index);
    // A member made at run time: the designer member's properties, index 0, registered on
    // its window. Nothing in the program makes one.
    static std::shared_ptr<BarText> Make(fw::Window* window);

    // The designer properties of member 0..5.
    void ApplyDesignerProperties(int member);
};

} // namespace MainWindowSets
