#pragma once
// The formatting commands' work on a styled text area and on the check marks of
// their item sets, apart from the window that chooses them.
#include <string>

#include "platform/framework/MenuItem.h"

namespace fw { class TextArea; }

namespace TextFormatting {

// TextSize(index): 0..11 a fixed size, 12 two points larger, 13 two points smaller
// (never below 1 point, never above the largest size the text-size sheet takes);
// any other index leaves the text alone.
void ApplySize(fw::TextArea& area, int index);

// TextStyle(index): 0 plain, 1 bold, 2 italic, 3 underline toggled; others nothing.
void ApplyStyle(fw::TextArea& area, int index);

// TextColor(index): 0..12 the table's colour for the selection; 13 a colour picked
// for the selection; 14 a colour picked for the area's background. A cancelled
// picker changes nothing.
void ApplyTextColor(fw::TextArea& area, int index);

// The font of the selection, or of the whole text when nothing is selected.
void ApplyFont(fw::TextArea& area, const std::string& name);

// The check marks of an item set that chooses a value: members 0..lastCleared lose
// their marks in index order, then `chosen` takes it when it is one of 0..lastMarkable.
void MoveMark(const fw::MenuItem& bar, const std::string& set, int lastCleared, int chosen, int lastMarkable);

} // namespace TextFormatting
