#pragma once
// The character and line counts of the status labels, by the count timer's rule.
#include <cstdint>

namespace fw { class TextArea; }
class MainWindow;

namespace DocumentCounters {

int64_t CharacterCount(const fw::TextArea& area);   // characters (code points)
int64_t LineCount(const fw::TextArea& area);        // one more than the line of the last position

// Writes both into BarText(3) and BarText(5) of the window.
void Show(MainWindow& window);

} // namespace DocumentCounters
