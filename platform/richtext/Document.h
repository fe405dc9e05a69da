#pragma once
// The compact rich-text model that every reader fills and every writer reads.
//
// Text is UTF-16 (the units the text view counts). Paragraphs end with '\n'
// (the last paragraph has no terminator), a line break inside a paragraph is
// U+2028, a tab is '\t', a page break is a form feed (U+000C), and every
// attachment (picture or other file) stands in the text as one U+FFFC.
//
// Formatting is kept as runs: each run says "from this offset on, use the
// attribute set at this index". Attribute sets are stored once and shared, so a
// 10 MB document with hundreds of thousands of runs stays small.
#include "platform/richtext/TabRow.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

enum class Underline : uint8_t { None, Single, Double };
enum class Script : uint8_t { Normal, Super, Sub };
// Capitals shown for the text as stored: all capitals, or small capitals.
enum class Caps : uint8_t { None, All, Small };

// One set of character attributes. Colours are ARGB; alpha 0 means "not set"
// (the default text colour, no background).
struct CharFormat {
    int font = -1;          // index into Document::fonts, -1 = default font
    float size = 0;         // points, 0 = default (12 pt)
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    Underline underline = Underline::None;
    Script script = Script::Normal;
    Caps caps = Caps::None;
    QRgb fg = 0;
    QRgb bg = 0;
    int link = -1;          // index into Document::links, -1 = no link
    int ruby = -1;          // index into Document::rubies: the text is that ruby's base, -1 = none
    bool doubleStrike = false;  // struck through twice
    bool outline = false;       // only the letters' outline is drawn
    int strokeWidth = 0;        // \strokewidth as read (0 = none; < 0 outline over the filled letters)
    QRgb underlineColour = 0;   // 0 = the text's colour
    QRgb strikeColour = 0;
    int baselineShift = 0;      // raised (> 0) or lowered text at its own size, half points
    int spacing = 0;            // twips added between characters (may be negative)
    int langCharset = 0;        // the charset of the run's CJK language (\langfe, \lang), 0 = none

    bool operator==(const CharFormat&) const = default;
};

// A line along one side of a paragraph or a table cell.
struct Border {
    enum Style : uint8_t { None, Single, Double, Dotted, Dashed, Thick };
    Style style = None;
    int width = 0;              // twips
    QRgb colour = 0;            // 0 = the text's colour
    bool operator==(const Border&) const = default;
};

enum class Align : uint8_t { Natural, Left, Right, Center, Justify };

// Paragraph attributes. Distances are twips (1/20 point).
struct ParagraphFormat {
    Align align = Align::Natural;
    int lineSpacing = 0;        // \sl: 0 = single; > 0 at least; < 0 exactly -value
    bool lineMultiple = false;  // \slmult1: lineSpacing / 240 lines
    int spaceBefore = 0;
    int spaceAfter = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;        // relative to leftIndent, may be negative
    TabRow tabs;                // shared between the formats of the same row
    int list = -1;              // index into Document::lists, -1 = not in a list
    int listLevel = 0;          // 0-based
    int tableDepth = 0;         // 0 = not in a table, 1 = a table, 2 = a table in a cell ...
    QRgb shading = 0;           // the paragraph's background, 0 = none
    Border borderTop, borderBottom, borderLeft, borderRight;

    bool operator==(const ParagraphFormat&) const = default;
};

enum class NumberFormat : uint8_t { Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman, None };
// The CSS list-style-type of a format, which is also the marker name an RTF list level
// carries; "disc" for bullets.
const char* ListStyleName(NumberFormat f);

struct ListLevel {
    NumberFormat format = NumberFormat::Bullet;
    QString bullet = QStringLiteral("\u2022");  // the marker for bullets
    QString suffix = QStringLiteral(".");       // after the number for numbered levels
    int start = 1;
    int indent = 720;                           // twips of the level's text
    bool operator==(const ListLevel&) const = default;
};

// The marker a list paragraph shows: the bullet, or the number in the level's
// format followed by its suffix ("3.", "c.", "iv.").
QString ListMarkerText(const ListLevel& level, int number);

struct Document;
// The number of each paragraph in its list (0 for paragraphs not in a list):
// counting goes on across other paragraphs and restarts below a higher level.
std::vector<int> ListNumbers(const Document& doc);

struct List {
    std::vector<ListLevel> levels;              // at least one
    const ListLevel& level(int i) const {
        return levels[size_t(i < 0 ? 0 : (i >= int(levels.size()) ? int(levels.size()) - 1 : i))];
    }
    bool operator==(const List&) const = default;
};

