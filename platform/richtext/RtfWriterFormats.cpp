// The attributes of a run, a paragraph and a table cell as RTF control words.
#include "platform/richtext/RtfWriterState.h"

namespace rt::rtfwrite {

namespace {

// Maps a Windows charset number to a language id. 0 means no East Asian language, and the caller
// then writes only \f.
int languageOf(int charset) {
    switch (charset) {
    case 128: return 1041;   // ja-JP
    case 129: return 1042;   // ko-KR
    case 134: return 2052;   // zh-CN
    case 136: return 1028;   // zh-TW
    default: return 0;
    }
}

} // namespace

// Every run is a group of its own attributes over the plain state, so no
// reader has to undo anything: resets such as \\cb0 or \\nosupersub are read
// differently by different programs.
void Writer::runAttributes(const CharFormat& f) {
    // An index outside the font table writes no font at all, and the run keeps the font of the
    // plain state.
    if (f.font >= 0 && f.font < int(doc.fonts.size())) {
        // The font's own charset wins, and the run's langCharset counts only when that is 0. Font
        // 3 with charset 0 and langCharset 128 gives \dbch\af3\langfe1041\loch\f3.
        const int cs = charsets[size_t(f.font)] ? charsets[size_t(f.font)] : f.langCharset;
        if (const int lang = languageOf(cs)) {
            o.word("\\dbch\\af", f.font);
            o.word("\\langfe", lang);
            o.word("\\loch");
        }
        o.word("\\f", f.font);
    }
    const int fs = halfPoints(f.size, doc.defaultSize);
    // Sizes are compared as the half points that would be written, so a run at the default size
    // adds no \fs.
    if (fs != halfPoints(0, doc.defaultSize)) o.word("\\fs", fs);
    if (f.bold) o.word("\\b");
    if (f.italic) o.word("\\i");
    if (f.underline != Underline::None) o.word(f.underline == Underline::Double ? "\\uldb" : "\\ul");
    if (f.strike) o.word(f.doubleStrike ? "\\striked1" : "\\strike");
    // Colour number 0 means no colour here and in the other colour tests, so nothing is written
    // for it.
    if (const int c = colourNumber(f.underlineColour); c && f.underline != Underline::None) o.word("\\ulc", c);
    if (const int c = colourNumber(f.strikeColour); c && f.strike) o.word("\\strikec", c);
    if (f.outline) {
        o.word("\\outl");
        if (f.strokeWidth) o.word("\\strokewidth", f.strokeWidth);
    }
    // Both words take a positive number and the sign picks the word: a shift of -6 becomes \dn6.
    if (f.baselineShift > 0) o.word("\\up", f.baselineShift);
    if (f.baselineShift < 0) o.word("\\dn", -f.baselineShift);
    if (f.spacing) o.word("\\expndtw", f.spacing);
    if (f.hidden) o.word("\\v");
    if (f.script != Script::Normal) o.word(f.script == Script::Super ? "\\super" : "\\sub");
    if (f.caps != Caps::None) o.word(f.caps == Caps::All ? "\\caps" : "\\scaps");
    if (const int fg = colourNumber(f.fg)) o.word("\\cf", fg);
    if (const int bg = colourNumber(f.bg)) {
        // Both words are written because some readers heed only one of them.
        o.word("\\cb", bg);
        o.word("\\highlight", bg);
    }
}

// True when the run can be written without a group. Link and size are copied into the reference so
// that they don't count as differences; size is then judged in half points. A new attribute
// written by runAttributes() must also make a format unequal here, or body() would lose it.
bool Writer::isPlain(const CharFormat& f) const {
    CharFormat plain;
    plain.link = f.link;
    plain.size = f.size;
    return f == plain && halfPoints(f.size, doc.defaultSize) == halfPoints(0, doc.defaultSize)
        && (f.font < 0 || f.font >= int(doc.fonts.size()));
}

// Leaves the group open: the caller writes the content and then calls o.close().
void Writer::runGroup(const CharFormat& f) {
    o.open();
    runAttributes(f);
}

void Writer::border(const char* side, const Border& b) {
    if (b.style == Border::None) return;
    o.word(side);
    // Indexed by Border's style value, so the order has to follow that enum.
    static const char* const styles[] = {"", "\\brdrs", "\\brdrdb", "\\brdrdot", "\\brdrdash", "\\brdrth"};
    o.word(styles[b.style]);
    // Keeps the width within 1 to 255: 0 becomes 1 and 400 becomes 255.
    o.word("\\brdrw", std::clamp(b.width, 1, 255));
    if (const int c = colourNumber(b.colour)) o.word("\\brdrcf", c);
}

// Has to come before the cell's \cellx, which ends the definition of that cell.
void Writer::cellDefinition(const TableCell& c) {
    if (c.hMerge != TableCell::NoMerge) o.word(c.hMerge == TableCell::First ? "\\clmgf" : "\\clmrg");
    if (c.vMerge != TableCell::NoMerge) o.word(c.vMerge == TableCell::First ? "\\clvmgf" : "\\clvmrg");
    if (c.valign == TableCell::Center) o.word("\\clvertalc");
    if (c.valign == TableCell::Bottom) o.word("\\clvertalb");
    border("\\clbrdrt", c.borderTop);
    border("\\clbrdrl", c.borderLeft);
    border("\\clbrdrb", c.borderBottom);
    border("\\clbrdrr", c.borderRight);
    if (const int bg = colourNumber(c.shading)) o.word("\\clcbpat", bg);
}

void Writer::paragraphProps(const ParagraphFormat& f) {
    // Clears what the previous paragraph set, which is why zero values below can be left out.
    o.word("\\pard");
    for (const TabStop& t : f.tabs) {
        // The kind applies to the \tx that follows it; a tab of any other kind gets \tx alone.
        if (t.kind == TabStop::Right) o.word("\\tqr");
        else if (t.kind == TabStop::Center) o.word("\\tqc");
        else if (t.kind == TabStop::Decimal) o.word("\\tqdec");
        o.word("\\tx", t.position);
    }
    const bool inList = f.list >= 0 && f.list < int(doc.lists.size());
    // Applies only if both indents are zero. A level indent of 720 gives \li720\fi-360, so the
    // first line starts at 360; one nonzero indent of its own makes the paragraph use only its own
    // values.
    if (inList && !f.leftIndent && !f.firstIndent) {
        // Readers indent list paragraphs by the paragraph's own indents: the level's.
        o.word("\\li", doc.lists[size_t(f.list)].level(f.listLevel).indent);
        o.word("\\fi", -360);
    } else {
        if (f.leftIndent) o.word("\\li", f.leftIndent);
        if (f.firstIndent) o.word("\\fi", f.firstIndent);
    }
    if (f.rightIndent) o.word("\\ri", f.rightIndent);
    if (f.spaceBefore) o.word("\\sb", f.spaceBefore);
    if (f.spaceAfter) o.word("\\sa", f.spaceAfter);
    if (f.lineSpacing) {
        o.word("\\sl", f.lineSpacing);
        o.word("\\slmult", f.lineMultiple ? 1 : 0);
    }
    switch (f.align) {
    case Align::Left: o.word("\\ql"); break;
    case Align::Right: o.word("\\qr"); break;
    case Align::Center: o.word("\\qc"); break;
    case Align::Justify: o.word("\\qj"); break;
    // Writes nothing, leaving the alignment to the state after \pard.
    case Align::Natural: break;
    }
    if (const int c = colourNumber(f.shading)) o.word("\\cbpat", c);
    border("\\brdrt", f.borderTop);
    border("\\brdrb", f.borderBottom);
    border("\\brdrl", f.borderLeft);
    border("\\brdrr", f.borderRight);
    if (f.tableDepth > 0) {
        o.word("\\intbl");
        o.word("\\itap", f.tableDepth);
    }
    if (inList) {
        // Lists are counted from 0 in the document and from 1 in \ls, so list 0 is \ls1. Levels
        // count from 0 in both.
        o.word("\\ls", f.list + 1);
        o.word("\\ilvl", f.listLevel);
    }
}

} // namespace rt::rtfwrite
