#pragma once
// Shortcut texts: "Cmd", "Shift", "Option", "Control" joined by "+" with a key
// ("S", "+", "-", ".", ",", "esc", "F5", "3"), or the "Cmd-3" form.
// Cmd maps to Ctrl, Option to Alt, Control to Meta.
#include <optional>
#include <string>

namespace fw {

struct ParsedShortcut {
    bool cmd = false, shift = false, option = false, control = false;
    std::string key;    // upper-case letter, digit, punctuation, "Escape", "F1".."F24", "Return", "Tab", "Delete", "Space"
    bool operator==(const ParsedShortcut&) const = default;
};

std::optional<ParsedShortcut> ParseShortcut(const std::string& text);
// The Qt key-sequence text ("Ctrl+Shift+S") for display and matching.
std::string ToQtSequenceText(const ParsedShortcut& s);

} // namespace fw
