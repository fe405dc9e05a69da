/*
 * Converts text between UTF-8, UTF-16 and Latin-1 one scalar value at a time. Decode reads and
 * checks UTF-8 for the validating and converting functions, and AppendUTF8 writes it for those
 * that produce UTF-8.
 */
#include "platform/objc/TextEncoding.h"

namespace objc::unicode {

namespace {

// Reads one scalar value; false (and one byte consumed) for an invalid sequence.
bool Decode(const unsigned char*& p, const unsigned char* end, char32_t& out) {
    unsigned char b = *p++;
    if (b < 0x80) { out = b; return true; }
    int extra;
    char32_t cp, min;
    // min is the smallest value that needs this many bytes. The bytes C0 80 decode to 0, below
    // 0x80, and are refused as an overlong form.
    if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else return false;
    // Working on a copy leaves p just past the lead byte on failure, so the next call looks at the
    // following byte afresh.
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i) {
        if (q == end || (*q & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (*q++ & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p = q;
    out = cp;
    return true;
}

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUTF8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsValidUTF8(std::string_view bytes) {
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* end = p + bytes.size();
    char32_t cp;
    while (p < end)
        if (!Decode(p, end, cp)) return false;
    return true;
}

// Valid input is copied unchanged. Otherwise each failed decode writes one replacement for one
// byte: E2 82 41 becomes two U+FFFD and "A".
std::string SanitizeUTF8(std::string_view bytes) {
    if (IsValidUTF8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* end = p + bytes.size();
    char32_t cp;
    while (p < end) AppendUTF8(Decode(p, end, cp) ? cp : kReplacement, out);
    return out;
}

std::u16string UTF8ToUTF16(std::string_view validUtf8) {
    std::u16string out;
    out.reserve(validUtf8.size());
    auto* p = reinterpret_cast<const unsigned char*>(validUtf8.data());
    auto* end = p + validUtf8.size();
    char32_t cp;
    while (p < end) {
        if (!Decode(p, end, cp)) cp = kReplacement;
        if (cp >= 0x10000) {
            // The 20 bits left are split between two surrogates: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

// Counts without decoding, so the input must be valid for the result to match the size of
// UTF8ToUTF16. C3 A9 counts 1, F0 9F 98 80 counts 2.
std::size_t UTF16Length(std::string_view validUtf8) {
    std::size_t n = 0;
    for (unsigned char b : validUtf8) {
        if ((b & 0xC0) != 0x80) ++n;    // a lead byte starts a scalar value
        if ((b & 0xF8) == 0xF0) ++n;    // four-byte sequences need a surrogate pair
    }
    return n;
}

std::string UTF16ToUTF8(std::u16string_view units) {
    std::string out;
    // Three bytes per unit is the upper bound, since a surrogate pair turns two units into four
    // bytes.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUTF8(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            // The low surrogate was consumed together with the high one.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUTF8(kReplacement, out);
        } else {
            AppendUTF8(u, out);
        }
    }
    return out;
}

std::string Latin1ToUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // A Latin-1 byte equals its code point, so E9 becomes C3 A9. Reading it as unsigned keeps
    // bytes from 0x80 up from turning negative.
    for (unsigned char b : bytes) AppendUTF8(b, out);
    return out;
}

} // namespace objc::unicode
