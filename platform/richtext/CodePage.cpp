/*
 * Decodes legacy code pages through lookup tables that iconv fills once per page. forNumber()
 * builds a page on first use and caches it; the constructor tries each high byte alone, takes
 * those iconv calls incomplete as lead bytes, and then tries each lead with all 256 second bytes.
 * Later lookups read the tables only.
 */
#include "platform/richtext/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace rt {

namespace {

// A null result marks a number as unsupported; forNumber() relies on that to choose its fallback.
const char* iconvName(int cp) {
    switch (cp) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    case 10001: return "CP932";          // Mac Japanese: Shift-JIS with a few changes, see below
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    default: return nullptr;
    }
}

// Converts up to two bytes; returns the UTF-16 unit, 0xFFFD when invalid, 0 when incomplete.
char16_t convert(iconv_t cd, const unsigned char* bytes, size_t n) {
    char16_t out[4];
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    size_t inLeft = n;
    char* o = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    // Returns the descriptor to its initial state, because one descriptor serves all the probes
    // and a letter held back earlier must not leak into this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    // EINVAL means the input stopped in the middle of a character, which is how a lead byte shows
    // itself; other errors mean invalid bytes.
    if (r == size_t(-1) && errno != EINVAL) return 0xFFFD;
    const bool incomplete = r == size_t(-1) || inLeft != 0;
    // cp1255 and cp1258 hold a letter back in case a combining mark follows: flush it.
    iconv(cd, nullptr, nullptr, &o, &outLeft);
    // The buffer holds 8 bytes, so one unit leaves 6 and gives (8 - 6) / 2 = 1.
    size_t units = (sizeof out - outLeft) / 2;
    if (units == 0) return incomplete ? char16_t(0) : char16_t(0xFFFD);
    if (units != 1) return 0xFFFD;   // no room for characters outside the BMP in these tables
    return out[0];
}

} // namespace

CodePage::CodePage(int number) : number_(number) {
    for (int b = 0; b < 256; ++b) single_[b] = b < 0x80 ? char16_t(b) : char16_t(0xFFFD);
    const char* name = iconvName(number);
    // Naming the byte order keeps iconv from writing a byte order mark, which convert() would
    // count as a unit.
    iconv_t cd = name ? iconv_open("UTF-16LE", name) : iconv_t(-1);
    if (cd == iconv_t(-1)) {
        // Latin-1 as the last resort, so text never vanishes.
        for (int b = 0x80; b < 256; ++b) single_[b] = char16_t(b);
        return;
    }
    for (int b = 0x80; b < 256; ++b) {
        unsigned char c = uint8_t(b);
        char16_t u = convert(cd, &c, 1);
        if (u == 0) {
            lead_[b] = true;
            doubleByte_ = true;
        } else {
            single_[b] = u;
        }
    }
    if (doubleByte_) {
        // Rows start at lead 0x80, so lead 0x81 with trail 0x40 sits at 1 * 256 + 64 = 320. Rows
        // of other bytes stay uninitialised, which is why pair() checks lead_ before reading.
        pairs_.reset(new char16_t[128 * 256]);
        for (int l = 0x80; l < 256; ++l) {
            if (!lead_[l]) continue;
            for (int t = 0; t < 256; ++t) {
                unsigned char two[2] = {uint8_t(l), uint8_t(t)};
                char16_t u = convert(cd, two, 2);
                pairs_[(l - 0x80) * 256 + t] = u == 0 ? char16_t(0xFFFD) : u;
                // Collected over all leads, so a trail byte may still make no character with one
                // particular lead.
                if (u != 0 && u != 0xFFFD) trail_[t] = true;
            }
        }
    }
    iconv_close(cd);
    // These five bytes are single characters here. Clearing their lead flags keeps isLeadByte()
    // false and makes pair() refuse them, whatever the loops above found.
    if (number == 10001) {
        single_[0x80] = u'\\';
        single_[0xA0] = 0x00A0;
        single_[0xFD] = 0x00A9;
        single_[0xFE] = 0x2122;
        single_[0xFF] = 0x2026;
        lead_[0x80] = lead_[0xA0] = lead_[0xFD] = lead_[0xFE] = lead_[0xFF] = false;
    }
}

char16_t CodePage::pair(uint8_t lead, uint8_t trail) const {
    if (!doubleByte_ || lead < 0x80 || !lead_[lead]) return 0xFFFD;
    return pairs_[(lead - 0x80) * 256 + trail];
}

// Unknown numbers become 1252 before the lookup, so they share one entry. The lock is held while a
// page is built, so two threads cannot build the same one, and the unique_ptr keeps the returned
// reference valid as the map grows.
const CodePage& CodePage::forNumber(int cp) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    if (!iconvName(cp)) cp = 1252;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = pages[cp];
    if (!slot) slot.reset(new CodePage(cp));
    return *slot;
}

// A result of 0 has to be handled by the caller: forNumber(0) would give cp1252, not the
// document's code page.
int CodePage::numberForCharset(int charset) {
    switch (charset) {
    case 0: return 1252;
    case 1: return 0;
    case 77: return 10000;    // Mac Roman
    case 78: return 10001;    // Mac Shift-JIS
    case 128: return 932;
    case 129: return 949;
    case 130: return 949;     // Johab: the closest one iconv has
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

} // namespace rt
