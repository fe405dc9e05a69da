#pragma once
// The counts and the zoom value that the title-bar strip shows. Every path that shows
// them uses these functions, so the timer, File > Open, drops and recent files agree:
// characters are code points; a text has one line more than line breaks.
#include <cstdint>
#include <string>

namespace fw { class TextArea; }
class MainWindow;

namespace StatusLabels {

int64_t CharacterCount(const fw::TextArea& area);
// The text area's line number at the end of the text, plus 1.
int64_t LineCount(const fw::TextArea& area);
// Writes the character count into BarText(3) and the line count into BarText(5).
void ShowCounts(MainWindow& window);

// The zoom value as the strip shows it: at least one decimal, at most two ("1.0", "1.1", "0.75").
std::string ZoomText(double value);
// Writes ZoomText(value) into BarText(1).
void ShowZoom(MainWindow& window, double value);

} // namespace StatusLabels
