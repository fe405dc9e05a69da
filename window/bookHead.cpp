/*
 * Sets up a row head in the same steps as a book button, but with caption alignment 0, no tooltip
 * and a value that starts false instead of coming from the layout.
 */
#include "window/bookHead.h"

#include "window/BookRowLayout.h"
#include "window/Designer.h"
#include "window/MainWindow.h"
#include "window/MemberDesign.h"

namespace MainWindowSets {

bookHead::bookHead(fw::Window* window, int index) : fw::BevelButton(window) { SetIndex(index); }

std::shared_ptr<bookHead> bookHead::Make(fw::Window* window) {
    auto& owner = MemberDesign::DocumentWindowOf(window);
    auto member = std::make_shared<bookHead>(window, 0);
    member->ApplyDesignerProperties(0);
    owner.bindBookHead(member.get());
    member->SetIndex(0);
    member->SetName(kSetName);
    owner.RegisterControl(member);
    return member;
}

// The argument picks the layout entry and caption; the control's own index is not touched, so
// callers set that separately.
void bookHead::ApplyDesignerProperties(int member) {
    const auto& m = BookRowLayout::Of(BookRowLayout::Kind::Head, member);
    SetName(kSetName);
    Designer::Place(*this, "", m.left, m.top, m.width, m.height, true, true, false, false);
    MemberDesign::ApplyRowButton(*this, BookRowLayout::HeadCaption(member), 0);
    SetTooltip("");
    SetValue(false);
}

} // namespace MainWindowSets
