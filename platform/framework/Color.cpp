/*
 * Converts colours to and from their text forms. FromText picks the form by prefix and then by
 * exact digit count, and anything else gives nullopt.
 */
#include "platform/framework/Color.h"

#include <cstdio>

namespace fw {

namespace {

// Demands exactly the given number of digits up to the end of the text. out is written only on
// success, so a caller can try another length with the same variable.
bool parseHex(const std::string& text, size_t from, size_t digits, uint32_t& out) {
    if (text.size() != from + digits) return false;
    uint32_t v = 0;
    for (size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = (v << 4) | uint32_t(d);
    }
    out = v;
    return true;
}

bool hasPrefix(const std::string& text, const char* lower) {
    // "&h" and "&H" alike.
    return text.size() >= 2 && text[0] == lower[0] && (text[1] == lower[1] || text[1] == lower[1] - 32);
}

} // namespace

std::string Color::ToText() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&h%02X%02X%02X%02X", alpha, red, green, blue);
    return buf;
}

std::optional<Color> Color::FromText(const std::string& text) {
    uint32_t v = 0;
    if (hasPrefix(text, "&h")) {
        // Alpha comes first after "&h": "&h80FF0000" is red with alpha 0x80.
        if (parseHex(text, 2, 8, v)) return Color{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
        if (parseHex(text, 2, 6, v)) return FromHex(v);
        return std::nullopt;
    }
    if (hasPrefix(text, "&c")) {
        if (parseHex(text, 2, 6, v)) return FromHex(v);
        // Alpha comes last after "&c", so the same colour reads "&cFF000080".
        if (parseHex(text, 2, 8, v)) return Color{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        return std::nullopt;
    }
    if (!text.empty() && text[0] == '#' && parseHex(text, 1, 6, v)) return FromHex(v);
    return std::nullopt;
}

} // namespace fw
