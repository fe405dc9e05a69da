/*
 * Configures a book button from its BookRowLayout entry. The constructor stores just the index;
 * ApplyDesignerProperties fills in the rest, and Make chains both with binding and registration.
 */
#include "window/bookBody.h"

#include "platform/framework/Exceptions.h"
#include "window/BookRowLayout.h"
#include "window/Designer.h"
#include "window/MainWindow.h"
#include "window/MemberDesign.h"

namespace MainWindowSets {

bookBody::bookBody(fw::Window* window, int index) : fw::BevelButton(window) { SetIndex(index); }

std::shared_ptr<bookBody> bookBody::Make(fw::Window* window) {
    // Resolved before anything is created, so a wrong kind of window throws without leaving a
    // half-registered member.
    auto& owner = MemberDesign::DocumentWindowOf(window);
    auto member = std::make_shared<bookBody>(window, 0);
    member->ApplyDesignerProperties(0);
    owner.bindBookBody(member.get());
    member->SetIndex(0);
    member->SetName(kSetName);
    owner.RegisterControl(member);
    return member;
}

void bookBody::ApplyDesignerProperties(int member) {
    const auto& m = BookRowLayout::Of(BookRowLayout::Kind::Body, member);
    SetName(kSetName);
    Designer::Place(*this, "", m.left, m.top, m.width, m.height, true, true, false, false);
    MemberDesign::ApplyRowButton(*this, BookRowLayout::BookCaption(member), 3);
    // Members 0 and 6 carry the tooltip; the others get an empty one.
    SetTooltip(member == 0 || member == 6 ? BookRowLayout::kBodyTooltip : "");
    SetValue(m.value);
}

} // namespace MainWindowSets