// A picture or another attached file, standing at `position` (one U+FFFC).
struct Attachment {
    int position = 0;
    QByteArray data;            // the file's bytes; empty when the file was missing
    QString format;             // "png", "jpeg", ... ; empty for unknown / missing
    QString fileName;           // name inside an RTFD package, may be empty
    double width = 0;           // shown size in points (0 = unknown)
    double height = 0;
    bool isImage() const { return format == QLatin1String("png") || format == QLatin1String("jpeg") || format == QLatin1String("gif") || format == QLatin1String("bmp"); }
    bool operator==(const Attachment&) const = default;
};

// Tables: each cell covers a range of paragraphs. A nested table lies inside
// the paragraph range of one of its parent's cells and has depth parent+1.
// A cell merged into the one before it (horizontally) or above it (vertically)
// keeps its own, normally empty, paragraphs; it is drawn as part of the first.
struct TableCell {
    enum VAlign : uint8_t { Top, Center, Bottom };
    enum Merge : uint8_t { NoMerge, First, Continued };
    int firstParagraph = 0;
    int paragraphCount = 0;
    int right = 0;              // \cellx: right edge in twips (0 = unknown)
    VAlign valign = Top;
    QRgb shading = 0;           // the cell's background, 0 = none
    Border borderTop, borderLeft, borderBottom, borderRight;
    Merge hMerge = NoMerge;
    Merge vMerge = NoMerge;
    bool operator==(const TableCell&) const = default;
};
struct TableRow {
    std::vector<TableCell> cells;
    bool operator==(const TableRow&) const = default;
};
// A page's text width (6.5 inches) in twips: the cells of a row of no known widths share it evenly.
inline constexpr int kEvenTableWidth = 9360;
struct Table {
    int depth = 1;
    std::vector<TableRow> rows;
    int firstParagraph() const { return rows.empty() || rows.front().cells.empty() ? 0 : rows.front().cells.front().firstParagraph; }
    int endParagraph() const {
        if (rows.empty() || rows.back().cells.empty()) return 0;
        const TableCell& c = rows.back().cells.back();
        return c.firstParagraph + c.paragraphCount;
    }
    bool operator==(const Table&) const = default;
};

struct Run {
    int start = 0;              // offset into Document::text
    int format = 0;             // index into Document::charFormats
};

struct Paragraph {
    int start = 0;              // offset of the paragraph's first unit
    int format = 0;             // index into Document::paragraphFormats
};

struct Document {
    QString text;
    std::vector<Run> runs;                      // sorted by start; runs[0].start == 0 when text is not empty
    std::vector<Paragraph> paragraphs;          // one per paragraph, sorted
    std::vector<CharFormat> charFormats;        // shared attribute sets
    std::vector<ParagraphFormat> paragraphFormats;
    QStringList fonts;                          // font families
    std::vector<int> fontCharsets;              // the \fcharset each font was read with (0 or missing: none)
    QStringList links;                          // link targets
    QStringList rubies;                         // ruby fields (EQ \o instructions, see RubyField.h)
    std::vector<List> lists;
    std::vector<Attachment> attachments;        // sorted by position
    std::vector<Table> tables;                  // sorted by first paragraph, outer before inner
    QString title;                              // document information
    QString author;
    QString subject;
    QString keywords;
    float defaultSize = 12;                     // points, for formats with size 0
    // What a reader's limits left out of the file, one Japanese sentence each, for the
    // window to tell the user; the writers ignore it.
    QStringList leftOut;

    // End offset of paragraph i, without its '\n'.
    int paragraphEnd(int i) const;
    // The run index that covers text offset pos (runs must not be empty).
    int runAt(int pos) const;
    // The attachment at text offset pos, or nullptr.
    const Attachment* attachmentAt(int pos) const;
};

// Builds a Document piece by piece, sharing equal attribute sets. The readers
// use it; tests and callers may use it to make documents.
class DocumentBuilder {
public:
    DocumentBuilder();
    // Attributes for the text appended next.
    void setCharFormat(const CharFormat& f) { pending_ = f; pendingDirty_ = true; }
    const CharFormat& charFormat() const { return pending_; }
    void append(QStringView s);
    void append(QChar c);
    void appendLatin1(const char* s, qsizetype n);
    // Ends the current paragraph with format f; the next text starts a new one.
    void endParagraph(const ParagraphFormat& f);
    void addAttachment(Attachment a);   // appends U+FFFC with the current attributes
    int fontIndex(const QString& family);
    int linkIndex(const QString& url);
    int rubyIndex(const QString& instruction);
    int addList(const List& l);
    Document& document() { return doc_; }
    int paragraphCount() const { return int(doc_.paragraphs.size()); }  // finished paragraphs
    bool atParagraphStart() const { return doc_.text.size() == paraStart_; }
    // Finishes the last paragraph with format f and hands out the document.
    Document finish(const ParagraphFormat& lastParagraph);

private:
    void flushFormat();
    int internPara(const ParagraphFormat& f);
    Document doc_;
    CharFormat pending_;
    bool pendingDirty_ = true;
    int currentFormat_ = -1;
    int paraStart_ = 0;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace rt
