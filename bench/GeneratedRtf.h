/*
 * Builds an RTF in memory: a fixed head with font and colour tables, paragraphs of randomly styled
 * runs, then the closing brace. The seed is constant, so the same target gives the same bytes on
 * each call and timings stay comparable.
 */
#pragma once
// The generated ~10 MB RTF of mixed Latin and Japanese text with bold, italic,
// underline, colour and font runs that the rich-text benchmarks share.
#include <QByteArray>
#include <random>
#include <string_view>

namespace vmbench {

// Cocoa-style \uc0\u for some Japanese, Word-style Shift-JIS \'hh for the rest.
inline QByteArray MakeMixedRtf(qsizetype target) {
    static const char16_t* japanese[] = {u"吾輩は猫である。", u"名前はまだ無い。", u"どこで生れたかとんと見当がつかぬ。",
                                         u"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。"};
    static const char* latin[] = {"The quick brown fox jumps over the lazy dog. ", "Lorem ipsum dolor sit amet, ",
                                  "consectetur adipiscing elit, ", "sed do eiusmod tempor incididunt ut labore. "};
    static const char* sjis[] = {"\\'8c\\'e1\\'94\\'79\\'82\\'cd", "\\'93\\'fa\\'96\\'7b\\'8c\\'ea", "\\'83\\'65\\'83\\'58\\'83\\'67"};
    std::mt19937 rng(7);
    QByteArray out;
    out.reserve(target + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2580\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
           "\\f1\\fnil\\fcharset128 HiraginoSans-W3;\\f2\\froman\\fcharset0 Times-Roman;}\n"
           "{\\colortbl;\\red255\\green255\\blue255;\\red200\\green0\\blue0;\\red0\\green0\\blue180;\\red0\\green120\\blue0;}\n"
           "\\pard\\tx720\\tx1440\\tx2160\\pardirnatural\\f0\\fs24\\cf0 ";
    // The size is checked only between paragraphs, so the result ends a little past target; the
    // reserve above has slack for that.
    while (out.size() < target) {
        const int runs = 2 + int(rng() % 5);
        for (int r = 0; r < runs; ++r) {
            switch (rng() % 6) {
            case 0: out += "\\b "; break;
            case 1: out += "\\i "; break;
            case 2: out += "\\ul "; break;
            // Picks entries 2 to 4: entry 0 is the empty default and entry 1 is white.
            case 3: out += "\\cf" + QByteArray::number(2 + rng() % 3) + ' '; break;
            case 4: out += "\\f2\\fs28 "; break;
            default: break;
            }
            switch (rng() % 3) {
            case 0:
                out += latin[rng() % 4];
                break;
            case 1:
                out += "\\f1 ";
                for (char16_t c : std::u16string_view(japanese[rng() % 4])) out += "\\uc0\\u" + QByteArray::number(int(c)) + ' ';
                out += "\\f0 ";
                break;
            case 2:
                // The hex bytes are Shift-JIS, so they need \f1, whose \fcharset128 names that
                // encoding.
                out += "\\f1 ";
                out += sjis[rng() % 3];
                out += sjis[rng() % 3];
                out += "\\f0 ";
                break;
            }
            // Resets bold, colour and font, so no run inherits the look of the one before.
            out += "\\plain\\fs24 ";
        }
        out += "\\\n";
    }
    out += "}";
    return out;
}

} // namespace vmbench
