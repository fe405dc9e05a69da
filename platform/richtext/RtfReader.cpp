/*
 * Turns RTF bytes into a Document in one forward pass. The main loop splits the input into braces,
 * control words and text; the destination of the current group decides whether characters reach
 * the document builder or a side buffer such as a font name or a field instruction. An opening
 * brace saves the whole state and a closing one restores it, and that is also when a finished
 * picture, font, list level or override is stored. Fonts, colours and lists are looked up when
 * they are used, so their tables have to come before the text that names them. Footnotes are only
 * noted by position and read again from there once the body is complete.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/ImageInfo.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

namespace rt {

namespace {

// Belongs to the group state, so a closing brace brings the former destination back. closeGroup()
// compares the inner and outer values to see whether a destination really ended or only a group
// nested within it.
enum class Dest : uint8_t {
    Text,         // document text
    Skip,         // ignored with all its children
    FontTable,
    ColorTable,
    Info,
    Title,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverride,
    FieldInst,
    Pict,
    NeXTGraphic,
    PnText,       // old list properties \pn: reads \pntxtb / \pntxta
    PnTxtB,
    PnTxtA,
};

// A word takes effect through three places that must agree: a value here, an entry in keywords()
// and a case in controlWord(). Without the entry it is read as Unknown, and without the case it
// falls to the default and is ignored.
enum class Kw : uint16_t {
    Unknown,
    // document
    rtf, ansi, mac, pc, pca, ansicpg, deff, uc, u,
    // destinations
    fonttbl, colortbl, stylesheet, info, title, author, subject, keywords, listtable, list, listlevel, leveltext, levelnumbers,
    listoverridetable, listoverride, listid, levelnfc, levelstartat, listtext, pntext, pn, pntxtb, pntxta,
    pnlvlblt, pnlvlbody, pnlvl, pndec, pnucltr, pnlcltr, pnucrm, pnlcrm, pnstart,
    field, fldinst, fldrslt, pict, shppict, nonshppict, NeXTGraphic, width, height, nesttableprops,
    header, footer, headerl, headerr, headerf, footerl, footerr, footerf, footnote, annotation, bkmkstart, bkmkend,
    xe, tc, txe, private_, filetbl, revtbl, rsidtbl, generator, themedata, colorschememapping, datastore,
    latentstyles, xmlnstbl, pgdsctbl, listpicture, object, objdata, expandedcolortbl, fchars, lchars,
    // fonts, colours
    f, fcharset, red, green, blue, cpg,
    // pictures
    pngblip, jpegblip, wmetafile, emfblip, macpict, dibitmap, wbitmap, picw, pich, picwgoal, pichgoal, picscalex, picscaley, bin,
    // characters
    plain, b, i, ul, uld, uldash, uldashd, uldashdd, ulhwave, ulth, ulw, ulwave, uldb, ulnone, strike, striked,
    v, super, sub, nosupersub, fs, cf, cb, highlight, chcbpat,
    // paragraphs
    pard, par, line, tab, ql, qr, qc, qj, qd, sl, slmult, sa, sb, li, ri, fi, lin, rin, tx, tqr, tqc, tqdec,
    ls, ilvl, intbl, itap, cell, nestcell, row, nestrow, trowd, cellx, page, sect,
    // special characters
    emdash, endash, bullet, lquote, rquote, ldblquote, rdblquote, emspace, enspace, qmspace, zwj, zwnj,
    ltrmark, rtlmark, zwbo, zwnbo,
    // added forms of other writers
    nonesttables, upr, ud, caps, scaps, up, dn, pnf, pnlvlcont, chftn, loch, hich, dbch, af, listoverridecount, lfolevel,
};

// Built once, on the first call. The keys view string literals and lookups use a view into the
// input, so finding a word allocates nothing. Matching is exact and case-sensitive.
const std::unordered_map<std::string_view, Kw>& keywords() {
    static const std::unordered_map<std::string_view, Kw> map = {
        {"rtf", Kw::rtf}, {"ansi", Kw::ansi}, {"mac", Kw::mac}, {"pc", Kw::pc}, {"pca", Kw::pca},
        {"ansicpg", Kw::ansicpg}, {"deff", Kw::deff}, {"uc", Kw::uc}, {"u", Kw::u},
        {"fonttbl", Kw::fonttbl}, {"colortbl", Kw::colortbl}, {"stylesheet", Kw::stylesheet}, {"info", Kw::info},
        {"title", Kw::title}, {"author", Kw::author}, {"subject", Kw::subject}, {"keywords", Kw::keywords}, {"listtable", Kw::listtable}, {"list", Kw::list}, {"listlevel", Kw::listlevel},
        {"leveltext", Kw::leveltext}, {"levelnumbers", Kw::levelnumbers}, {"listoverridetable", Kw::listoverridetable},
        {"listoverride", Kw::listoverride}, {"listid", Kw::listid}, {"levelnfc", Kw::levelnfc},
        {"levelstartat", Kw::levelstartat}, {"listtext", Kw::listtext}, {"pntext", Kw::pntext}, {"pn", Kw::pn},
        {"pntxtb", Kw::pntxtb}, {"pntxta", Kw::pntxta}, {"pnlvlblt", Kw::pnlvlblt}, {"pnlvlbody", Kw::pnlvlbody},
        {"pnlvl", Kw::pnlvl}, {"pndec", Kw::pndec}, {"pnucltr", Kw::pnucltr}, {"pnlcltr", Kw::pnlcltr},
        {"pnucrm", Kw::pnucrm}, {"pnlcrm", Kw::pnlcrm}, {"pnstart", Kw::pnstart},
        {"field", Kw::field}, {"fldinst", Kw::fldinst}, {"fldrslt", Kw::fldrslt}, {"pict", Kw::pict},
        {"shppict", Kw::shppict}, {"nonshppict", Kw::nonshppict}, {"NeXTGraphic", Kw::NeXTGraphic},
        {"width", Kw::width}, {"height", Kw::height}, {"nesttableprops", Kw::nesttableprops},
        {"header", Kw::header}, {"footer", Kw::footer}, {"headerl", Kw::headerl}, {"headerr", Kw::headerr},
        {"headerf", Kw::headerf}, {"footerl", Kw::footerl}, {"footerr", Kw::footerr}, {"footerf", Kw::footerf},
        {"footnote", Kw::footnote}, {"annotation", Kw::annotation}, {"bkmkstart", Kw::bkmkstart},
        {"bkmkend", Kw::bkmkend}, {"xe", Kw::xe}, {"tc", Kw::tc}, {"txe", Kw::txe}, {"private", Kw::private_},
        {"filetbl", Kw::filetbl}, {"revtbl", Kw::revtbl}, {"rsidtbl", Kw::rsidtbl}, {"generator", Kw::generator},
        {"themedata", Kw::themedata}, {"colorschememapping", Kw::colorschememapping}, {"datastore", Kw::datastore},
        {"latentstyles", Kw::latentstyles}, {"xmlnstbl", Kw::xmlnstbl}, {"pgdsctbl", Kw::pgdsctbl},
        {"listpicture", Kw::listpicture}, {"object", Kw::object}, {"objdata", Kw::objdata},
        {"expandedcolortbl", Kw::expandedcolortbl}, {"fchars", Kw::fchars}, {"lchars", Kw::lchars},
        {"f", Kw::f}, {"fcharset", Kw::fcharset}, {"red", Kw::red}, {"green", Kw::green}, {"blue", Kw::blue},
        {"cpg", Kw::cpg},
        {"pngblip", Kw::pngblip}, {"jpegblip", Kw::jpegblip}, {"wmetafile", Kw::wmetafile}, {"emfblip", Kw::emfblip},
        {"macpict", Kw::macpict}, {"dibitmap", Kw::dibitmap}, {"wbitmap", Kw::wbitmap}, {"picw", Kw::picw},
        {"pich", Kw::pich}, {"picwgoal", Kw::picwgoal}, {"pichgoal", Kw::pichgoal}, {"picscalex", Kw::picscalex},
        {"picscaley", Kw::picscaley}, {"bin", Kw::bin},
        {"plain", Kw::plain}, {"b", Kw::b}, {"i", Kw::i}, {"ul", Kw::ul}, {"uld", Kw::uld}, {"uldash", Kw::uldash},
        {"uldashd", Kw::uldashd}, {"uldashdd", Kw::uldashdd}, {"ulhwave", Kw::ulhwave}, {"ulth", Kw::ulth},
        {"ulw", Kw::ulw}, {"ulwave", Kw::ulwave}, {"uldb", Kw::uldb}, {"ulnone", Kw::ulnone},
        {"strike", Kw::strike}, {"striked", Kw::striked}, {"v", Kw::v}, {"super", Kw::super}, {"sub", Kw::sub},
        {"nosupersub", Kw::nosupersub}, {"fs", Kw::fs}, {"cf", Kw::cf}, {"cb", Kw::cb}, {"highlight", Kw::highlight},
        {"chcbpat", Kw::chcbpat},
        {"pard", Kw::pard}, {"par", Kw::par}, {"line", Kw::line}, {"tab", Kw::tab}, {"ql", Kw::ql}, {"qr", Kw::qr},
        {"qc", Kw::qc}, {"qj", Kw::qj}, {"qd", Kw::qd}, {"sl", Kw::sl}, {"slmult", Kw::slmult}, {"sa", Kw::sa},
        {"sb", Kw::sb}, {"li", Kw::li}, {"ri", Kw::ri}, {"fi", Kw::fi}, {"lin", Kw::lin}, {"rin", Kw::rin},
        {"tx", Kw::tx}, {"tqr", Kw::tqr}, {"tqc", Kw::tqc}, {"tqdec", Kw::tqdec}, {"ls", Kw::ls}, {"ilvl", Kw::ilvl},
        {"intbl", Kw::intbl}, {"itap", Kw::itap}, {"cell", Kw::cell}, {"nestcell", Kw::nestcell}, {"row", Kw::row},
        {"nestrow", Kw::nestrow}, {"trowd", Kw::trowd}, {"cellx", Kw::cellx}, {"page", Kw::page}, {"sect", Kw::sect},
        {"emdash", Kw::emdash}, {"endash", Kw::endash}, {"bullet", Kw::bullet}, {"lquote", Kw::lquote},
        {"rquote", Kw::rquote}, {"ldblquote", Kw::ldblquote}, {"rdblquote", Kw::rdblquote},
        {"emspace", Kw::emspace}, {"enspace", Kw::enspace}, {"qmspace", Kw::qmspace}, {"zwj", Kw::zwj},
        {"zwnj", Kw::zwnj}, {"ltrmark", Kw::ltrmark}, {"rtlmark", Kw::rtlmark}, {"zwbo", Kw::zwbo},
        {"zwnbo", Kw::zwnbo},
        {"nonesttables", Kw::nonesttables}, {"upr", Kw::upr}, {"ud", Kw::ud}, {"caps", Kw::caps}, {"scaps", Kw::scaps},
        {"up", Kw::up}, {"dn", Kw::dn}, {"pnf", Kw::pnf}, {"pnlvlcont", Kw::pnlvlcont}, {"chftn", Kw::chftn},
        {"loch", Kw::loch}, {"hich", Kw::hich}, {"dbch", Kw::dbch}, {"af", Kw::af},
        {"listoverridecount", Kw::listoverridecount}, {"lfolevel", Kw::lfolevel},
    };
    return map;
}

// Paragraph state as it lives in the group stack: plain data, tabs by index.
struct ParaState {
    Align align = Align::Natural;
    // Taken from \sl with its sign, which RTF uses to tell an exact line height from a minimum
    // one.
    int lineSpacing = 0;
    bool lineMultiple = false;
    // Twips, twentieths of a point: 720 is 36 points or half an inch. controlWord() keeps the
    // spaces within 0..32767 and the indents within -32767..32767.
    int spaceBefore = 0, spaceAfter = 0, leftIndent = 0, rightIndent = 0, firstIndent = 0;
    int tabs = -1;              // index into Parser::tabNodes_: the last stop of the set
    // \tqr, \tqc and \tqdec come before the \tx they describe. The kind holds for one stop:
    // addTab() sets it back to Left.
    TabStop::Kind nextTabKind = TabStop::Left;
    int ls = -1;                // RTF list override number, -1 = none
    // Kept as read; paragraphFormat() brings it into 0..8.
    int ilvl = 0;
    bool inTable = false;
    // Counts only while inTable is set, so the default of 1 does not put a paragraph into a table.
    int itap = 1;
    int pn = -1;                // index into Parser::pnDefs_ (old lists)
};

// Everything a brace saves and restores. It is copied at each opening brace, which is why larger
// things such as tab sets, fields and numbering definitions are held by the parser and named here
// by index.
struct State {
    Dest dest = Dest::Text;
    CharFormat cf;
    ParaState para;
    // The \f number as written, -1 until \f or \deff gives one. It is kept beside cf.font so the
    // font can be looked up again once the font table is known.
    int rtfFont = -1;
    // Null only in a fresh State. run() and appendFootnotes() set it before parsing, as emitByte()
    // uses it without a test.
    const CodePage* cp = nullptr;
    bool symbol = false;        // font with \fcharset2: bytes map to U+F0xx
    uint8_t symbolMap = 0;      // the font draws U+F0xx as: 0 unknown, 1 Symbol, 2 Wingdings
    uint8_t upr = 0;            // 1 in a \upr group, 2 in a group directly inside one
    bool dbch = false;          // \dbch: \af names the font of double-byte text
    int dbchFont = -1;          // Document::fonts index for CJK characters, -1 = the run's font
    int uc = 1;
    // Set on the state around a graphic's group, so it lasts until that surrounding group closes,
    // and groups opened in between inherit it.
    bool dropText = false;      // text after an attachment's inner group (the marker)
    int field = -1;             // index into Parser::fields_
};

struct FontDef {
    // A charset of -1 and a cpg of 0 mean not given. refreshCodePage() prefers cpg when both are
    // there.
    int charset = -1;
    int cpg = 0;
    // Index into Document::fonts, as against the \f number that is the key of fonts_; -1 when the
    // entry had no name.
    int docFont = -1;
    uint8_t symbolMap = 0;
};

// What Symbol and Wingdings draw at U+F020..U+F0FF, the private-use codes that
// Word writes for them; 0 where there is no plain Unicode character.
char16_t symbolFontChar(uint8_t map, char16_t c) {
    // Indexed by c - 0xF020, which gives 224 entries for 0xF020..0xF0FF. For example 0xF061 is
    // index 65, the second entry of the fifth row, 0x03B1.
    static const char16_t symbol[224] = {
        0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220D, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
        0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
        0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
        0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
        0,      0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
        0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
        0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0,      0,      0x21B5,
        0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
        0x25CA, 0x2329, 0,      0,      0,      0x2211, 0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
        0,      0x232A, 0x222B, 0x2320, 0,      0x2321, 0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    };
    // Keeps the table index within 0..223. Zero tells the callers to leave the character as it is.
    if (c < 0xF020 || c > 0xF0FF) return 0;
    if (map == 1) return symbol[c - 0xF020];
    if (map == 2) {
        // the bullets Word offers from Wingdings
        switch (c) {
        case 0xF06C: return 0x25CF;
        case 0xF06E: return 0x25A0;
        case 0xF071: return 0x2751;
        case 0xF075: return 0x25C6;
        case 0xF076: return 0x2756;
        case 0xF09F: return 0x2022;
        case 0xF0A7: return 0x25AA;
        case 0xF0D8: return 0x27A2;
        case 0xF0FC: return 0x2714;
        default: return 0;
        }
    }
    return 0;
}

// Looks at one UTF-16 unit. Surrogates lie outside all four ranges, so a character written as a
// pair stays in the font of its run.
inline bool isCjk(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Collects one \pict group until closeGroup() hands it to finishPict(). The goal sizes are twips
// and the scales are percent, where 100 leaves the size alone.
struct PictState {
    QByteArray data;
    QString format;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    // First hex digit of a byte whose second digit has not come yet, -1 when none waits. It is
    // kept here because line breaks or control words may fall between the two digits.
    int nibble = -1;
};

struct LevelDef {
    ListLevel level;
    // The default makes a level that never names its number format a bullet in finishLevel().
    int nfc = 23;
    int font = -1;              // RTF font of the marker
};

// Tab sets share their beginnings: each set is its last stop and the set before it.
struct TabNode {
    int parent;                 // -1 for the first stop
    int count;                  // stops in the set up to this one
    TabStop stop;
};

// A table still being read. Cells gather in row, endRow() moves the row into table, and
// closeTablesDeeperThan() hands the table over when it ends.
struct OpenTable {
    Table table;
    TableRow row;
    int cellStart = -1;         // paragraph that starts the open cell, -1 = none yet
    // Right edges from the row definition, matched to cells by position. They stay after a row
    // ends, so a following row without a \trowd of its own uses the same edges.
    std::vector<int> cellx;
};

class Parser {
public:
    // Keeps a view of the bytes and a reference to the loader, so both must outlive the parser. A
    // parser is good for one run(): the position and the collected tables are not reset.
    Parser(QByteArrayView data, const RtfReader::AttachmentLoader& loader) : data_(data), loader_(loader) {}
    bool run(Document& out, QString& error);

private:
    // input
    void parse();
    void controlWord(const char* name, size_t len, bool hasParam, int param);
    void controlSymbol(char c);
    bool ansiFormOfUpr();
    void openGroup();
    void closeGroup();
    // output
    void emitChar(char16_t c);
    void emitByte(uint8_t b);
    void emitText(const char* s, qsizetype n);
    void flushPending();        // a lead byte or high surrogate that found no partner
    void emitUnicode(int v);
    void appendFootnotes();
    void syncFormat();
    void endParagraph(int cellKind);  // 0 \par, 1 \cell, 2 \nestcell
    void endRow(bool nested);
    void closeTablesDeeperThan(int depth);
    ParagraphFormat paragraphFormat(const ParaState& p);
    int listFor(const ParaState& p);
    void setFont(int rtfFont);
    void refreshCodePage();
    void finishPict();
    void finishNeXTGraphic();
    void finishFontEntry();
    void finishLevel();
    void finishList();
    QString fieldLink(const QString& inst);
    void addTab(int pos);
    const std::vector<TabStop>& tabSet(int node);
    // Index 0 and anything outside the table give QRgb(0), which is fully transparent. That keeps
    // "no colour" apart from black, since qRgb(0, 0, 0) is opaque.
    QRgb colour(int index) const {
        return index > 0 && index < int(colours_.size()) ? colours_[size_t(index)] : QRgb(0);
    }

    QByteArrayView data_;
    const RtfReader::AttachmentLoader& loader_;
    // Next unread byte. Besides parse(), \bin moves it past raw data and appendFootnotes() sets it
    // back to a footnote's start.
    qsizetype pos_ = 0;
    // The states of the enclosing groups, outermost first. The current group is st_, so the size
    // of this stack is the nesting depth.
    std::vector<State> stack_;
    State st_;
    int overflow_ = 0;          // braces past kMaxDepth
    int skipUnits_ = 0;         // \uc fallback still to skip
    int pendingLead_ = -1;      // DBCS lead byte waiting for its trail
    char16_t pendingHigh_ = 0;  // high surrogate from \u waiting for its low half
    size_t stopDepth_ = 0;      // parse() returns when the stack gets shallower than this
    // True when st_.cf may differ from the format the builder holds. Code that changes st_.cf for
    // text has to set it; the builder is told just before the next character, so a string of
    // format words costs one change.
    bool formatDirty_ = true;
    // Set by \* and used up by the very next control word.
    bool starred_ = false;
    bool groupStart_ = false;   // the next control word is the first of a group

    DocumentBuilder b_;
    const CodePage* docCp_ = &CodePage::forNumber(1252);
    int deff_ = -1;
    std::map<int, FontDef> fonts_;
    // The \f number of the entry being read, -1 between entries. finishFontEntry() stores nothing
    // while it is -1, so calling it twice does no harm.
    int fontNum_ = -1;
    FontDef fontEntry_;
    QString fontName_;
    std::vector<QRgb> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Tells an entry with no components, which means no colour, from one that spells out
    // \red0\green0\blue0.
    bool colourSet_ = false;
    QString title_, author_, subject_, keywords_;
    QString* infoField_ = &title_;   // what Dest::Title text goes into
    std::vector<TabNode> tabNodes_;
    // Finds an existing node by parent, position and kind, packed into one key by addTab().
    std::unordered_map<uint64_t, int> tabNodeIndex_;
    // Nodes are never changed once added, so the expanded stops stay valid for as long as the same
    // node is asked for.
    int cachedTabNode_ = -1;
    std::vector<TabStop> cachedTabs_;
    // start is the byte after the \footnote word. uc is the fallback count in force there, the one
    // thing the footnote takes over from the text around it.
    struct Footnote { qsizetype start; int uc; };
    std::vector<Footnote> footnotes_;
    int footnoteNumber_ = 0;    // the footnote being appended, 0 in the body
    bool spaceAfterMark_ = false;   // a footnote's own number was written: a space before its text
    // Instruction texts of the open fields, used like a stack: closeGroup() drops the last one
    // when the group that opened it ends.
    std::vector<QString> fields_;
    PictState pict_;
    QString nextName_;
    int nextWidth_ = 0, nextHeight_ = 0;

    // lists
    std::map<int, std::vector<LevelDef>> listDefs_;   // \listid -> levels (at most 9)
    std::vector<LevelDef> curLevels_;
    LevelDef curLevel_;
    QString levelText_;
    int curListId_ = 0;
    struct Override { int listId = 0; bool own = false; };   // own: restarts or changes levels
    std::map<int, Override> overrides_;               // \ls -> its list
    int curOverrideLs_ = -1, curOverrideId_ = 0;
    bool curOverrideOwn_ = false;
    // Paragraphs of one list share one Document::lists entry: by \listid, or by
    // \ls for an override of its own.
    std::map<int, int> listIdToDoc_, lsToDoc_;
    int defaultList_ = -1;
    struct PnDef {
        NumberFormat format = NumberFormat::Bullet;
        QString before, after;
        int start = 1;
        int level = 0;          // \pnlvlN, 0 = body level
        bool cont = false;      // \pnlvlcont: no number of its own
        bool operator==(const PnDef&) const = default;
    };
    std::vector<PnDef> pnDefs_;
    // A state saved inside a numbering group can still name a definition that was
    // dropped as a repeat when the group ended: such an index names none.
    bool hasPn(const ParaState& p) const { return p.pn >= 0 && p.pn < int(pnDefs_.size()); }
    std::unordered_map<QString, int> pnIndex_;
    // The definition and list of the latest old-style numbered paragraph, so the next one can go
    // on counting. A paragraph with no list at all sets both back to -1.
    int lastPn_ = -1, lastPnList_ = -1;
    QString pnText_;

    // tables
    std::vector<OpenTable> open_;                     // open_[d-1] is the table at depth d
    std::vector<Table> tables_;
    // Right edges read before any table of that depth is open. endParagraph() passes them to the
    // first table it opens.
    std::vector<int> pendingCellx_;
    // Paragraph state at the end of the outermost group, saved by closeGroup() because unwinding
    // the stack would lose it. It formats a last paragraph that no \par ended.
    ParaState rootPara_;                   // \cellx before the table's first cell
};

// Fails only when the input does not start with the RTF header, after an optional UTF-8 byte order
// mark and blanks. Damage further on is read as well as it can be and still gives a document.
bool Parser::run(Document& out, QString& error) {
    qsizetype i = 0;
    if (data_.size() >= 3 && uchar(data_[0]) == 0xEF && uchar(data_[1]) == 0xBB && uchar(data_[2]) == 0xBF) i = 3;
    while (i < data_.size() && (data_[i] == ' ' || data_[i] == '\r' || data_[i] == '\n' || data_[i] == '\t')) ++i;
    if (data_.size() - i < 5 || QByteArrayView(data_.data() + i, 5) != QByteArrayView("{\\rtf")) {
        error = QStringLiteral("not RTF data");
        return false;
    }
    // Starts at the brace itself, so the document's own group goes onto the stack like every other
    // group.
    pos_ = i;
    st_.cp = docCp_;
    parse();
    // What is still open at the end is closed, as if the braces were there.
    while (!stack_.empty()) closeGroup();
    flushPending();
    // Comes before the footnotes: an unfinished cell ends at the current paragraph count, and
    // would reach into them if they were added first.
    closeTablesDeeperThan(0);
    if (!footnotes_.empty()) appendFootnotes();
    // Replaces the whole document, so the title, the other info fields and the tables have to be
    // set after it.
    out = b_.finish(paragraphFormat(rootPara_));
    out.title = title_;
    out.author = author_;
    out.subject = subject_;
    out.keywords = keywords_;
    // Tables were stored as they closed, inner ones first. Sorting by first paragraph and then
    // depth puts an outer table ahead of a nested one that starts at the same paragraph.
    std::sort(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) {
        return a.firstParagraph() != b.firstParagraph() ? a.firstParagraph() < b.firstParagraph() : a.depth < b.depth;
    });
    out.tables = std::move(tables_);
    return true;
}

inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Runs until the input ends, the document's group closes, or, for a footnote, the stack gets
// shallower than stopDepth_. Each branch moves pos_ on before it acts, because controlWord() may
// move it further.
void Parser::parse() {
    const char* d = data_.data();
    const qsizetype n = data_.size();
    while (pos_ < n) {
        char c = d[pos_];
        switch (c) {
        case '{':
            ++pos_;
            openGroup();
            break;
        case '}':
            ++pos_;
            // Groups past the depth limit were counted, not pushed, so their closing braces must
            // only count down. With two such groups open, the next two closing braces take
            // overflow_ from 2 to 0 and the third closes a real group.
            if (overflow_ > 0) { --overflow_; break; }
            if (stack_.empty()) {
                // The document's own group is closed: the rest is not RTF.
                pos_ = n;
                break;
            }
            closeGroup();
            // Never true in the body, where stopDepth_ is 0. In a footnote it is 1, so closing the
            // footnote's own group ends the loop before any body text after it is read again.
            if (stack_.size() < stopDepth_) return;
            break;
        case '\r':
        // Line breaks in the source only wrap the file; they are not text and do not count as
        // fallback units.
        case '\n':
            ++pos_;
            break;
        case '\\': {
            ++pos_;
            if (pos_ >= n) break;
            char c2 = d[pos_];
            if (isLetter(c2)) {
                qsizetype s = pos_;
                while (pos_ < n && isLetter(d[pos_])) ++pos_;
                // The cut is longer than any known keyword, so an overlong name still ends up
                // Unknown.
                size_t len = size_t(std::min<qsizetype>(pos_ - s, 40));
                bool hasParam = false;
                bool neg = false;
                long long v = 0;
                // The minus is a sign only when a digit follows; otherwise it is left in place and
                // read as text.
                if (pos_ < n && d[pos_] == '-' && pos_ + 1 < n && d[pos_ + 1] >= '0' && d[pos_ + 1] <= '9') {
                    neg = true;
                    ++pos_;
                }
                int digits = 0;
                while (pos_ < n && d[pos_] >= '0' && d[pos_] <= '9') {
                    // Digits past the twelfth are passed over without being added, which keeps v
                    // far from overflow. Thirteen nines become 999999999999 and are then clamped
                    // to 2147483647.
                    if (digits < 12) v = v * 10 + (d[pos_] - '0');
                    ++digits;
                    ++pos_;
                    hasParam = true;
                }
                // One space ends the control word and belongs to it. A second space is text.
                if (pos_ < n && d[pos_] == ' ') ++pos_;
                if (neg) v = -v;
                // The range is symmetric, so the parameter can be negated later without overflow.
                v = std::clamp<long long>(v, -2147483647LL, 2147483647LL);
                controlWord(d + s, len, hasParam, int(v));
            } else if (c2 == '\'') {
                ++pos_;
                int h1 = pos_ < n ? hexValue(d[pos_]) : -1;
                int h2 = pos_ + 1 < n ? hexValue(d[pos_ + 1]) : -1;
                if (h1 < 0 || h2 < 0) {
                    // Not a hex pair: the escape stands for nothing. Its two
                    // characters go with it unless they are RTF's own.
                    for (int k = 0; k < 2 && pos_ < n && d[pos_] != '\\' && d[pos_] != '{' && d[pos_] != '}'; ++k) ++pos_;
                    if (skipUnits_ > 0) --skipUnits_;
                    break;
                }
                pos_ += 2;
                if (ansiFormOfUpr()) break;
                // Each \'hh is one fallback unit, even when it is half of a double-byte character.
                if (skipUnits_ > 0) { --skipUnits_; break; }
                emitByte(uint8_t(h1 * 16 + h2));
            } else {
                ++pos_;
                controlSymbol(c2);
            }
            break;
        }
        default: {
            if (st_.dest == Dest::Pict) {
                // Hex digits of the picture, the hot loop for large images.
                while (pos_ < n) {
                    char h = d[pos_];
                    int v = hexValue(h);
                    if (v < 0) {
                        // Back to the main loop, which handles groups and control words inside the
                        // picture. Other bytes that are not hex digits, mostly line breaks, are
                        // passed over.
                        if (h == '\\' || h == '{' || h == '}') break;
                        ++pos_;
                        continue;
                    }
                    ++pos_;
                    // Two digits make a byte: 4 waits in nibble, then F gives 4 * 16 + 15 = 79.
                    if (pict_.nibble < 0) pict_.nibble = v;
                    else { pict_.data.append(char(pict_.nibble * 16 + v)); pict_.nibble = -1; }
                }
                break;
            }
            if (uchar(c) < 0x20 && c != '\t') { ++pos_; break; }
            if (ansiFormOfUpr()) { ++pos_; break; }
            if (skipUnits_ > 0) { --skipUnits_; ++pos_; break; }
            // After a lead byte even an ASCII byte goes to emitByte(), because the second byte of
            // a double-byte character may lie in the ASCII range.
            if (uchar(c) >= 0x80 || pendingLead_ >= 0) {
                ++pos_;
                emitByte(uint8_t(c));
                break;
            }
            // A run of plain ASCII text.
            qsizetype s = pos_;
            // Nothing in such a stretch can change the group state, so it can be handed on in one
            // piece. A tab is the one control character allowed in it.
            while (pos_ < n) {
                char t = d[pos_];
                if (t == '\\' || t == '{' || t == '}' || uchar(t) < 0x20 || uchar(t) >= 0x80) {
                    if (t != '\t') break;
                }
                ++pos_;
            }
            emitText(d + s, pos_ - s);
            break;
        }
        }
    }
}

void Parser::openGroup() {
    skipUnits_ = 0;
    flushPending();
    // Past the limit only the count grows. Text in those groups is read in the state of the
    // deepest group that was kept.
    if (int(stack_.size()) >= RtfReader::kMaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(st_);
    st_.upr = st_.upr == 1 ? 2 : 0;
    groupStart_ = true;
    starred_ = false;
}

// Restores the outer state first and then finishes what the closed group collected, so the finish
// methods see st_ as the surroundings. Pending halves are flushed before that, while characters
// still go to the inner destination. The stack must not be empty.
void Parser::closeGroup() {
    skipUnits_ = 0;
    flushPending();
    if (stack_.size() == 1) rootPara_ = st_.para;   // the document's group: its last paragraph
    State closing = std::move(st_);
    st_ = std::move(stack_.back());
    stack_.pop_back();
    formatDirty_ = true;
    // A destination ends when its group closes into a group of another kind.
    const bool leaving = st_.dest != closing.dest;
    switch (closing.dest) {
    case Dest::FontTable:
        // Covers an entry without its final semicolon. After a semicolon fontNum_ is already -1
        // and nothing happens.
        if (fontNum_ >= 0) finishFontEntry();
        if (leaving) setFont(st_.rtfFont < 0 ? deff_ : st_.rtfFont);   // fonts named by \deff are known now
        break;
    case Dest::ColorTable:
        // A last colour without its semicolon still counts.
        if (leaving && colourSet_) {
            colours_.push_back(qRgb(red_, green_, blue_));
            colourSet_ = false;
        }
        break;
    case Dest::Pict:
        if (leaving) finishPict();
        break;
    case Dest::ListLevel:
        if (leaving) finishLevel();
        break;
    case Dest::List:
        if (leaving) finishList();
        break;
    case Dest::ListOverride:
        if (leaving) {
            // An override that never gave its \ls number cannot be referred to and is dropped.
            if (curOverrideLs_ >= 0) overrides_[curOverrideLs_] = Override{curOverrideId_, curOverrideOwn_};
            curOverrideLs_ = -1;
            curOverrideId_ = 0;
            curOverrideOwn_ = false;
        }
        break;
    case Dest::NeXTGraphic:
        if (leaving) {
            // Must run before dropText is set, since it adds no attachment while that flag is on.
            finishNeXTGraphic();
            st_.dropText = true;    // the marker character that follows
        }
        break;
    case Dest::PnTxtB:
    case Dest::PnTxtA:
        if (leaving && closing.para.pn >= 0 && closing.para.pn < int(pnDefs_.size())) {
            auto& pd = pnDefs_[size_t(closing.para.pn)];
            (closing.dest == Dest::PnTxtB ? pd.before : pd.after) = pnText_;
            pnText_.clear();
        }
        break;
    case Dest::PnText:
        // \pn belongs to the paragraph: it outlives its group
        if (leaving) {
            int pn = closing.para.pn;
            // the same numbering written before every paragraph is kept once
            if (pn >= 0 && pn == int(pnDefs_.size()) - 1) {
                const PnDef& d = pnDefs_.back();
                // The zero character between the two texts keeps "a" and "b" apart from "ab" and
                // nothing.
                const QString key = QString::number(int(d.format)) + u',' + QString::number(d.start) + u',' +
                                    QString::number(d.level) + u',' + QChar(d.cont ? u'c' : u'n') + d.before + QChar(0) + d.after;
                auto [it, inserted] = pnIndex_.try_emplace(key, pn);
                if (!inserted) {
                    // Only the newest definition can be removed without shifting the indexes of
                    // the others. With the same \pn before a hundred paragraphs, one definition
                    // remains and all of them name it.
                    pnDefs_.pop_back();
                    pn = it->second;
                }
            }
            st_.para.pn = pn;
        }
        break;
    default:
        break;
    }
    // The group that opened the field is the one whose closing changes st_.field. Its text is
    // removed only as the last entry, so indexes of outer fields stay right.
    if (closing.field >= 0 && st_.field != closing.field && closing.field == int(fields_.size()) - 1) fields_.pop_back();
}

// A number missing from the font table gives no document font and the document's code page.
// formatDirty_ is left to the callers.
void Parser::setFont(int rtfFont) {
    st_.rtfFont = rtfFont;
    auto it = fonts_.find(rtfFont);
    st_.cf.font = it != fonts_.end() ? it->second.docFont : -1;
    refreshCodePage();
}

// Works out how bytes are to be read in the current font. It starts from the document's code page,
// so an unknown font or an unknown charset falls back to that.
void Parser::refreshCodePage() {
    st_.symbol = false;
    st_.symbolMap = 0;
    st_.cp = docCp_;
    auto it = fonts_.find(st_.rtfFont);
    if (it == fonts_.end()) return;
    st_.symbolMap = it->second.symbolMap;
    // Bytes of a symbol font are codes of glyphs, so no code page is looked up for them.
    if (it->second.charset == 2) { st_.symbol = true; return; }
    int cp = it->second.cpg > 0 ? it->second.cpg : CodePage::numberForCharset(it->second.charset);
    if (cp > 0) st_.cp = &CodePage::forNumber(cp);
}

// Compares first, so formatting that was changed and changed back gives the builder nothing to do.
void Parser::syncFormat() {
    formatDirty_ = false;
    if (!(b_.charFormat() == st_.cf)) b_.setCharFormat(st_.cf);
}

// Puts U+FFFD where half a character got no partner. Both halves are cleared before emitChar() is
// called, because emitChar() calls back here while a high surrogate is pending.
void Parser::flushPending() {
    if (pendingLead_ < 0 && pendingHigh_ == 0) return;
    pendingLead_ = -1;
    pendingHigh_ = 0;
    emitChar(0xFFFD);
}

void Parser::emitUnicode(int v) {
    if (v >= 0xD800 && v <= 0xDBFF) {
        flushPending();
        pendingHigh_ = char16_t(v);
    } else if (v >= 0xDC00 && v <= 0xDFFF) {
        // A low half with nothing before it stands for no character.
        if (pendingHigh_ == 0) { flushPending(); emitChar(0xFFFD); return; }
        const char16_t high = pendingHigh_;
        // Cleared before the high half is written, or emitChar() would take it for an unmatched
        // one and put U+FFFD in its place.
        pendingHigh_ = 0;
        emitChar(high);
        emitChar(char16_t(v));
    } else if (v >= 0x10000 && v <= 0x10FFFF) {
        emitChar(char16_t(0xD800 + ((v - 0x10000) >> 10)));
        emitChar(char16_t(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else {
        emitChar(v >= 0 && v < 0x10000 ? char16_t(v) : char16_t(0xFFFD));
    }
}

// For plain ASCII only. Document text is appended in one piece; other destinations get it unit by
// unit through emitChar(), which knows their buffers.
void Parser::emitText(const char* s, qsizetype n) {
    if (pendingHigh_) flushPending();
    if (st_.dest == Dest::Text) {
        if (st_.dropText) return;
        if (spaceAfterMark_) {
            spaceAfterMark_ = false;
            // Calls itself once at most: the flag is already off and the text passed is a space.
            if (n > 0 && s[0] != ' ' && s[0] != '\t') emitText(" ", 1);
        }
        if (formatDirty_) syncFormat();
        b_.appendLatin1(s, n);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) emitChar(char16_t(uchar(s[i])));
}

// Decodes one byte in the current code page. A lead byte is held in pendingLead_ and gives a
// character only when the next byte arrives.
void Parser::emitByte(uint8_t byte) {
    if (pendingLead_ >= 0) {
        uint8_t lead = uint8_t(pendingLead_);
        pendingLead_ = -1;
        const char16_t c = st_.cp->pair(lead, byte);
        // A pair that makes no character never swallows an ASCII byte or one that
        // cannot be a trail byte at all: that byte is read on its own.
        if (c != 0xFFFD || (byte >= 0x80 && st_.cp->isTrailByte(byte))) {
            emitChar(c);
            return;
        }
        // The lead byte alone becomes U+FFFD and the current byte goes on below, where it may be
        // an ordinary character or a new lead byte.
        emitChar(0xFFFD);
    }
    // Moves the byte into the private-use range: 0x6C becomes U+F06C, which emitChar() turns into
    // U+25CF when the font is Wingdings.
    if (st_.symbol) {
        emitChar(byte < 0x20 ? char16_t(byte) : char16_t(0xF000 + byte));
        return;
    }
    // In \leveltext the bytes are a length and level numbers as well as text, so none is held back
    // there to form a pair.
    if (st_.cp->isLeadByte(byte) && st_.dest != Dest::LevelText) {
        pendingLead_ = byte;
        return;
    }
    emitChar(byte < 0x80 ? char16_t(byte) : st_.cp->single(byte));
}

// Where decoded characters get sorted by destination. Destinations without a case, such as Skip,
// Info or ListTable, lose their text here.
void Parser::emitChar(char16_t c) {
    if (pendingHigh_ && (c < 0xDC00 || c > 0xDFFF)) flushPending();
    if (st_.symbolMap && c >= 0xF020 && c <= 0xF0FF) {
        if (char16_t m = symbolFontChar(st_.symbolMap, c)) c = m;
    }
    switch (st_.dest) {
    case Dest::Text:
        if (st_.dropText) return;
        // Only attachments put U+FFFC into the text, only \par ends a paragraph,
        // and control characters have no place in it.
        if ((c < 0x20 && c != u'\t') || c == 0xFFFC) return;
        // A paragraph separator inside the text is kept as a line break, as only the builder's
        // endParagraph() may end a paragraph.
        if (c == 0x2029) c = 0x2028;
        if (spaceAfterMark_) {
            spaceAfterMark_ = false;
            if (c != u' ' && c != u'\t') emitText(" ", 1);
        }
        if (st_.dbchFont >= 0 && st_.dbchFont != st_.cf.font && isCjk(c)) {
            // double-byte text in the font \dbch\af named for it
            CharFormat f = st_.cf;
            f.font = st_.dbchFont;
            if (!(b_.charFormat() == f)) b_.setCharFormat(f);
            // The builder now holds the borrowed font, so the next ordinary character has to set
            // st_.cf again.
            formatDirty_ = true;
            b_.append(QChar(c));
            return;
        }
        if (formatDirty_) syncFormat();
        b_.append(QChar(c));
        return;
    case Dest::FontTable:
        if (c == u';') finishFontEntry();
        else fontName_.append(QChar(c));
        return;
    case Dest::ColorTable:
        // Semicolons end entries, including an empty one. The usual empty first entry therefore
        // takes index 0 and keeps the later ones at their right numbers.
        if (c == u';') {
            colours_.push_back(colourSet_ ? qRgb(red_, green_, blue_) : QRgb(0));
            colourSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    case Dest::Title: infoField_->append(QChar(c)); return;
    case Dest::LevelText: levelText_.append(QChar(c)); return;
    case Dest::FieldInst:
        // The length limit bounds the memory a broken field can take; further characters are
        // dropped.
        if (st_.field >= 0 && st_.field < int(fields_.size()) && fields_[size_t(st_.field)].size() < 4096)
            fields_[size_t(st_.field)].append(QChar(c));
        return;
    case Dest::NeXTGraphic:
        if (nextName_.size() < 1024) nextName_.append(QChar(c));
        return;
    case Dest::PnTxtB:
    case Dest::PnTxtA: pnText_.append(QChar(c)); return;
    default: return;
    }
}

// Text in a \upr group outside its \*\ud part is the ANSI form, which the Unicode
// form repeats: it is dropped, and a group of it skipped whole.
bool Parser::ansiFormOfUpr() {
    if (st_.upr == 1) return true;
    if (st_.upr == 2 && groupStart_) {
        st_.dest = Dest::Skip;
        st_.upr = 0;
        groupStart_ = false;
        return true;
    }
    return false;
}

// \* is left out of every check here, because it belongs to the control word after it: it neither
// uses up a fallback unit nor breaks a pending pair.
void Parser::controlSymbol(char c) {
    if (c != '*' && ansiFormOfUpr()) return;
    if (skipUnits_ > 0 && c != '*') { --skipUnits_; return; }
    if (c != '*') flushPending();
    switch (c) {
    case '*':
        starred_ = true;
        return;
    case '\\': case '{': case '}':
        emitChar(char16_t(c));
        return;
    case '~': emitChar(0x00A0); return;
    case '_': emitChar(0x2011); return;
    case '-': emitChar(0x00AD); return;
    // A backslash at the end of a line means the same as \par.
    case '\r': case '\n':
        if (st_.dest == Dest::Text) endParagraph(0);
        return;
    case '\t': emitChar(u'\t'); return;
    default: return;   // \: \| and unknown symbols
    }
}

// Extends the paragraph's tab set by one node. The first \tx720 \tx1440 makes node 0 with parent
// -1 and node 1 with parent 0; the same pair after the next \pard finds both again and ends at
// node 1.
void Parser::addTab(int pos) {
    const int parent = st_.para.tabs;
    const int count = parent >= 0 ? tabNodes_[size_t(parent)].count + 1 : 1;
    // Stops past the 256th are ignored, which also bounds the walk in tabSet().
    if (count > 256) return;
    const TabStop stop{pos, st_.para.nextTabKind};
    st_.para.nextTabKind = TabStop::Left;
    // The same tab row is written before most paragraphs: it is stored once.
    const uint64_t key = (uint64_t(uint32_t(parent + 1)) << 32) | (uint64_t(uint32_t(pos)) << 2) | stop.kind;
    auto [it, inserted] = tabNodeIndex_.try_emplace(key, int(tabNodes_.size()));
    if (inserted) tabNodes_.push_back({parent, count, stop});
    st_.para.tabs = it->second;
}

// Follows the parents from the last stop to the first and then turns the order round. The
// reference holds only until another node is asked for.
const std::vector<TabStop>& Parser::tabSet(int node) {
    if (node != cachedTabNode_) {
        cachedTabNode_ = node;
        cachedTabs_.clear();
        for (int k = node; k >= 0; k = tabNodes_[size_t(k)].parent) cachedTabs_.push_back(tabNodes_[size_t(k)].stop);
        std::reverse(cachedTabs_.begin(), cachedTabs_.end());
    }
    return cachedTabs_;
}

// Gives the index in Document::lists, adding the list on first use, or -1 for none. \ls comes
// before old-style \pn numbering when a paragraph has both.
int Parser::listFor(const ParaState& p) {
    if (p.ls >= 0) {
        auto ov = overrides_.find(p.ls);
        // \ls0 is a list only where the override table names it
        if (ov != overrides_.end() || p.ls > 0) {
            // Without an override entry the \ls number itself is tried as the list's id.
            const int listId = ov != overrides_.end() ? ov->second.listId : p.ls;
            const bool own = ov != overrides_.end() && ov->second.own;
            // Decides which paragraphs count together. If \ls1 and \ls2 both name list 7, they
            // share one entry; if \ls2 is marked as its own, it gets a separate list with the same
            // levels.
            auto& known = own ? lsToDoc_ : listIdToDoc_;
            const int key = own ? p.ls : listId;
            auto it = known.find(key);
            if (it != known.end()) return it->second;
            auto def = listDefs_.find(listId);
            int index;
            if (def == listDefs_.end() || def->second.empty()) {
                // a list nobody defined: one plain bullet list for all of them
                if (defaultList_ < 0) {
                    List list;
                    list.levels.push_back(ListLevel());
                    defaultList_ = b_.addList(list);
                }
                index = defaultList_;
            } else {
                List list;
                for (const LevelDef& l : def->second) list.levels.push_back(l.level);
                index = b_.addList(list);
            }
            known.emplace(key, index);
            return index;
        }
    }
    if (hasPn(p)) {
        const PnDef& c = pnDefs_[size_t(p.pn)];
        // Body level 0 and \pnlvl1 both use the first level, \pnlvl3 gives index 2, and 8 is the
        // highest.
        const int lv = std::clamp(c.level > 0 ? c.level - 1 : 0, 0, 8);
        ListLevel level;
        level.format = c.format;
        if (c.format == NumberFormat::Bullet) level.bullet = c.before.isEmpty() ? QStringLiteral("\u2022") : c.before;
        else { level.suffix = c.after; }
        level.start = c.start;
        if (lastPn_ >= 0 && lastPnList_ >= 0) {
            // the paragraph goes on the list of the paragraph before when its level agrees with it
            List& list = b_.document().lists[size_t(lastPnList_)];
            // The first paragraph at a deeper level adds that level to the running list. Going
            // from one level to lv 2 makes three, and the one in between keeps its defaults.
            if (lv >= int(list.levels.size())) {
                list.levels.resize(size_t(lv) + 1);
                list.levels[size_t(lv)] = level;
            }
            const ListLevel& have = list.levels[size_t(lv)];
            // The start number is not compared, so a repeated \pn with another \pnstart goes on
            // with the same list.
            if (have.format == level.format && have.bullet == level.bullet && have.suffix == level.suffix) {
                lastPn_ = p.pn;
                return lastPnList_;
            }
        }
        List list;
        list.levels.resize(size_t(lv) + 1);
        list.levels[size_t(lv)] = level;
        lastPn_ = p.pn;
        lastPnList_ = b_.addList(list);
        return lastPnList_;
    }
    return -1;
}

// Not a pure conversion: it may add a list and it updates the running old-style list. Call it once
// for each paragraph, in document order.
ParagraphFormat Parser::paragraphFormat(const ParaState& p) {
    ParagraphFormat f;
    f.align = p.align;
    f.lineSpacing = p.lineSpacing;
    // A multiple makes sense only with a positive spacing, so \slmult alone changes nothing.
    f.lineMultiple = p.lineMultiple && p.lineSpacing > 0;
    f.spaceBefore = p.spaceBefore;
    f.spaceAfter = p.spaceAfter;
    f.leftIndent = p.leftIndent;
    f.rightIndent = p.rightIndent;
    f.firstIndent = p.firstIndent;
    if (p.tabs >= 0) f.tabs = tabSet(p.tabs);
    // A \pnlvlcont paragraph without \ls gets no list, but it leaves the running one alone, so the
    // paragraph after it goes on counting.
    const bool numbered = !hasPn(p) || !pnDefs_[size_t(p.pn)].cont || p.ls >= 0;
    f.list = numbered ? listFor(p) : -1;
    if (f.list < 0 && numbered) { lastPn_ = -1; lastPnList_ = -1; }
    if (f.list >= 0) {
        // Old-style numbering takes its level from the definition, lists named by \ls take it from
        // \ilvl.
        const bool old = f.list == lastPnList_ && p.ls < 0 && hasPn(p);
        f.listLevel = old ? std::clamp(pnDefs_[size_t(p.pn)].level - 1, 0, 8) : std::clamp(p.ilvl, 0, 8);
    }
    f.tableDepth = p.inTable ? std::clamp(p.itap, 1, 64) : 0;
    return f;
}

// Closes from the innermost table outwards. Unfinished cells and rows are kept if they hold
// something; a table without rows leaves no trace.
void Parser::closeTablesDeeperThan(int depth) {
    while (int(open_.size()) > depth) {
        OpenTable& t = open_.back();
        if (t.cellStart >= 0) {
            // A cell without \cell: end it where the text of the table ends.
            int end = b_.paragraphCount();
            // A cell without a complete paragraph is not stored.
            if (end > t.cellStart) t.row.cells.push_back({t.cellStart, end - t.cellStart, 0});
        }
        if (!t.row.cells.empty()) t.table.rows.push_back(std::move(t.row));
        if (!t.table.rows.empty()) tables_.push_back(std::move(t.table));
        open_.pop_back();
    }
}

// Ends the current paragraph, first bringing the open tables to the depth it belongs to. The order
// matters: the paragraph's index is read before the builder ends it, because new cells start at
// it.
void Parser::endParagraph(int cellKind) {
    if (st_.dest != Dest::Text || st_.dropText) return;
    spaceAfterMark_ = false;
    ParaState& p = st_.para;
    // \cell and \nestcell put the paragraph into a table even without \intbl.
    if (cellKind == 1 && !p.inTable) { p.inTable = true; p.itap = 1; }
    if (cellKind == 2 && (!p.inTable || p.itap < 2)) { p.inTable = true; p.itap = std::max(p.itap, 2); }
    int depth = p.inTable ? std::clamp(p.itap, 1, 64) : 0;
    // A paragraph opens at most two tables at once (a cell that starts with a
    // table); deeper ones open with the paragraphs that follow. Without this,
    // a few bytes could make dozens of tables.
    depth = std::min(depth, int(open_.size()) + 2);
    closeTablesDeeperThan(depth);
    while (int(open_.size()) < depth) {
        open_.emplace_back();
        open_.back().table.depth = int(open_.size());
        // The outermost of the tables opened now gets the waiting edges. The list is then empty,
        // so a second table opened in the same turn gets none.
        open_.back().cellx = pendingCellx_;
        pendingCellx_.clear();
    }
    int para = b_.paragraphCount();
    // The paragraph starts a cell in each open table that has none, not just in the deepest: a
    // cell that begins with a nested table starts at that table's first paragraph.
    for (OpenTable& t : open_)
        if (t.cellStart < 0) t.cellStart = para;
    if (formatDirty_) syncFormat();
    ParagraphFormat f = paragraphFormat(p);
    // Replaces the depth from paragraphFormat(), which does not know the limit applied above.
    f.tableDepth = depth;
    b_.endParagraph(f);
    if (cellKind != 0 && depth > 0) {
        OpenTable& t = open_[size_t(depth) - 1];
        // The paragraph just ended counts too: a cell from paragraph 4 to 6 holds 6 + 1 - 4 = 3.
        // After \par the cell stays open.
        t.row.cells.push_back({t.cellStart, para + 1 - t.cellStart, 0});
        t.cellStart = -1;
    }
}

// Finishes the current row of the table at the depth concerned: 1 for \row, at least 2 for
// \nestrow. Without a table open at that depth it does nothing.
void Parser::endRow(bool nested) {
    if (st_.dest != Dest::Text) return;
    int depth = nested ? std::max(2, st_.para.itap) : 1;
    if (!nested && int(open_.size()) > 1) closeTablesDeeperThan(1);
    if (int(open_.size()) < depth) return;
    closeTablesDeeperThan(depth);
    OpenTable& t = open_[size_t(depth) - 1];
    // Paragraphs after the last \cell still become a cell of this row.
    if (t.cellStart >= 0) {
        int end = b_.paragraphCount();
        if (end > t.cellStart) t.row.cells.push_back({t.cellStart, end - t.cellStart, 0});
        t.cellStart = -1;
    }
    // Cells beyond the given edges keep a right edge of 0, and surplus edges are ignored.
    for (size_t i = 0; i < t.row.cells.size() && i < t.cellx.size(); ++i) t.row.cells[i].right = t.cellx[i];
    if (!t.row.cells.empty()) t.table.rows.push_back(std::move(t.row));
    t.row = TableRow();
}

// Reached from the semicolon, from the next \f and from the end of a group; whichever comes first
// stores the entry. Its fields are always reset for the next one.
void Parser::finishFontEntry() {
    QString name = fontName_.trimmed();
    if (fontNum_ >= 0) {
        FontDef def = fontEntry_;
        def.docFont = name.isEmpty() ? -1 : b_.fontIndex(name);
        if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) def.symbolMap = 1;
        else if (name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive)) def.symbolMap = 2;
        fonts_[fontNum_] = def;
    }
    fontName_.clear();
    fontNum_ = -1;
    fontEntry_ = FontDef();
}

// Turns the raw values of one \listlevel into a ListLevel. It waits for the end of the group
// because number format, text and font may come in any order.
void Parser::finishLevel() {
    LevelDef& l = curLevel_;
    switch (l.nfc) {
    case 0: l.level.format = NumberFormat::Decimal; break;
    case 1: l.level.format = NumberFormat::UpperRoman; break;
    case 2: l.level.format = NumberFormat::LowerRoman; break;
    case 3: l.level.format = NumberFormat::UpperAlpha; break;
    case 4: l.level.format = NumberFormat::LowerAlpha; break;
    case 255: l.level.format = NumberFormat::None; break;
    case 23: default: l.level.format = NumberFormat::Bullet; break;
    }
    // \leveltext: a length, then the text with the level numbers as units 0..8.
    QString t = levelText_.isEmpty() ? QString() : levelText_.mid(1);
    if (!levelText_.isEmpty()) t.truncate(std::max(0, int(levelText_.at(0).unicode())));
    if (l.level.format == NumberFormat::Bullet) {
        QString bullet;
        for (QChar ch : t)
            if (ch.unicode() >= 0x20) bullet.append(ch);
        if (!bullet.isEmpty()) l.level.bullet = bullet;
    } else if (l.level.format != NumberFormat::None) {
        int last = -1;
        // Units below 10 stand for level numbers. Only the text after the last of them is kept as
        // the suffix.
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i).unicode() < 10) last = i;
        if (last >= 0) l.level.suffix = t.mid(last + 1);
    }
    if (l.level.format == NumberFormat::Bullet && l.font >= 0) {
        // a bullet drawn by a symbol font is the character it shows
        auto f = fonts_.find(l.font);
        if (f != fonts_.end() && f->second.symbolMap) {
            for (QChar& ch : l.level.bullet)
                if (char16_t m = symbolFontChar(f->second.symbolMap, ch.unicode())) ch = QChar(m);
        }
    }
    // a list has nine levels; more only cost memory
    if (curLevels_.size() < 9) curLevels_.push_back(l);
    curLevel_ = LevelDef();
    levelText_.clear();
}

// Reads each noted footnote again from its place in the input, with the same parse() as the body.
// footnoteNumber_ is above 0 meanwhile, so no new entries join the list being walked.
void Parser::appendFootnotes() {
    for (size_t k = 0; k < footnotes_.size(); ++k) {
        // The paragraph before ends: the body's last one, or the footnote before
        // when it did not end with a paragraph mark of its own.
        const QString& text = b_.document().text;
        if (k == 0 || (!text.isEmpty() && text.back() != u'\n')) {
            ParagraphFormat f = paragraphFormat(rootPara_);
            // The tables are closed by now, even if the paragraph's state still says it is in one.
            f.tableDepth = 0;
            b_.endParagraph(f);
        }
        // A footnote starts from default formatting, not from that of the sentence it hangs on.
        st_ = State();
        st_.cp = docCp_;
        st_.uc = footnotes_[k].uc;
        setFont(deff_);
        formatDirty_ = true;
        rootPara_ = ParaState();
        footnoteNumber_ = int(k) + 1;
        overflow_ = 0;
        skipUnits_ = 0;
        // The \footnote word is already behind pos_, so its opening brace is never read. This
        // entry gives the closing brace something to pop.
        stack_.push_back(st_);          // stands for the footnote's own group
        stopDepth_ = 1;
        pos_ = footnotes_[k].start;
        groupStart_ = false;
        parse();
        while (!stack_.empty()) closeGroup();
        flushPending();
        closeTablesDeeperThan(0);
        stopDepth_ = 0;
    }
}

// A list with neither id nor levels is dropped. A later list with the same id replaces the earlier
// one.
void Parser::finishList() {
    if (curListId_ != 0 || !curLevels_.empty()) listDefs_[curListId_] = curLevels_;
    curLevels_.clear();
    curListId_ = 0;
}

// Gives the target of a HYPERLINK instruction, or an empty string for any other field. HYPERLINK
// "page.html" \l "top" gives page.html#top.
QString Parser::fieldLink(const QString& inst) {
    QString s = inst.trimmed();
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return {};
    s = s.mid(9).trimmed();
    QString url, anchor;
    while (!s.isEmpty()) {
        QString word;
        if (s.startsWith(u'"')) {
            int end = s.indexOf(u'"', 1);
            // Without a closing quote the rest of the text is the word, since a length of -1 means
            // up to the end.
            word = s.mid(1, end < 0 ? -1 : end - 1);
            s = end < 0 ? QString() : s.mid(end + 1).trimmed();
        } else {
            int end = s.indexOf(u' ');
            word = s.left(end);
            s = end < 0 ? QString() : s.mid(end + 1).trimmed();
        }
        if (word == QLatin1String("\\l")) {
            if (!s.isEmpty()) {
                int end = s.startsWith(u'"') ? s.indexOf(u'"', 1) : s.indexOf(u' ');
                anchor = s.startsWith(u'"') ? s.mid(1, end < 0 ? -1 : end - 1) : s.left(end);
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            }
        } else if (word.startsWith(u'\\')) {
            // other switches (\o "tip", \t "target") carry one argument
            if (word.size() == 2 && QStringLiteral("otm").contains(word.at(1)) && !s.isEmpty()) {
                int end = s.startsWith(u'"') ? s.indexOf(u'"', 1) : s.indexOf(u' ');
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            }
        } else if (url.isEmpty()) {
            url = word;
        }
    }
    // An anchor without an address gives a link of just "#" and the name.
    if (!anchor.isEmpty()) url += u'#' + anchor;
    return url;
}

void Parser::finishPict() {
    PictState& p = pict_;
    if (!p.data.isEmpty()) {
        Attachment a;
        a.data = std::move(p.data);
        a.format = p.format.isEmpty() ? ImageFormatOf(a.data) : p.format;
        const double sx = p.scalex > 0 ? p.scalex / 100.0 : 1.0;
        const double sy = p.scaley > 0 ? p.scaley / 100.0 : 1.0;
        // Twips to points, then scaled: a goal width of 2880 at 50 percent is 144 * 0.5 = 72
        // points.
        if (p.goalw > 0 && p.goalh > 0) {
            a.width = p.goalw / 20.0 * sx;
            a.height = p.goalh / 20.0 * sy;
        } else {
            QSize px = ImagePixelSize(a.data);
            // Without a goal size the pixels count as 96 to the inch, so 96 pixels are 72 points.
            if (px.isValid() && !px.isEmpty()) {
                a.width = px.width() * 0.75 * sx;
                a.height = px.height() * 0.75 * sy;
            }
        }
        // st_ is the state around the \pict group now.
        if (st_.dest == Dest::Text && !st_.dropText) {
            // Compares with the builder directly, not through formatDirty_, so the attachment
            // takes the formatting of the text around it.
            if (!(b_.charFormat() == st_.cf)) b_.setCharFormat(st_.cf);
            b_.addAttachment(std::move(a));
        }
    }
    // Also drops a half-read byte and the format, which would otherwise leak into the next
    // picture.
    pict_ = PictState();
}

// Loads the named file through the loader. A file that is not found still gives an attachment with
// its name and no data, so its place in the text is kept.
void Parser::finishNeXTGraphic() {
    Attachment a;
    QString name = nextName_.trimmed();
    a.fileName = name;
    bool found = false;
    if (loader_ && !name.isEmpty()) a.data = loader_(name, found);
    if (!found) a.data.clear();
    a.format = ImageFormatOf(a.data);
    a.width = nextWidth_ / 20.0;
    a.height = nextHeight_ / 20.0;
    // Used when the size in the file is missing. One pixel counts as one point here, unlike in
    // finishPict().
    if ((a.width <= 0 || a.height <= 0) && a.isImage()) {
        QSize px = ImagePixelSize(a.data);
        if (px.isValid()) { a.width = px.width(); a.height = px.height(); }
    }
    nextName_.clear();
    nextWidth_ = nextHeight_ = 0;
    if (st_.dest == Dest::Text && !st_.dropText) {
        if (!(b_.charFormat() == st_.cf)) b_.setCharFormat(st_.cf);
        b_.addAttachment(std::move(a));
    }
}

void Parser::controlWord(const char* name, size_t len, bool hasParam, int param) {
    const bool first = groupStart_;
    const bool starred = starred_;
    groupStart_ = false;
    starred_ = false;
    auto it = keywords().find(std::string_view(name, len));
    const Kw kw = it == keywords().end() ? Kw::Unknown : it->second;

    if (skipUnits_ > 0 && kw != Kw::u) {
        // Control words of a \u fallback are skipped like characters.
        --skipUnits_;
        return;
    }
    if (st_.dest == Dest::Skip) return;
    if (kw != Kw::u) flushPending();

    // \upr{ansi}{\*\ud{unicode}}: only the Unicode form is read.
    if (first && st_.upr == 2) {
        if (kw != Kw::ud) { st_.dest = Dest::Skip; return; }
        st_.upr = 0;
        return;
    }

    // A starred group that this reader does not take is skipped whole.
    if (starred && first) {
        // These are the starred groups the switch below knows how to read. A new starred
        // destination has to be added here too, or it never reaches its case.
        switch (kw) {
        case Kw::listtable: case Kw::listoverridetable: case Kw::fldinst: case Kw::shppict: case Kw::pn:
        case Kw::nesttableprops: case Kw::title: case Kw::fldrslt: case Kw::footnote:
            break;
        default:
            st_.dest = Dest::Skip;
            return;
        }
    }

    const int p1 = hasParam ? param : 1;   // toggles: no parameter means on
    const Dest dest = st_.dest;
    switch (kw) {
    case Kw::Unknown: return;
    case Kw::rtf: return;
    case Kw::ansi: docCp_ = &CodePage::forNumber(1252); refreshCodePage(); return;
    case Kw::mac: docCp_ = &CodePage::forNumber(10000); refreshCodePage(); return;
    case Kw::pc: docCp_ = &CodePage::forNumber(437); refreshCodePage(); return;
    case Kw::pca: docCp_ = &CodePage::forNumber(850); refreshCodePage(); return;
    case Kw::ansicpg: if (hasParam && param > 0) { docCp_ = &CodePage::forNumber(param); refreshCodePage(); } return;
    // The font table usually comes later, so only the number is kept here. closeGroup() looks the
    // font up when the table ends.
    case Kw::deff: if (hasParam) { deff_ = param; if (st_.rtfFont < 0) st_.rtfFont = param; } return;
    case Kw::uc: st_.uc = std::clamp(param, 0, 16); return;
    case Kw::u: {
        if (!hasParam) return;
        if (pendingLead_ >= 0) { pendingLead_ = -1; emitChar(0xFFFD); }
        int v = param;
        // RTF writes codes above 32767 as negative numbers: -10179 becomes 55357, or 0xD83D.
        if (v < 0 && v >= -32768) v += 65536;
        emitUnicode(v);
        skipUnits_ = st_.uc;
        return;
    }

    // --- destinations
    case Kw::fonttbl:
        // Font names start in the document's code page, whatever font was in force before the
        // table; \fcharset changes it for its entry.
        st_.dest = Dest::FontTable;
        st_.cp = docCp_;
        st_.symbol = false;
        st_.symbolMap = 0;
        fontNum_ = -1;
        fontName_.clear();
        return;
    case Kw::colortbl: st_.dest = Dest::ColorTable; colours_.clear(); colourSet_ = false; red_ = green_ = blue_ = 0; return;
    case Kw::info:
        // \info is written in the document's code page, whatever font is in force
        st_.dest = Dest::Info;
        st_.cp = docCp_;
        st_.symbol = false;
        st_.symbolMap = 0;
        return;
    case Kw::title: case Kw::author: case Kw::subject: case Kw::keywords:
        // Outside \info only the starred form of \title is taken.
        if (dest == Dest::Info || (starred && kw == Kw::title)) {
            st_.dest = Dest::Title;
            infoField_ = kw == Kw::title ? &title_ : kw == Kw::author ? &author_ : kw == Kw::subject ? &subject_ : &keywords_;
            infoField_->clear();
        }
        return;
    case Kw::listtable: st_.dest = Dest::ListTable; return;
    case Kw::list:
        if (dest == Dest::ListTable) { st_.dest = Dest::List; curLevels_.clear(); curListId_ = 0; }
        return;
    case Kw::listlevel:
        if (dest == Dest::List) { st_.dest = Dest::ListLevel; curLevel_ = LevelDef(); levelText_.clear(); }
        else if (dest == Dest::ListOverride) st_.dest = Dest::Skip;
        return;
    case Kw::leveltext: if (dest == Dest::ListLevel) { st_.dest = Dest::LevelText; levelText_.clear(); } return;
    case Kw::levelnumbers: if (dest == Dest::ListLevel) st_.dest = Dest::Skip; return;
    case Kw::levelnfc: if (dest == Dest::ListLevel) curLevel_.nfc = param; return;
    case Kw::levelstartat: if (dest == Dest::ListLevel) curLevel_.level.start = param; return;
    case Kw::listid:
        if (dest == Dest::List) curListId_ = param;
        else if (dest == Dest::ListOverride) curOverrideId_ = param;
        return;
    // Shares the destination of the list table: both hold nothing but groups, and loose characters
    // in them are dropped.
    case Kw::listoverridetable: st_.dest = Dest::ListTable; return;
    case Kw::listoverride:
        st_.dest = Dest::ListOverride;
        curOverrideLs_ = -1;
        curOverrideId_ = 0;
        curOverrideOwn_ = false;
        return;
    case Kw::listoverridecount: if (dest == Dest::ListOverride && param > 0) curOverrideOwn_ = true; return;
    case Kw::lfolevel:
        if (dest == Dest::ListOverride) curOverrideOwn_ = true;
        st_.dest = Dest::Skip;
        return;
    case Kw::listtext: case Kw::pntext:
        // The list marker as text, for readers without lists: the list itself gives it.
        if (dest == Dest::Text) st_.dest = Dest::Skip;
        return;
    case Kw::pn:
        if (dest == Dest::Text) {
            st_.dest = Dest::PnText;
            // The definition is added before its words are read, so they can fill it in place. Its
            // index sits in the inner state until closeGroup() passes it to the paragraph outside.
            pnDefs_.emplace_back();
            st_.para.pn = int(pnDefs_.size()) - 1;
        }
        return;
    case Kw::pntxtb: if (dest == Dest::PnText) { st_.dest = Dest::PnTxtB; pnText_.clear(); } return;
    case Kw::pntxta: if (dest == Dest::PnText) { st_.dest = Dest::PnTxtA; pnText_.clear(); } return;
    case Kw::pnlvlblt: if (dest == Dest::PnText && st_.para.pn >= 0) pnDefs_[size_t(st_.para.pn)].format = NumberFormat::Bullet; return;
    case Kw::pnlvlbody: return;
    case Kw::pnlvlcont: if (dest == Dest::PnText && st_.para.pn >= 0) pnDefs_[size_t(st_.para.pn)].cont = true; return;
    case Kw::pnf: if (dest == Dest::PnText) setFont(param); return;
    case Kw::pnlvl: if (dest == Dest::PnText && st_.para.pn >= 0) pnDefs_[size_t(st_.para.pn)].level = param; return;
    case Kw::pndec: case Kw::pnucltr: case Kw::pnlcltr: case Kw::pnucrm: case Kw::pnlcrm:
        if (dest == Dest::PnText && st_.para.pn >= 0) {
            pnDefs_[size_t(st_.para.pn)].format = kw == Kw::pndec ? NumberFormat::Decimal
                : kw == Kw::pnucltr ? NumberFormat::UpperAlpha : kw == Kw::pnlcltr ? NumberFormat::LowerAlpha
                : kw == Kw::pnucrm ? NumberFormat::UpperRoman : NumberFormat::LowerRoman;
        }
        return;
    case Kw::pnstart: if (dest == Dest::PnText && st_.para.pn >= 0) pnDefs_[size_t(st_.para.pn)].start = param; return;
    case Kw::field:
        if (dest == Dest::Text && fields_.size() < 64) {
            fields_.emplace_back();
            st_.field = int(fields_.size()) - 1;
        }
        return;
    case Kw::fldinst: st_.dest = st_.field >= 0 ? Dest::FieldInst : Dest::Skip; return;
    case Kw::fldrslt:
        if (st_.field >= 0 && st_.field < int(fields_.size())) {
            // By now the group of \fldinst has closed and its text is complete. The link goes into
            // the state of the result's group, so the closing brace also ends the link.
            QString url = fieldLink(fields_[size_t(st_.field)]);
            if (!url.isEmpty()) { st_.cf.link = b_.linkIndex(url); formatDirty_ = true; }
        }
        return;
    case Kw::pict:
        if (dest == Dest::Text) { st_.dest = Dest::Pict; pict_ = PictState(); }
        else st_.dest = Dest::Skip;
        return;
    // Adds no destination of its own, so the \pict inside is read as in plain text. \nonshppict
    // repeats the same picture for older readers and is skipped, or it would appear twice.
    case Kw::shppict: return;
    case Kw::nonshppict: st_.dest = Dest::Skip; return;
    case Kw::NeXTGraphic:
        if (dest == Dest::Text) { st_.dest = Dest::NeXTGraphic; nextName_.clear(); nextWidth_ = nextHeight_ = 0; }
        return;
    case Kw::width: if (dest == Dest::NeXTGraphic) nextWidth_ = param; return;
    case Kw::height: if (dest == Dest::NeXTGraphic) nextHeight_ = param; return;
    case Kw::nesttableprops: return;
    case Kw::upr: if (first) st_.upr = 1; return;
    case Kw::ud: return;
    case Kw::footnote:
        if (!first) return;
        // kept, and put after the body text once the body is read
        if (dest == Dest::Text && footnoteNumber_ == 0 && !st_.dropText) footnotes_.push_back({pos_, st_.uc});
        st_.dest = Dest::Skip;
        return;
    case Kw::chftn: {
        // In the body the mark comes before its footnote, so the number is one more than those
        // noted so far: the first gets 0 + 1.
        const int number = footnoteNumber_ > 0 ? footnoteNumber_ : int(footnotes_.size()) + 1;
        const QByteArray digits = QByteArray::number(number);
        emitText(digits.constData(), digits.size());
        if (footnoteNumber_ > 0 && dest == Dest::Text) spaceAfterMark_ = true;
        return;
    }
    case Kw::stylesheet: case Kw::header: case Kw::footer: case Kw::headerl: case Kw::headerr: case Kw::headerf:
    case Kw::footerl: case Kw::footerr: case Kw::footerf: case Kw::nonesttables: case Kw::annotation: case Kw::bkmkstart:
    case Kw::bkmkend: case Kw::xe: case Kw::tc: case Kw::txe: case Kw::private_: case Kw::filetbl: case Kw::revtbl:
    case Kw::rsidtbl: case Kw::generator: case Kw::themedata: case Kw::colorschememapping: case Kw::datastore:
    case Kw::latentstyles: case Kw::xmlnstbl: case Kw::pgdsctbl: case Kw::listpicture: case Kw::objdata:
    case Kw::expandedcolortbl: case Kw::fchars: case Kw::lchars:
        // Counts only as the first word of a group. Elsewhere it is ignored, since skipping would
        // swallow the rest of the group around it.
        if (first) st_.dest = Dest::Skip;
        return;
    // Read as ordinary content so the object's visible result is kept, while \objdata is skipped.
    case Kw::object: return;

    // --- fonts and colours
    case Kw::f:
        if (dest == Dest::FontTable) {
            // Handles entries that are not ended by a semicolon: the next \f ends them.
            if (fontNum_ >= 0 && !fontName_.trimmed().isEmpty()) finishFontEntry();
            fontNum_ = param;
            fontEntry_ = FontDef();
            fontName_.clear();
            st_.cp = docCp_;
        } else if (dest == Dest::ListLevel) {
            curLevel_.font = param;
        } else if (dest == Dest::Text || dest == Dest::Title || dest == Dest::FieldInst || dest == Dest::NeXTGraphic) {
            setFont(param);
            formatDirty_ = true;
        }
        return;
    case Kw::fcharset:
        if (dest == Dest::FontTable) {
            // the font's own name is written in its charset
            fontEntry_.charset = param;
            const int cp = CodePage::numberForCharset(param);
            st_.cp = cp > 0 ? &CodePage::forNumber(cp) : docCp_;
        }
        return;
    case Kw::af:
        // \af is written after \loch and \hich as well. Only the one after \dbch names the font
        // for double-byte text.
        if (st_.dbch && dest == Dest::Text) {
            auto it = fonts_.find(param);
            st_.dbchFont = it != fonts_.end() ? it->second.docFont : -1;
        }
        return;
    case Kw::loch: case Kw::hich: st_.dbch = false; return;
    case Kw::dbch: st_.dbch = true; return;
    case Kw::cpg: if (dest == Dest::FontTable) fontEntry_.cpg = param; return;
    case Kw::red: if (dest == Dest::ColorTable) { red_ = std::clamp(param, 0, 255); colourSet_ = true; } return;
    case Kw::green: if (dest == Dest::ColorTable) { green_ = std::clamp(param, 0, 255); colourSet_ = true; } return;
    case Kw::blue: if (dest == Dest::ColorTable) { blue_ = std::clamp(param, 0, 255); colourSet_ = true; } return;

    // --- pictures
    case Kw::pngblip: pict_.format = QStringLiteral("png"); return;
    case Kw::jpegblip: pict_.format = QStringLiteral("jpeg"); return;
    case Kw::wmetafile: pict_.format = QStringLiteral("wmf"); return;
    case Kw::emfblip: pict_.format = QStringLiteral("emf"); return;
    case Kw::macpict: pict_.format = QStringLiteral("pict"); return;
    case Kw::dibitmap: case Kw::wbitmap: pict_.format = QStringLiteral("dib"); return;
    case Kw::picw: pict_.picw = param; return;
    case Kw::pich: pict_.pich = param; return;
    case Kw::picwgoal: pict_.goalw = param; return;
    case Kw::pichgoal: pict_.goalh = param; return;
    case Kw::picscalex: pict_.scalex = param; return;
    case Kw::picscaley: pict_.scaley = param; return;
    case Kw::bin: {
        // Raw bytes; never more than the input holds.
        qsizetype count = std::clamp<qsizetype>(param, 0, data_.size() - pos_);
        if (dest == Dest::Pict) pict_.data.append(data_.data() + pos_, count);
        pos_ += count;
        return;
    }

    // --- character formatting
    case Kw::plain: {
        CharFormat def;
        // A field's result often starts with \plain, which resets formatting but must not end the
        // link.
        def.link = st_.cf.link;
        st_.cf = def;
        st_.dbch = false;
        st_.dbchFont = -1;
        setFont(deff_);
        formatDirty_ = true;
        return;
    }
    case Kw::b: st_.cf.bold = p1 != 0; formatDirty_ = true; return;
    case Kw::i: st_.cf.italic = p1 != 0; formatDirty_ = true; return;
    case Kw::ul: case Kw::uld: case Kw::uldash: case Kw::uldashd: case Kw::uldashdd: case Kw::ulhwave:
    case Kw::ulth: case Kw::ulw: case Kw::ulwave:
        st_.cf.underline = p1 != 0 ? Underline::Single : Underline::None; formatDirty_ = true; return;
    case Kw::uldb: st_.cf.underline = p1 != 0 ? Underline::Double : Underline::None; formatDirty_ = true; return;
    case Kw::ulnone: st_.cf.underline = Underline::None; formatDirty_ = true; return;
    case Kw::strike: case Kw::striked: st_.cf.strike = p1 != 0; formatDirty_ = true; return;
    case Kw::v: st_.cf.hidden = p1 != 0; formatDirty_ = true; return;
    case Kw::super: st_.cf.script = p1 != 0 ? Script::Super : Script::Normal; formatDirty_ = true; return;
    case Kw::sub: st_.cf.script = p1 != 0 ? Script::Sub : Script::Normal; formatDirty_ = true; return;
    case Kw::nosupersub: st_.cf.script = Script::Normal; formatDirty_ = true; return;
    case Kw::up: case Kw::dn: {
        // raised or lowered by half-points, as LibreOffice writes super- and subscript
        const int by = hasParam ? param : 6;
        st_.cf.script = by == 0 ? Script::Normal : kw == Kw::up ? Script::Super : Script::Sub;
        formatDirty_ = true;
        return;
    }
    case Kw::caps: case Kw::scaps: {
        const Caps c = kw == Kw::caps ? Caps::All : Caps::Small;
        if (p1 != 0) st_.cf.caps = c;
        else if (st_.cf.caps == c) st_.cf.caps = Caps::None;
        formatDirty_ = true;
        return;
    }
    // Half-points: \fs24 is 12. The upper limit of 3276 gives 1638 points; a missing number or one
    // not above zero gives 0.
    case Kw::fs: st_.cf.size = hasParam && param > 0 ? std::min(param, 3276) / 2.0f : 0; formatDirty_ = true; return;
    case Kw::cf: st_.cf.fg = colour(param); formatDirty_ = true; return;
    case Kw::cb: case Kw::highlight: case Kw::chcbpat: st_.cf.bg = colour(param); formatDirty_ = true; return;

    // --- paragraph formatting
    case Kw::pard: st_.para = ParaState(); return;
    case Kw::par: endParagraph(0); return;
    // Page and section breaks are kept only as the end of a paragraph.
    case Kw::sect: case Kw::page: endParagraph(0); return;
    case Kw::line: emitChar(0x2028); return;
    case Kw::tab: emitChar(u'\t'); return;
    case Kw::ql: st_.para.align = Align::Left; return;
    case Kw::qr: st_.para.align = Align::Right; return;
    case Kw::qc: st_.para.align = Align::Center; return;
    case Kw::qj: case Kw::qd: st_.para.align = Align::Justify; return;
    case Kw::sl: st_.para.lineSpacing = std::clamp(param, -32767, 32767); return;
    case Kw::slmult: st_.para.lineMultiple = param != 0; return;
    case Kw::sa: st_.para.spaceAfter = std::clamp(param, 0, 32767); return;
    case Kw::sb: st_.para.spaceBefore = std::clamp(param, 0, 32767); return;
    // Inside \listlevel the indent belongs to the level being defined, not to a paragraph.
    case Kw::li: case Kw::lin:
        if (dest == Dest::ListLevel) curLevel_.level.indent = param;
        else st_.para.leftIndent = std::clamp(param, -32767, 32767);
        return;
    case Kw::ri: case Kw::rin: st_.para.rightIndent = std::clamp(param, -32767, 32767); return;
    case Kw::fi: if (dest != Dest::ListLevel) st_.para.firstIndent = std::clamp(param, -32767, 32767); return;
    case Kw::tx: if (dest == Dest::Text) addTab(std::clamp(param, 0, 32767 * 4)); return;
    case Kw::tqr: st_.para.nextTabKind = TabStop::Right; return;
    case Kw::tqc: st_.para.nextTabKind = TabStop::Center; return;
    case Kw::tqdec: st_.para.nextTabKind = TabStop::Decimal; return;
    case Kw::ls: if (dest == Dest::ListOverride) curOverrideLs_ = param; else st_.para.ls = param; return;
    case Kw::ilvl: st_.para.ilvl = param; return;
    case Kw::intbl: st_.para.inTable = p1 != 0; return;
    // Depth 0 means outside any table; any other number puts the paragraph in one, even without
    // \intbl.
    case Kw::itap: st_.para.itap = std::clamp(param, 0, 64); if (param == 0) st_.para.inTable = false; else st_.para.inTable = true; return;
    case Kw::cell: endParagraph(1); return;
    case Kw::nestcell: endParagraph(2); return;
    case Kw::row: endRow(false); return;
    case Kw::nestrow: endRow(true); return;
    // Starts a new row definition. It applies to the table at the paragraph's depth if that is
    // open, otherwise to the one still to come.
    case Kw::trowd: {
        int depth = st_.para.inTable ? std::max(1, st_.para.itap) : 1;
        if (int(open_.size()) >= depth) open_[size_t(depth) - 1].cellx.clear();
        else pendingCellx_.clear();
        return;
    }
    case Kw::cellx: {
        int depth = st_.para.inTable ? std::max(1, st_.para.itap) : 1;
        // edges beyond any page are kept at a size that sums without overflow
        const int x = std::clamp(param, 0, 1 << 22);
        // Goes to the same place that \trowd cleared. At most 1024 edges are kept for a row.
        if (int(open_.size()) >= depth) { if (open_[size_t(depth) - 1].cellx.size() < 1024) open_[size_t(depth) - 1].cellx.push_back(x); }
        else if (pendingCellx_.size() < 1024) pendingCellx_.push_back(x);
        return;
    }

    // --- special characters
    case Kw::emdash: emitChar(0x2014); return;
    case Kw::endash: emitChar(0x2013); return;
    case Kw::bullet: emitChar(0x2022); return;
    case Kw::lquote: emitChar(0x2018); return;
    case Kw::rquote: emitChar(0x2019); return;
    case Kw::ldblquote: emitChar(0x201C); return;
    case Kw::rdblquote: emitChar(0x201D); return;
    case Kw::emspace: emitChar(0x2003); return;
    case Kw::enspace: emitChar(0x2002); return;
    case Kw::qmspace: emitChar(0x2005); return;
    case Kw::zwj: emitChar(0x200D); return;
    case Kw::zwnj: emitChar(0x200C); return;
    case Kw::ltrmark: emitChar(0x200E); return;
    case Kw::rtlmark: emitChar(0x200F); return;
    case Kw::zwbo: emitChar(0x200B); return;
    case Kw::zwnbo: emitChar(0xFEFF); return;
    default: return;
    }
}

} // namespace

bool RtfReader::read(Document& out) {
    // A new parser each time, so repeated reads start from the beginning and share no state.
    Parser p(data_, loader_);
    error_.clear();
    return p.run(out, error_);
}

bool ReadRTF(QByteArrayView data, Document& out, QString* error) {
    RtfReader r(data);
    bool ok = r.read(out);
    // *error is written only on failure; on success it keeps what the caller had there.
    if (!ok && error) *error = r.errorString();
    return ok;
}

// For callers that need no error text: data that is not RTF gives an empty document.
Document ReadRTF(QByteArrayView data) {
    Document d;
    if (!ReadRTF(data, d)) d = Document();
    return d;
}

} // namespace rt
