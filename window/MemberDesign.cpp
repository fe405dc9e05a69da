/*
 * Two helpers for the row sets: one overwrites a button's state, font, colours and caption with
 * fixed values, the other narrows a window pointer to MainWindow.
 */
#include "window/MemberDesign.h"

#include "platform/framework/BevelButton.h"
#include "platform/framework/Exceptions.h"
#include "window/MainWindow.h"

namespace MemberDesign {

void ApplyRowButton(fw::BevelButton& b, const std::string& caption, int captionAlignment) {
    b.SetVisible(true);
    b.SetEnabled(true);
    b.SetAllowFocus(false);
    b.SetHasBackgroundColor(false);
    b.SetBackgroundColor(fw::Color::FromHex(0x000000));
    b.SetTextColor(fw::Color::FromHex(0x000000));
    b.SetFontName("System");
    b.SetFontSize(9);
    b.SetBold(false);
    b.SetItalic(false);
    b.SetUnderline(false);
    b.SetCaptionAlignment(captionAlignment);
    b.SetCaption(caption);
}

MainWindow& DocumentWindowOf(fw::Window* window) {
    // Deref deals with a null pointer first, so a null cast result below means a window of another
    // class.
    auto* doc = dynamic_cast<MainWindow*>(&fw::Deref(window));
    if (!doc) throw fw::RuntimeException("IllegalCastException: the window is not a document window.");
    return *doc;
}

} // namespace MemberDesign
