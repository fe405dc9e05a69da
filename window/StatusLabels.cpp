#include "window/StatusLabels.h"

#include <charconv>
#include <cmath>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace StatusLabels {

// What the user sees: hidden text is left out.
int64_t CharacterCount(const fw::TextArea& area) { return area.ShownLength(); }

int64_t LineCount(const fw::TextArea& area) { return area.LineNumAtCharPos(area.Length()) + 1; }

void ShowCounts(MainWindow& window) {
    const fw::TextArea& area = fw::Deref(window.MainTextArea());
    fw::Deref(window.BarText(3)).SetText(std::to_string(CharacterCount(area)));
    fw::Deref(window.BarText(5)).SetText(std::to_string(LineCount(area)));
}

std::string ZoomText(double value) {
    // Steps of 0.1 add up to values such as 1.3000000000000003; two decimals hide that.
    // to_chars, not printf: the locale's decimal comma must not reach the label.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::round(value * 100) / 100,
                                      std::chars_format::fixed, 2);
    if (error != std::errc()) return "0.0";
    std::string text(buffer, end);
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return text;
}

void ShowZoom(MainWindow& window, double value) { fw::Deref(window.BarText(1)).SetText(ZoomText(value)); }

} // namespace StatusLabels
