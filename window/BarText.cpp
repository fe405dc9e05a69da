/*
 * Gives the labels their designer properties from one table, where the index picks position, width
 * and text and the rest is shared. The parent canvas has to be registered on the window first,
 * since placing a label looks it up by name.
 */
#include "window/BarText.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/Window.h"
#include "window/Designer.h"

namespace MainWindowSets {

namespace {

struct Design { int left, width; const char* text; };
// By index; all stand at top -63, 16 high, inside the title-bar canvas.
constexpr Design kDesign[6] = {
    {565, 36, "拡大 :"}, {599, 35, "1.0"}, {776, 30, "語数:"}, {805, 70, "0"}, {698, 30, "行数:"}, {724, 50, "0"},
};

} // namespace

BarText::BarText(fw::Window* window, int index) : fw::Label(window) { SetIndex(index); }

std::shared_ptr<BarText> BarText::Make(fw::Window* window) {
    // Copies member 2, so the new label starts at left 776 with its text, but it is registered
    // under index 0.
    auto member = std::make_shared<BarText>(&fw::Deref(window), 0);
    member->ApplyDesignerProperties(kDesignerMember);
    member->SetIndex(0);
    member->SetName(kSetName);
    window->RegisterControl(member);
    return member;
}

void BarText::ApplyDesignerProperties(int member) {
    // Checked before the table is read; only 0 to 5 have a design.
    if (member < 0 || member >= 6) throw fw::OutOfBoundsException();
    const Design& d = kDesign[member];
    SetName(kSetName);
    Designer::Place(*this, "TabRightCanvas", d.left, -63, d.width, 16, false, true, true, false);
    SetMultiline(false);
    SetSelectable(false);
    SetTextAlignment(0);
    SetTextColor(Designer::kLabelGrey);
    SetTransparent(true);
    SetBold(false);
    SetItalic(false);
    SetUnderline(false);
    SetFontName("System");
    SetFontSize(12);
    SetEnabled(true);
    SetVisible(true);
    SetTooltip("");
    SetText(d.text);
}

} // namespace MainWindowSets
