/*
 * Takes file names apart and measures text by walking UTF-8 bytes. This works for Japanese names
 * because an ASCII byte never occurs inside a multi-byte character, so a search for "." or an
 * ending cannot hit half a character.
 */
#include "documents/DocumentTitle.h"

#include <cctype>

namespace DocumentTitle {

namespace {
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
}

std::string Of(const std::string& fileName) {
    const auto dot = fileName.find('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Endings are ASCII, so comparing the last bytes compares the last characters.
bool EndsWith(const std::string& name, const std::string& ending) {
    // Guards the subtraction below, which would wrap around for a name shorter than the ending.
    if (name.size() < ending.size()) return false;
    const size_t start = name.size() - ending.size();
    for (size_t i = 0; i < ending.size(); ++i)
        if (lower(name[start + i]) != lower(ending[i])) return false;
    return true;
}

// Only the first match goes: "A.RTFD.rtfd" becomes "A.rtfd".
std::string WithoutRtfdEnding(const std::string& name) {
    static const std::string ending = ".rtfd";
    for (size_t i = 0; i + ending.size() <= name.size(); ++i) {
        size_t k = 0;
        while (k < ending.size() && lower(name[i + k]) == ending[k]) ++k;
        if (k == ending.size()) return name.substr(0, i) + name.substr(i + ending.size());
    }
    return name;
}

// Worked example: "aあ😀" has 1 + 3 + 4 bytes and counts 1 + 1 + 2 = 4 units.
size_t Utf16Length(const std::string& utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;   // continuation byte
        units += c >= 0xF0 ? 2 : 1;         // four-byte sequences are surrogate pairs
    }
    return units;
}

} // namespace DocumentTitle
