/*
 * Helpers that load rich text, draw it, and reduce it to a flat form that tests can compare.
 * Flatten replaces table indexes with the values behind them, so two documents that number their
 * fonts, links or lists differently can still be equal. Difference then names the first place
 * where two flat forms part, and CharAt and ParaAt look up the formatting at a piece of text.
 * Flatten and the lookups use format indexes unchecked; Invariants tests those indexes and the
 * order of the records, so it belongs before them when a document may be malformed.
 */
#include "tests/platform/richtext/RichTextTestSupport.h"

#include "platform/richtext/QtFormats.h"
#include "platform/richtext/RtfReader.h"
#include "tests/support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <map>
#include <sstream>

namespace rttest {

rt::Document ReadRtf(const QByteArray& rtf) {
    rt::Document d;
    // A failed read is recorded but does not stop the test: the caller still gets the document, in
    // whatever state the reader left it.
    EXPECT_TRUE(rt::ReadRTF(rtf, d));
    return d;
}

QImage RenderAsView(QTextDocument& q, int width) {
    // The width decides where lines wrap, so it must be set before the height is measured.
    q.setTextWidth(width);
    // The height may be fractional: 100.4 is cut to 100, and the added pixel keeps the last
    // partial row in the picture.
    const int h = int(q.documentLayout()->documentSize().height()) + 1;
    QImage img(width, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill, two renderings of one document could
    // differ.
    img.fill(Qt::white);
    QPainter p(&img);
    q.drawContents(&p);
    // Decorations are painted after the contents, and so on top of them, at the place the layout
    // gave the block.
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next())
        rt::DrawBlockDecorations(p, b, q.documentLayout()->blockBoundingRect(b).topLeft());
    return img;
}

QByteArray ReadTestFile(const std::string& relative) {
    QFile f(QString::fromStdString(vmtest::TestData("rtf/" + relative)));
    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // should check for that.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray ReadFixture(const std::string& relative) {
    QFile f(QString::fromStdString(vmtest::Fixture(relative)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

std::vector<QByteArray> OwnFixtures() {
    std::vector<QByteArray> out;
    // QDirIterator promises no sorted order, so tests must not rely on a fixture's position in the
    // result.
    QDirIterator it(QString::fromStdString(vmtest::Fixture("rtf")), {QStringLiteral("*.rtf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Files that cannot be opened are left out without a failure.
        if (f.open(QIODevice::ReadOnly)) out.push_back(f.readAll());
    }
    return out;
}

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// Resolves one character format against its document, so that the result can be compared with one
// from another document.
static FlatChar flatChar(const rt::Document& d, const rt::CharFormat& f) {
    FlatChar c{};
    // An index outside the font table, negative ones included, gives an empty name instead of a
    // bad access. Links are handled the same way below.
    c.font = f.font >= 0 && f.font < int(d.fonts.size()) ? d.fonts[f.font] : QString();
    // A size of zero or less stands for the document's default: with a default of 12, an unset
    // size equals an explicit 12.
    c.size = f.size > 0 ? f.size : d.defaultSize;
    c.bold = f.bold;
    c.italic = f.italic;
    c.strike = f.strike;
    c.hidden = f.hidden;
    c.underline = f.underline;
    c.script = f.script;
    c.caps = f.caps;
    c.fg = f.fg;
    c.bg = f.bg;
    c.link = f.link >= 0 && f.link < int(d.links.size()) ? d.links[f.link] : QString();
    c.doubleStrike = f.doubleStrike;
    c.outline = f.outline;
    c.strokeWidth = f.strokeWidth;
    c.underlineColour = f.underlineColour;
    c.strikeColour = f.strikeColour;
    c.baselineShift = f.baselineShift;
    c.spacing = f.spacing;
    c.langCharset = f.langCharset;
    return c;
}

// Expands runs to one entry per UTF-16 unit, so it does not matter how a document splits its text
// into runs: two neighbouring runs of equal formatting flatten like one.
Flat Flatten(const rt::Document& d) {
    Flat out;
    out.text = d.text;
    out.title = d.title;
    out.info = {d.author, d.subject, d.keywords};
    out.chars.reserve(size_t(d.text.size()));
    for (size_t r = 0; r < d.runs.size(); ++r) {
        // A run ends where the next one starts, the last at the end of the text. Runs starting at
        // 0 and 5 in a text of 8 cover 0 to 4 and 5 to 7.
        const int e = r + 1 < d.runs.size() ? d.runs[r + 1].start : int(d.text.size());
        const FlatChar c = flatChar(d, d.charFormats[size_t(d.runs[r].format)]);
        for (int i = d.runs[r].start; i < e; ++i) out.chars.push_back(c);
    }
    // Lists are renumbered by first use: paragraphs with lists 7, 2, 7 become 0, 1, 0.
    std::map<int, int> listOrder;
    for (const rt::Paragraph& p : d.paragraphs) {
        FlatPara fp{d.paragraphFormats[size_t(p.format)], {}};
        if (fp.format.list >= 0) {
            // The level must be fetched while the format still holds the document's own list
            // index; the renumbering below overwrites it.
            fp.level = d.lists[size_t(fp.format.list)].level(fp.format.listLevel);
            // The size is taken before the insertion, so the first list gets 0. A list seen before
            // keeps its number.
            auto [it, _] = listOrder.try_emplace(fp.format.list, int(listOrder.size()));
            fp.format.list = it->second;
        }
        out.paras.push_back(fp);
    }
    out.attachments = d.attachments;
    out.tables = d.tables;
    return out;
}

static std::string str(const QString& s) { return s.toStdString(); }

// Returns an empty string when no difference is found. The text is compared first because the
// later checks go by position, which means little once the texts differ.
std::string Difference(const Flat& a, const Flat& b) {
    std::ostringstream o;
    if (a.text != b.text) {
        // If one text is the beginning of the other, this stops at the shorter length and the
        // shorter one is shown as "".
        int i = 0;
        while (i < a.text.size() && i < b.text.size() && a.text[i] == b.text[i]) ++i;
        o << "text differs at " << i << ": \"" << str(a.text.mid(i, 20)) << "\" vs \"" << str(b.text.mid(i, 20)) << "\"";
        return o.str();
    }
    if (a.title != b.title) return "title: " + str(a.title) + " vs " + str(b.title);
    if (a.info != b.info) return "info: " + str(a.info.join(u'|')) + " vs " + str(b.info.join(u'|'));
    for (size_t i = 0; i < a.chars.size() && i < b.chars.size(); ++i) {
        if (a.chars[i] == b.chars[i]) continue;
        // Only the first differing character is reported, but with its differing attributes
        // together; a changed run would otherwise repeat the same message for its whole length.
        const FlatChar &x = a.chars[i], &y = b.chars[i];
        o << "attributes differ at " << i << " (\"" << str(a.text.mid(int(i), 12)) << "\"):";
        if (x.font != y.font) o << " font " << str(x.font) << "/" << str(y.font);
        if (x.size != y.size) o << " size " << x.size << "/" << y.size;
        if (x.bold != y.bold) o << " bold";
        if (x.italic != y.italic) o << " italic";
        if (x.strike != y.strike) o << " strike";
        if (x.hidden != y.hidden) o << " hidden";
        if (x.underline != y.underline) o << " underline";
        if (x.script != y.script) o << " script";
        if (x.caps != y.caps) o << " caps";
        // Colours are printed in hex; std::dec has to follow, or later numbers in the message
        // would be hex too.
        if (x.fg != y.fg) o << " fg " << std::hex << x.fg << "/" << y.fg << std::dec;
        if (x.bg != y.bg) o << " bg " << std::hex << x.bg << "/" << y.bg << std::dec;
        if (x.link != y.link) o << " link " << str(x.link) << "/" << str(y.link);
        // These are reported as one word, without values.
        if (x.doubleStrike != y.doubleStrike || x.outline != y.outline || x.strokeWidth != y.strokeWidth
            || x.underlineColour != y.underlineColour || x.strikeColour != y.strikeColour)
            o << " decoration";
        if (x.baselineShift != y.baselineShift) o << " raised " << x.baselineShift << "/" << y.baselineShift;
        if (x.spacing != y.spacing) o << " spacing " << x.spacing << "/" << y.spacing;
        if (x.langCharset != y.langCharset) o << " language " << x.langCharset << "/" << y.langCharset;
        return o.str();
    }
    if (a.paras.size() != b.paras.size()) {
        o << "paragraph count " << a.paras.size() << " vs " << b.paras.size();
        return o.str();
    }
    for (size_t i = 0; i < a.paras.size(); ++i) {
        if (a.paras[i] == b.paras[i]) continue;
        const rt::ParagraphFormat &x = a.paras[i].format, &y = b.paras[i].format;
        o << "paragraph " << i << " differs:";
        if (x.align != y.align) o << " align " << int(x.align) << "/" << int(y.align);
        // An "m" after the number marks a spacing given as a multiple.
        if (x.lineSpacing != y.lineSpacing || x.lineMultiple != y.lineMultiple)
            o << " spacing " << x.lineSpacing << (x.lineMultiple ? "m" : "") << "/" << y.lineSpacing << (y.lineMultiple ? "m" : "");
        if (x.spaceBefore != y.spaceBefore || x.spaceAfter != y.spaceAfter) o << " space";
        // The right indent is compared but not printed, so a message with equal pairs points to
        // it.
        if (x.leftIndent != y.leftIndent || x.rightIndent != y.rightIndent || x.firstIndent != y.firstIndent)
            o << " indents " << x.leftIndent << "," << x.firstIndent << "/" << y.leftIndent << "," << y.firstIndent;
        if (x.tabs != y.tabs) o << " tabs " << x.tabs.size() << "/" << y.tabs.size();
        // Written as list.level, where the list is the number by first use from Flatten and not
        // the document's own index.
        if (x.list != y.list || x.listLevel != y.listLevel) o << " list " << x.list << "." << x.listLevel << "/" << y.list << "." << y.listLevel;
        // Kept apart from the list number: two paragraphs can be in the same list by number while
        // its levels are defined differently.
        if (!(a.paras[i].level == b.paras[i].level)) o << " list level definition";
        if (x.tableDepth != y.tableDepth) o << " table depth " << x.tableDepth << "/" << y.tableDepth;
        return o.str();
    }
    if (a.attachments != b.attachments) {
        o << "attachments differ (" << a.attachments.size() << " vs " << b.attachments.size() << ")";
        return o.str();
    }
    if (a.tables.size() != b.tables.size()) {
        o << "table count " << a.tables.size() << " vs " << b.tables.size();
        return o.str();
    }
    // Tables are compared by shape only: depth, rows, cells and the paragraphs a cell covers.
    for (size_t t = 0; t < a.tables.size(); ++t) {
        const rt::Table &x = a.tables[t], &y = b.tables[t];
        if (x.depth != y.depth || x.rows.size() != y.rows.size()) return "table " + std::to_string(t) + " shape differs";
        for (size_t r = 0; r < x.rows.size(); ++r) {
            if (x.rows[r].cells.size() != y.rows[r].cells.size()) return "table " + std::to_string(t) + " row cells differ";
            for (size_t c = 0; c < x.rows[r].cells.size(); ++c) {
                const rt::TableCell &p = x.rows[r].cells[c], &q = y.rows[r].cells[c];
                if (p.firstParagraph != q.firstParagraph || p.paragraphCount != q.paragraphCount)
                    return "table " + std::to_string(t) + " cell paragraphs differ";
            }
        }
    }
    return {};
}

// Gives the formatting of the first character of the first match. If the text is not found the
// result is a default FlatChar, so a test expecting plain formatting should make sure the needle
// is there.
FlatChar CharAt(const rt::Document& d, const QString& needle) {
    const int pos = int(d.text.indexOf(needle));
    if (pos < 0 || d.runs.empty()) return FlatChar{};
    return flatChar(d, d.charFormats[size_t(d.runs[size_t(d.runAt(pos))].format)]);
}

rt::ParagraphFormat ParaAt(const rt::Document& d, const QString& needle) {
    const int pos = int(d.text.indexOf(needle));
    if (pos < 0) return {};
    // Walks back to the last paragraph that starts at or before the match: with starts 0, 6 and
    // 12, position 8 belongs to the one at 6. The test comes before the decrement, so the unsigned
    // index ends at 0 without wrapping in the body.
    for (size_t i = d.paragraphs.size(); i-- > 0;)
        if (d.paragraphs[i].start <= pos) return d.paragraphFormats[size_t(d.paragraphs[i].format)];
    return {};
}

// Returns the first broken rule in words, or an empty string. Checks on an index come before the
// lines that use it, so their order matters.
std::string Invariants(const rt::Document& d) {
    const int n = int(d.text.size());
    if (d.runs.empty()) return "no runs";
    if (d.runs.front().start != 0) return "first run does not start at 0";
    for (size_t i = 0; i < d.runs.size(); ++i) {
        if (d.runs[i].format < 0 || d.runs[i].format >= int(d.charFormats.size())) return "run format out of range";
        if (i > 0 && d.runs[i].start <= d.runs[i - 1].start) return "runs not strictly sorted";
        // A start equal to the length is allowed; an empty text needs that for its one run at 0.
        if (d.runs[i].start > n) return "run past the text";
        const rt::CharFormat& f = d.charFormats[size_t(d.runs[i].format)];
        // Only the upper bound is checked, since a negative index means no font or no link.
        if (f.font >= int(d.fonts.size()) || f.link >= int(d.links.size())) return "font or link index out of range";
    }
    // A newline separates paragraphs, so there is one more paragraph than newlines, and an empty
    // text still has one.
    if (d.paragraphs.size() != size_t(d.text.count(u'\n')) + 1) return "paragraph records do not match the text";
    int expect = 0;
    for (size_t i = 0; i < d.paragraphs.size(); ++i) {
        if (d.paragraphs[i].start != expect) return "paragraph " + std::to_string(i) + " starts at the wrong place";
        const int f = d.paragraphs[i].format;
        if (f < 0 || f >= int(d.paragraphFormats.size())) return "paragraph format out of range";
        const rt::ParagraphFormat& pf = d.paragraphFormats[size_t(f)];
        if (pf.list >= int(d.lists.size())) return "list index out of range";
        if (pf.list >= 0 && d.lists[size_t(pf.list)].levels.empty()) return "list without levels";
        int nl = int(d.text.indexOf(u'\n', expect));
        // For "ab\ncd" the expected starts are 0 and 3. After the last paragraph the value becomes
        // 6, one past the text, where no further paragraph can start.
        expect = nl < 0 ? n + 1 : nl + 1;
    }
    int objects = int(d.text.count(QChar(0xFFFC)));
    // Equal counts, positions on the character and strictly rising order together pair each U+FFFC
    // with exactly one attachment.
    if (objects != int(d.attachments.size())) return "attachments do not match U+FFFC";
    for (size_t i = 0; i < d.attachments.size(); ++i) {
        const int p = d.attachments[i].position;
        if (p < 0 || p >= n || d.text.at(p).unicode() != 0xFFFC) return "attachment not on U+FFFC";
        if (i > 0 && p <= d.attachments[i - 1].position) return "attachments not sorted";
    }
    for (const rt::Table& t : d.tables) {
        // A cell covers at least one paragraph and must end within the list: first 2 with count 3
        // needs five paragraphs.
        for (const rt::TableRow& r : t.rows)
            for (const rt::TableCell& c : r.cells)
                if (c.firstParagraph < 0 || c.paragraphCount <= 0 || c.firstParagraph + c.paragraphCount > int(d.paragraphs.size()))
                    return "table cell outside the paragraphs";
    }
    return {};
}

} // namespace rttest
