/*
 * Parses shortcut texts into modifier flags and a normalised key, and writes them out as Qt
 * key-sequence text. ParseShortcut strips modifiers from the front until none matches, then hands
 * the rest to normaliseKey; a key it does not know makes the whole parse fail.
 */
#include "platform/framework/Shortcut.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fw {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::optional<std::string> normaliseKey(const std::string& raw) {
    if (raw.empty()) return std::nullopt;
    const std::string k = lower(raw);
    if (k == "esc" || k == "escape") return "Escape";
    if (k == "return" || k == "enter") return "Return";
    if (k == "tab") return "Tab";
    if (k == "delete" || k == "del" || k == "backspace") return "Delete";
    if (k == "space") return "Space";
    if (k == "up" || k == "down" || k == "left" || k == "right" || k == "home" || k == "end" ||
        k == "pageup" || k == "pagedown") {
        std::string r = k;
        r[0] = char(std::toupper(r[0]));
        // r is "Pageup" by now, while Qt's key names are the short forms.
        if (k == "pageup") r = "PgUp";
        if (k == "pagedown") r = "PgDown";
        return r;
    }
    // A lone "f" is too short for this branch and is read as a letter below; "f5" gives "F5" and
    // "F25" is refused.
    if (k.size() >= 2 && k[0] == 'f' && std::all_of(k.begin() + 1, k.end(), ::isdigit)) {
        int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 24) return "F" + std::to_string(n);
        return std::nullopt;
    }
    // Letters become upper case, so "s" and "S" give the same key. A character of several UTF-8
    // bytes is longer than one and is refused.
    if (raw.size() == 1) {
        unsigned char c = static_cast<unsigned char>(raw[0]);
        if (std::isalpha(c)) return std::string(1, char(std::toupper(c)));
        if (std::isgraph(c)) return raw;
    }
    return std::nullopt;
}

} // namespace

std::optional<ParsedShortcut> ParseShortcut(const std::string& text) {
    if (text.empty()) return std::nullopt;
    ParsedShortcut s;
    // "Cmd-3": the older form with a hyphen after the modifier.
    std::vector<std::string> parts;
    std::string rest = text;
    auto takeModifier = [&](const std::string& name, bool& flag) {
        for (char sep : {'+', '-'}) {
            std::string prefix = name + sep;
            // The strict comparison leaves at least one character for the key: in "Cmd++" the
            // first plus is the separator and the second the key.
            if (rest.size() > prefix.size() && lower(rest.substr(0, prefix.size())) == lower(prefix)) {
                flag = true;
                rest = rest.substr(prefix.size());
                return true;
            }
        }
        return false;
    };
    bool progress = true;
    while (progress) {
        // Each pass takes one modifier, in whatever order they come: "Shift-Cmd+s" loses "Shift-",
        // then "Cmd+", and leaves "s".
        progress = takeModifier("Cmd", s.cmd) || takeModifier("Command", s.cmd) ||
                   takeModifier("Shift", s.shift) || takeModifier("Option", s.option) ||
                   takeModifier("Alt", s.option) || takeModifier("Control", s.control) ||
                   takeModifier("Ctrl", s.control);
    }
    auto key = normaliseKey(rest);
    if (!key) return std::nullopt;
    s.key = *key;
    return s;
}

std::string ToQtSequenceText(const ParsedShortcut& s) {
    std::string out;
    // The order is fixed, so "Shift+Cmd+S" and "Cmd+Shift+S" both give "Ctrl+Shift+S".
    if (s.cmd) out += "Ctrl+";
    if (s.control) out += "Meta+";
    if (s.option) out += "Alt+";
    if (s.shift) out += "Shift+";
    out += s.key;
    return out;
}

} // namespace fw
