/*
 * Applies size, style, colour and font choices to a text area and moves the menu's check marks.
 * The Apply functions turn a menu index into a table value, a relative step or a picked colour,
 * and indexes they do not know change nothing. MoveMark is separate and knows nothing of the
 * result, so callers run it themselves.
 */
#include "tools/TextFormatting.h"

#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/SelectColor.h"
#include "platform/framework/TextArea.h"
#include "tools/FormatTables.h"

namespace TextFormatting {

using namespace FormatTables;

void ApplySize(fw::TextArea& area, int index) {
    if (index >= 0 && index < kSizeCount) {
        area.SetSelTextSize(kSizes[index]);
        return;
    }
    if (index != kSizeBigger && index != kSizeSmaller) return;
    // Relative steps start from the selection's present size: 14 becomes 16 or 12, while 2 made
    // smaller gives 0 and is raised to 1.
    const double current = area.SelTextSize();
    const double wanted = index == kSizeBigger ? current + kSizeStep : current - kSizeStep;
    // The area keeps sizes in single precision. Larger has no bound: the view draws far
    // beyond what the size sheet accepts.
    area.SetSelTextSize(static_cast<float>(std::max(wanted, kMinSize)));
}

void ApplyStyle(fw::TextArea& area, int index) {
    switch (index) {
    case kStylePlain: area.SelPlain(); break;
    case kStyleBold: area.ToggleSelectionBold(); break;
    case kStyleItalic: area.ToggleSelectionItalic(); break;
    case kStyleUnderline: area.ToggleSelectionUnderline(); break;
    default: break;
    }
}

void ApplyTextColor(fw::TextArea& area, int index) {
    if (index >= 0 && index < kTextColorCount) {
        area.SetSelTextColor(kTextColors[index]);
    } else if (index == kTextColorPicker) {
        // The starting colour handed to the picker; it reaches the text only if the picker returns
        // true.
        fw::Color c = fw::Color::FromHex(0x000000);
        if (fw::SelectColor(c, kTextColorPrompt)) area.SetSelTextColor(c);
    } else if (index == kBackgroundPicker) {
        fw::Color c = fw::Color::FromHex(0xFFFFFF);
        if (fw::SelectColor(c, kBackgroundPrompt)) area.SetBackgroundColor(c);
    }
}

void ApplyFont(fw::TextArea& area, const std::string& name) {
    // An empty selection switches to the area-wide setter.
    if (!area.SelText().empty()) area.SetSelTextFont(name);
    else area.SetTextFont(name);
}

// The two bounds may differ: BackColor clears 0 to 8 but marks only 0 to 7. Every member up to
// lastCleared must exist in the menu, since each lookup is dereferenced.
void MoveMark(const fw::MenuItem& bar, const std::string& set, int lastCleared, int chosen, int lastMarkable) {
    for (int i = 0; i <= lastCleared; ++i) fw::Deref(bar.FindItem(set, i)).SetChecked(false);
    if (chosen >= 0 && chosen <= lastMarkable) fw::Deref(bar.FindItem(set, chosen)).SetChecked(true);
}

} // namespace TextFormatting
