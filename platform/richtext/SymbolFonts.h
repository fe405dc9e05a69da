#pragma once
// Characters of the symbol fonts that RTF writers name, and the CJK test for \dbch text.
#include <cstdint>

namespace rt::rtf {

// What Symbol (map 1) and Wingdings (map 2) draw at U+F020..U+F0FF, the
// private-use codes that Word writes for them; 0 where there is no plain
// Unicode character.
char16_t symbolFontChar(uint8_t map, char16_t c);

inline bool isCjk(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace rt::rtf
