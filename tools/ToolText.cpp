#include "tools/ToolText.h"

#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace ToolText {

namespace {

// Length of the UTF-8 sequence that starts at text[i] and its code point; a broken
// sequence is one byte long and stands for itself.
size_t decode(const std::string& text, size_t i, char32_t* cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
        *cp = b0;
        return 1;
    }
    char32_t v = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            *cp = b0;
            return 1;
        }
        v = (v << 6) | (b & 0x3F);
    }
    *cp = v;
    return len;
}

// Case mapping needs a locale that knows every script; the C locale knows ASCII only.
locale_t unicodeLocale() {
    static const locale_t loc = [] {
        locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (!l) l = ::newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t(0));
        return l;
    }();
    return loc;
}

char32_t fold(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    locale_t loc = unicodeLocale();
    if (!loc) return c;
    return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), loc));
}

} // namespace

bool SameText(const std::string& a, const std::string& b) {
    if (a == b) return true;   // the clipboard timer compares the same text every second
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = 0, y = 0;
        i += decode(a, i, &x);
        j += decode(b, j, &y);
        if (x != y && fold(x) != fold(y)) return false;
    }
    return i == a.size() && j == b.size();
}

int64_t CharacterCount(const std::string& text) {
    int64_t n = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size(); ++n) i += decode(text, i, &cp);
    return n;
}

std::string LeftCharacters(const std::string& text, int64_t count) {
    size_t i = 0;
    char32_t cp = 0;
    for (int64_t n = 0; n < count && i < text.size(); ++n) i += decode(text, i, &cp);
    return text.substr(0, i);
}

} // namespace ToolText
