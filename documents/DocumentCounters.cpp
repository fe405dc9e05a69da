/*
 * Counts the characters and lines of a window's main text area and writes both into its status
 * labels, skipping whatever control is absent.
 */
#include "documents/DocumentCounters.h"

#include <string>

#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace DocumentCounters {

int64_t CharacterCount(const fw::TextArea& area) { return area.Length(); }

// Line numbers start at 0, so text on a single line gives 0 + 1 = 1.
int64_t LineCount(const fw::TextArea& area) { return area.LineNumAtCharPos(area.Length()) + 1; }

void Show(MainWindow& window) {
    auto* area = window.MainTextArea();
    if (!area) return;
    if (auto* chars = window.BarText(3)) chars->SetText(std::to_string(CharacterCount(*area)));
    if (auto* lines = window.BarText(5)) lines->SetText(std::to_string(LineCount(*area)));
}

} // namespace DocumentCounters
