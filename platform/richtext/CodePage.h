#pragma once
// Decoding of the 8-bit code pages that RTF names (\ansicpg, \fcharset, \mac, \pc).
#include <QString>
#include <cstdint>
#include <memory>

namespace rt {

// A code page's byte-to-UTF-16 tables, built once per code page from glibc's
// iconv and kept for the life of the program. Thread-safe.
class CodePage {
public:
    // The code page for a Windows code page number (1252, 932, 10000 = Mac Roman,
    // 10001 = Mac Japanese, 437, 850 ...). Unknown numbers give cp1252.
    static const CodePage& forNumber(int cp);
    // The Windows code page of an RTF \fcharset value (0 ANSI is cp1252), or 0
    // when the charset means "the document's code page" (1 default) or is unknown.
    static int numberForCharset(int charset);

    int number() const { return number_; }
    bool isDoubleByte() const { return doubleByte_; }
    bool isLeadByte(uint8_t b) const { return doubleByte_ && lead_[b]; }
    // Whether b can follow some lead byte at all; a byte that cannot is never
    // taken as the second half of a pair.
    bool isTrailByte(uint8_t b) const { return doubleByte_ && trail_[b]; }
    // The character of a single byte (U+FFFD when it has none).
    char16_t single(uint8_t b) const { return single_[b]; }
    // The character of a lead and a trail byte (U+FFFD when they make none).
    char16_t pair(uint8_t lead, uint8_t trail) const;

private:
    explicit CodePage(int number);
    int number_;
    bool doubleByte_ = false;
    char16_t single_[256];
    bool lead_[256] = {};
    bool trail_[256] = {};
    // 128 lead rows of 256 trail bytes, filled for lead bytes only.
    std::unique_ptr<char16_t[]> pairs_;
};

} // namespace rt
