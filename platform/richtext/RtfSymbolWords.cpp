// Control words that stand for a character or a break in the text.
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfKeywords.h"

namespace rt::rtf {

// The entries live in a static array because findRtfKeyword keeps pointers to them. The handlers
// are plain function pointers without captures, so what differs between words that share one comes
// through arg.
std::span<const RtfKeyword> RtfSymbolWords::table() {
    using B = RtfBuilder;
    using W = RtfWord;
    // arg: the character
    auto character = [](B& b, const W&, int arg) { b.emitChar(char16_t(arg)); };
    // \line is a character, U+2028, and does not end the paragraph as \par does. endParagraph
    // takes 0 for \par and \sect, 1 for \cell and 2 for \nestcell.
    static const RtfKeyword words[] = {
        {"emdash", character, 0x2014}, {"endash", character, 0x2013}, {"bullet", character, 0x2022},
        {"lquote", character, 0x2018}, {"rquote", character, 0x2019}, {"ldblquote", character, 0x201C},
        {"rdblquote", character, 0x201D}, {"emspace", character, 0x2003}, {"enspace", character, 0x2002},
        {"qmspace", character, 0x2005}, {"zwj", character, 0x200D}, {"zwnj", character, 0x200C},
        {"ltrmark", character, 0x200E}, {"rtlmark", character, 0x200F}, {"zwbo", character, 0x200B},
        {"zwnbo", character, 0xFEFF},
        {"line", character, 0x2028},
        {"tab", character, u'\t'},
        {"par", [](B& b, const W&, int) { b.endParagraph(0); }},
        {"sect", [](B& b, const W&, int) { b.endParagraph(0); }},
        {"page", [](B& b, const W&, int) { b.pageBreak(); }},
        {"cell", [](B& b, const W&, int) { b.endParagraph(1); }},
        {"nestcell", [](B& b, const W&, int) { b.endParagraph(2); }},
        {"row", [](B& b, const W&, int) { b.endRow(false); }},
        {"nestrow", [](B& b, const W&, int) { b.endRow(true); }},
        {"u",
         [](B& b, const W& w, int) {
             if (!w.hasParam) return;
             if (b.pendingLead_ >= 0) { b.pendingLead_ = -1; b.emitChar(0xFFFD); }
             int v = w.param;
             // RTF writes the number as signed 16 bits: -3913 becomes 61623, which is U+F0B7.
             // Larger positive values pass unchanged.
             if (v < 0 && v >= -32768) v += 65536;
             b.emitUnicode(v);
             b.skipUnits_ = b.st_.uc;
         },
         0, RtfKeyword::Unicode},
        // a footnote's number: the one being appended, or the next one in the body
        {"chftn",
         [](B& b, const W& w, int) {
             // In the body with two footnotes stored, the next number is 3.
             const int number = b.footnoteNumber_ > 0 ? b.footnoteNumber_ : int(b.footnotes_.size()) + 1;
             const QByteArray digits = QByteArray::number(number);
             b.emitText(digits.constData(), digits.size());
             if (b.footnoteNumber_ > 0 && w.dest == Dest::Text) b.spaceAfterMark_ = true;
         }},
    };
    return words;
}

} // namespace rt::rtf
