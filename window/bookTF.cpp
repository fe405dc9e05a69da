/*
 * Prepares a row's text field: geometry and focus ring come from the layout's Field entry, the
 * rest are fixed starting values. Fields do not pass through ApplyRowButton, so a font change
 * there must be repeated here to keep both at System 9.
 */
#include "window/bookTF.h"

#include "window/BookRowLayout.h"
#include "window/Designer.h"
#include "window/MainWindow.h"
#include "window/MemberDesign.h"

namespace MainWindowSets {

bookTF::bookTF(fw::Window* window, int index) : fw::TextField(window) { SetIndex(index); }

std::shared_ptr<bookTF> bookTF::Make(fw::Window* window) {
    auto& owner = MemberDesign::DocumentWindowOf(window);
    auto member = std::make_shared<bookTF>(window, 0);
    // Applying member 0 also means the new field names "bookBody$0" as its parent.
    member->ApplyDesignerProperties(0);
    owner.bindBookTF(member.get());
    member->SetIndex(0);
    member->SetName(kSetName);
    owner.RegisterControl(member);
    return member;
}

void bookTF::ApplyDesignerProperties(int member) {
    const auto& m = BookRowLayout::Of(BookRowLayout::Kind::Field, member);
    SetName(kSetName);
    // The second argument names the enclosing button by set name and index: member 3 gives
    // "bookBody$3", so it must stay in step with bookBody::kSetName.
    Designer::Place(*this, "bookBody$" + std::to_string(member), m.left, m.top, m.width, m.height, true, true,
                    false, false);
    SetVisible(false);
    SetEnabled(true);
    SetReadOnly(false);
    SetHint("");
    SetMaximumCharactersAllowed(0);
    SetPassword(false);
    SetTextAlignment(2);
    SetHasBorder(false);
    SetBackgroundColor(fw::Color::FromHex(0xEAEAEA));
    SetTextColor(fw::Color::FromHex(0x000000));
    SetTransparent(false);
    SetFontName("System");
    SetFontSize(9);
    SetBold(false);
    SetItalic(false);
    SetUnderline(false);
    SetAllowFocusRing(m.focusRing);
    SetTooltip("");
    SetValue("");
}

} // namespace MainWindowSets
