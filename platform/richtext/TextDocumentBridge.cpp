#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TabStops.h"
#include "platform/richtext/FontFaces.h"
#include "platform/richtext/ViewFamilies.h"
#include "platform/richtext/QtAttachments.h"
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"

#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/ImageInfo.h"
#include "platform/richtext/PageBreaks.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <array>
#include <map>
#include <unordered_map>

namespace rt {

namespace {

// Layout units are pixels at 96 per inch; the model counts points and twips.
constexpr double kPxPerPt = 96.0 / 72.0;
double twipsToPx(int twips) { return twips / 20.0 * kPxPerPt; }
int pxToTwips(double px) { return int(std::lround(px / kPxPerPt * 20.0)); }

// Document information Qt has no field for, kept as properties of the QTextDocument.
constexpr const char* kAuthor = "rtAuthor";
constexpr const char* kSubject = "rtSubject";
constexpr const char* kKeywords = "rtKeywords";

// Links with no colour or underline of their own are shown as links are.
const QColor kLinkColour(0, 0, 238);

// The families a run of font i is drawn with: its own name first, so that it is what
// is read back and saved, then the installed faces that stand in for a missing one
// (by the font's script: a Song face of a Chinese charset draws with Chinese forms).
// Past the few missing names the view takes by name, only the stand-ins draw.
struct Drawn {
    QStringList families;
    bool byName = true;
};
std::vector<Drawn> drawnFamilies(const Document& d) {
    ViewFamilies view;
    std::vector<Drawn> out;
    out.reserve(size_t(d.fonts.size()));
    for (int i = 0; i < int(d.fonts.size()); ++i) {
        const QString& name = d.fonts[i];
        const int charset = i < int(d.fontCharsets.size()) ? d.fontCharsets[size_t(i)] : 0;
        Drawn drawn;
        drawn.byName = view.byName(name);
        if (drawn.byName) drawn.families = QStringList{name};
        const bool cjkScript = charset == 128 || charset == 129 || charset == 134 || charset == 136;
        if (!view.installed(name) || (cjkScript && CjkCharsetOfName(name) == 0)) {
            // a Latin name of a CJK charset keeps its Latin stand-in for its Latin letters
            if (cjkScript && !CjkCharsetOfName(name) && !view.installed(name)) drawn.families += StandInFaces(name, 0);
            drawn.families += StandInFaces(name, charset);
        }
        out.push_back(std::move(drawn));
    }
    return out;
}

bool isCjk(int charset) { return charset == 128 || charset == 129 || charset == 134 || charset == 136; }
int fontCharset(const Document& d, int font) { return font >= 0 && font < int(d.fontCharsets.size()) ? d.fontCharsets[size_t(font)] : 0; }

QTextCharFormat toQt(const Document& d, const std::vector<Drawn>& families, const CharFormat& f) {
    QTextCharFormat q;
    if (f.font >= 0 && f.font < int(families.size())) {
        Drawn drawn = families[size_t(f.font)];
        const QString& name = d.fonts[f.font];
        const int fontCharset = f.font < int(d.fontCharsets.size()) ? d.fontCharsets[size_t(f.font)] : 0;
        if (f.langCharset && !fontCharset && !CjkCharsetOfName(name)) {
            // a face of no script of its own over text of a CJK language: that script's face
            for (const QString& face : StandInFaces(name, f.langCharset))
                if (!drawn.families.contains(face)) drawn.families.append(face);
        }
        if (!drawn.families.isEmpty()) q.setFontFamilies(drawn.families);
        q.setProperty(FamilyKey, name);
        if (!drawn.byName) {
            q.setProperty(FamilyName, name);
            q.setProperty(FamilyDrawn, drawn.families);
        }
    }
    if (f.size > 0) q.setFontPointSize(f.size);
    if (f.bold) q.setFontWeight(QFont::Bold);
    if (f.italic) q.setFontItalic(true);
    if (f.underline != Underline::None) q.setFontUnderline(true);
    if (f.underline == Underline::Double) q.setProperty(DoubleUnderline, true);
    if (f.strike && !f.doubleStrike) q.setFontStrikeOut(true);   // a double strike is drawn over the text
    if (f.hidden) q.setProperty(Hidden, true);
    if (f.script == Script::Super) q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (f.script == Script::Sub) q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (f.caps != Caps::None) q.setFontCapitalization(f.caps == Caps::All ? QFont::AllUppercase : QFont::SmallCaps);
    if (qAlpha(f.fg)) q.setForeground(QColor::fromRgb(f.fg));
    if (qAlpha(f.bg)) q.setBackground(QColor::fromRgb(f.bg));
    if (f.ruby >= 0 && f.ruby < int(d.rubies.size())) q.setProperty(RubyInstruction, d.rubies[f.ruby]);
    if (f.link >= 0 && f.link < int(d.links.size())) {
        q.setAnchor(true);
        q.setAnchorHref(d.links[f.link]);
        if (!qAlpha(f.fg)) {
            q.setForeground(kLinkColour);
            q.setProperty(LinkShownColour, true);
        }
        if (f.underline == Underline::None) {
            q.setFontUnderline(true);
            q.setProperty(LinkShownUnderline, true);
        }
    }
    ToQtDecorations(f, d.defaultSize, q);
    return q;
}

QTextBlockFormat toQt(const ParagraphFormat& f) {
    QTextBlockFormat q;
    switch (f.align) {
    case Align::Natural: q.setProperty(ParaNatural, true); break;
    case Align::Left: q.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case Align::Right: q.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case Align::Center: q.setAlignment(Qt::AlignHCenter); break;
    case Align::Justify: q.setAlignment(Qt::AlignJustify); break;
    }
    if (f.lineSpacing) {
        q.setProperty(LineSpacingTwips, f.lineSpacing);
        if (f.lineMultiple) q.setLineHeight(f.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (f.lineSpacing > 0) q.setLineHeight(twipsToPx(f.lineSpacing), QTextBlockFormat::MinimumHeight);
        else q.setLineHeight(twipsToPx(-f.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (f.spaceBefore) q.setTopMargin(twipsToPx(f.spaceBefore));
    if (f.spaceAfter) q.setBottomMargin(twipsToPx(f.spaceAfter));
    if (f.rightIndent) q.setRightMargin(twipsToPx(f.rightIndent));
    if (f.list >= 0) {
        // The list indents the paragraph itself; the model's indents are kept aside.
        if (f.leftIndent) q.setProperty(ParaLeftIndent, f.leftIndent);
        if (f.firstIndent) q.setProperty(ParaFirstIndent, f.firstIndent);
    } else {
        if (f.leftIndent) q.setLeftMargin(twipsToPx(f.leftIndent));
        if (f.firstIndent) q.setTextIndent(twipsToPx(f.firstIndent));
    }
    if (!f.tabs.empty() || (f.list < 0 && f.firstIndent < 0)) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop& t : f.tabs) {
            QTextOption::TabType type = t.kind == TabStop::Right ? QTextOption::RightTab
                : t.kind == TabStop::Center ? QTextOption::CenterTab
                : t.kind == TabStop::Decimal ? QTextOption::DelimiterTab : QTextOption::LeftTab;
            tabs.append(QTextOption::Tab(twipsToPx(t.position), type, t.kind == TabStop::Decimal ? QChar(u'.') : QChar()));
        }
        rt::SetTabStops(q, tabs, nullptr);   // a list item's own indent is added once it is in its list
    }
    ToQtParagraphFrame(f, q);
    return q;
}

class Loader {
public:
    Loader(const Document& d, QTextDocument& out) : d_(d), out_(out) {
        chars_.reserve(d.charFormats.size());
        const std::vector<Drawn> families = drawnFamilies(d);
        for (const CharFormat& f : d.charFormats) {
            chars_.push_back(toQt(d, families, f));
            textTells_.push_back(f.font >= 0 && f.font < int(d.fonts.size()) && !f.langCharset && !isCjk(fontCharset(d, f.font)) &&
                                 !CjkCharsetOfName(d.fonts[f.font]));
        }
        blocks_.reserve(d.paragraphFormats.size());
        for (const ParagraphFormat& f : d.paragraphFormats) blocks_.push_back(toQt(f));
        for (const Table& t : d.tables) {
            tableAt_.emplace(t.firstParagraph(), &t);
            if (t.depth > kMaxTableDepthInView) flattened_ = true;
        }
    }

    // Whether tables nested too deep went in without their frames.
    bool flattened() const { return flattened_; }

    void run() {
        QTextCursor c(&out_);
        c.beginEditBlock();
        fresh_ = true;
        paragraphs(c, 0, int(d_.paragraphs.size()), 0);
        c.endEditBlock();
    }

private:
    void paragraphs(QTextCursor& c, int from, int to, int depth) {
        for (int p = from; p < to;) {
            const Table* inner = nullptr;
            if (depth < kMaxTableDepthInView)
                for (auto [it, last] = tableAt_.equal_range(p); it != last; ++it)
                    if (it->second->depth == depth + 1) inner = it->second;
            if (inner && inner->endParagraph() > p) {
                table(c, *inner);
                p = inner->endParagraph();
                continue;
            }
            paragraph(c, p);
            ++p;
        }
    }

    void table(QTextCursor& c, const Table& t) {
        const TableGrid grid = GridOf(t);
        const int cols = grid.columns;
        if (t.rows.empty() || cols == 0) return;
        if (fresh_) {
            QTextBlockFormat lead;
            lead.setProperty(TableLead, true);
            c.setBlockFormat(lead);
        }
        // Lines only where the file's cells have them: a table of the file draws none of its own.
        QTextTableFormat tf;
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setBorder(0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        tf.setBorderCollapse(true);
        SetColumnWidths(tf, grid);
        QTextTable* table = c.insertTable(int(t.rows.size()), cols, tf);
        std::vector<std::vector<bool>> filled(t.rows.size(), std::vector<bool>(size_t(cols), false));
        for (int r = 0; r < int(t.rows.size()); ++r) {
            for (int k = 0; k < int(t.rows[size_t(r)].cells.size()); ++k) {
                const TableCell& cell = t.rows[size_t(r)].cells[size_t(k)];
                const GridCell& at = grid.cells[size_t(r)][size_t(k)];
                if (at.column >= cols) continue;
                QTextTableCell qc = table->cellAt(r, at.column);
                for (int x = at.column; x < std::min(cols, at.column + at.columnSpan); ++x) filled[size_t(r)][size_t(x)] = true;
                QTextCursor cc = qc.firstCursorPosition();
                const int firstBlock = cc.block().blockNumber();
                fresh_ = true;
                paragraphs(cc, cell.firstParagraph, cell.firstParagraph + cell.paragraphCount, t.depth);
                if (at.mergedAway) {
                    // its paragraphs go along into the cell it is merged into, unseen
                    for (QTextBlock b = out_.findBlockByNumber(firstBlock); b.isValid() && b.blockNumber() <= cc.block().blockNumber(); b = b.next()) {
                        QTextCursor bc(b);
                        QTextBlockFormat bf = b.blockFormat();
                        bf.setProperty(CellMergedAway, r * 65536 + at.column);
                        if (b.blockNumber() == firstBlock) bf.setProperty(CellDefinition, CellDefinitionValue(cell));
                        bc.setBlockFormat(bf);
                    }
                    const QTextBlock first = out_.findBlockByNumber(firstBlock);
                    if (first.length() > 1 || cc.block().blockNumber() > firstBlock) {
                        // Qt's merge joins the cell's first paragraph to the text before it, or
                        // drops its format: an empty block before it takes that (see FinishTableGrid)
                        QTextCharFormat mark = first.charFormat();
                        mark.clearProperty(QTextFormat::ObjectIndex);
                        mark.setObjectType(QTextFormat::NoObject);
                        QTextCursor(first).insertBlock(first.blockFormat(), mark);
                    }
                } else {
                    QTextTableCellFormat cf = qc.format().toTableCellFormat();
                    ToQtCell(cell, cf);
                    qc.setFormat(cf);
                }
            }
        }
        FinishTableGrid(*table, t, grid, filled);
        c = table->lastCursorPosition();
        c.movePosition(QTextCursor::NextBlock);
        fresh_ = true;   // the block after the table takes the next paragraph
    }

    void paragraph(QTextCursor& c, int p) {
        const int pf = d_.paragraphs[size_t(p)].format;
        const int start = d_.paragraphs[size_t(p)].start;
        const int end = d_.paragraphEnd(p);
        // A Qt block's char format is that of the separator before it: the '\n'
        // that ends the paragraph before (for the first block, the first character).
        const int markPos = start > 0 ? start - 1 : 0;
        const QTextCharFormat& mark = d_.runs.empty() ? empty_ : chars_[size_t(d_.runs[size_t(d_.runAt(markPos))].format)];
        if (fresh_) {
            c.setBlockFormat(blocks_[size_t(pf)]);
            c.setBlockCharFormat(mark);
            fresh_ = false;
        } else {
            c.insertBlock(blocks_[size_t(pf)], mark);
        }
        const ParagraphFormat& f = d_.paragraphFormats[size_t(pf)];
        if (f.list >= 0 && f.list < int(d_.lists.size())) {
            const int key = f.list * 16 + std::clamp(f.listLevel, 0, 15);
            auto it = lists_.find(key);
            // A piece ends where its next item follows right on (so a copy of the text writes
            // the pieces as one list); past four pieces' worth it ends wherever it is.
            const bool ends = it != lists_.end() && it->second.list &&
                              (it->second.items >= 4 * kListPiece ||
                               (it->second.items >= kListPiece && c.block().previous().textList() == it->second.list));
            if (it != lists_.end() && it->second.list && !ends) {
                it->second.list->add(c.block());
                ++it->second.items;
            } else if (it != lists_.end() && it->second.list) {
                it->second = {c.createList(NextListPiece(*it->second.list)), 1};
            } else {
                lists_[key] = {c.createList(ToQtListFormat(d_.lists[size_t(f.list)].level(f.listLevel), f.list, f.listLevel)), 1};
            }
            if (!f.tabs.empty()) {
                QTextBlockFormat inList = c.blockFormat();
                rt::RealignTabStops(inList, c.document());
                c.setBlockFormat(inList);
            }
            if (!d_.runs.empty() && start < end) {
                // Qt draws the number in the block's char format: that of the item's own text,
                // not of the paragraph before it (a superscript there made a superscript number).
                QTextCharFormat marker = chars_[size_t(d_.runs[size_t(d_.runAt(start))].format)];
                marker.setVerticalAlignment(QTextCharFormat::AlignNormal);
                marker.setBaselineOffset(0);
                marker.setFontUnderline(false);
                marker.setFontStrikeOut(false);
                marker.setAnchor(false);
                marker.clearProperty(QTextFormat::AnchorHref);
                marker.setProperty(MarkFormat, QVariant(QTextFormat(mark)));
                c.setBlockCharFormat(marker);
            }
        }
        if (d_.runs.empty()) return;
        const QString& text = d_.text;
        for (size_t ri = size_t(d_.runAt(start)); ri < d_.runs.size() && d_.runs[ri].start < end; ++ri) {
            const int a = std::max(start, d_.runs[ri].start);
            const int b = std::min(end, ri + 1 < d_.runs.size() ? d_.runs[ri + 1].start : int(text.size()));
            if (a >= b) continue;
            if (d_.charFormats[size_t(d_.runs[ri].format)].hidden && !text.mid(a, b - a).contains(QChar(0xFFFC))) {
                // hidden text stays in the document, in one character that is drawn as nothing
                QTextCharFormat hidden = chars_[size_t(d_.runs[ri].format)];
                hidden.setObjectType(kHiddenTextObject);
                hidden.setProperty(HiddenText, text.mid(a, b - a));
                c.insertText(QString(QChar(0xFFFC)), hidden);
                continue;
            }
            const QTextCharFormat& cf = drawnFormat(d_.runs[ri].format, QStringView(text).mid(a, b - a));
            // CJK characters in their own piece, drawn with the run's CJK face first; the
            // rest keeps the Latin face the run's name gives.
            const QTextCharFormat* cjk = cjkFirst(cf);
            if (!cjk) {
                insertRun(c, a, b, cf);
                continue;
            }
            for (int k = a; k < b;) {
                const bool inCjk = isCjkAt(text, k);
                int e = k + 1;
                while (e < b && isCjkAt(text, e) == inCjk) ++e;
                insertRun(c, k, e, inCjk ? *cjk : cf);
                k = e;
            }
        }
    }

    void insertRun(QTextCursor& c, int a, int b, const QTextCharFormat& cf) {
        const QString& text = d_.text;
        int from = a;
        for (int k = a; k < b; ++k) {
            if (text.at(k).unicode() != 0xFFFC) continue;
            if (k > from) c.insertText(text.mid(from, k - from), cf);
            attachment(c, k, cf);
            from = k + 1;
        }
        if (b > from) c.insertText(text.mid(from, b - from), cf);
    }

    // Ideographs, kana, Hangul, CJK punctuation and full-width forms; both halves of
    // a pair from the ideograph planes, so a piece never splits one.
    static bool isCjkAt(const QString& text, int k) {
        const char16_t c = text.at(k).unicode();
        if (c < 0x2E80) return c >= 0x1100 && c <= 0x11FF;
        if (c < 0xD800) return true;
        if (c >= 0xD840 && c <= 0xD8BF) return true;
        if (c >= 0xDC00 && c <= 0xDFFF) return k > 0 && text.at(k - 1).unicode() >= 0xD840 && text.at(k - 1).unicode() <= 0xD8BF;
        return (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
    }

    // The format of a run's CJK characters where its families list holds a CJK face
    // after a first face of its own: that face first. Otherwise an installed Latin
    // face first leaves those characters to the system's fallback and its forms.
    // The name is kept as the one a save writes, as for a missing name.
    const QTextCharFormat* cjkFirst(const QTextCharFormat& cf) {
        auto [it, added] = cjkFirst_.try_emplace(&cf);
        if (added) {
            QStringList families = cf.fontFamilies().toStringList();
            const auto face = std::find_if(families.begin(), families.end(),
                                           [](const QString& f) { return f.contains(QLatin1String(" CJK ")); });
            if (face != families.end() && face != families.begin() && cf.hasProperty(FamilyKey)) {
                const QString chosen = *face;
                families.erase(face);
                families.prepend(chosen);
                QTextCharFormat q = cf;
                q.setFontFamilies(families);
                if (!q.hasProperty(FamilyName)) q.setProperty(FamilyName, cf.stringProperty(FamilyKey));
                q.setProperty(FamilyDrawn, families);
                it->second = std::make_unique<QTextCharFormat>(std::move(q));
            }
        }
        return it->second.get();
    }

    // A run whose font and language say no script is drawn in the script its text
    // shows (kana: Japanese, Hangul: Korean, Han of one Chinese kind only); the
    // font's name stays first, so it is still what is read back and saved.
    const QTextCharFormat& drawnFormat(int format, QStringView text) {
        const QTextCharFormat& plain = chars_[size_t(format)];
        if (!textTells_[size_t(format)]) return plain;
        const int charset = CjkCharsetOfText(text);
        if (!charset) return plain;
        auto [it, added] = byText_.try_emplace(std::pair(format, charset), plain);
        if (added) {
            // After the run's own faces, which keep its Latin letters; its CJK pieces
            // take this face first (cjkFirst).
            QStringList families = plain.fontFamilies().toStringList();
            for (const QString& face : StandInFaces(d_.fonts[d_.charFormats[size_t(format)].font], charset))
                if (!families.contains(face)) families.append(face);
            it->second.setFontFamilies(families);
            if (it->second.hasProperty(FamilyName)) it->second.setProperty(FamilyDrawn, families);
        }
        return it->second;
    }

    void attachment(QTextCursor& c, int pos, const QTextCharFormat& around) {
        const Attachment* a = d_.attachmentAt(pos);
        if (!a) return;
        c.insertImage(ToQtAttachment(*a, int(a - d_.attachments.data()), around, out_, placeholderAdded_, shownHeight_));
    }

    const Document& d_;
    QTextDocument& out_;
    std::vector<QTextCharFormat> chars_;
    std::vector<QTextBlockFormat> blocks_;
    std::vector<bool> textTells_;   // of each char format: whether the run's text chooses its script
    std::map<std::pair<int, int>, QTextCharFormat> byText_;   // (format, charset) -> drawn in that script
    std::unordered_map<const QTextCharFormat*, std::unique_ptr<QTextCharFormat>> cjkFirst_;   // -> its CJK pieces' format
    std::multimap<int, const Table*> tableAt_;
    struct Piece {
        QTextList* list = nullptr;
        int items = 0;
    };
    std::map<int, Piece> lists_;   // the last piece of each list level
    QTextCharFormat empty_;
    bool fresh_ = true;
    bool flattened_ = false;
    bool placeholderAdded_ = false;
    double shownHeight_ = 0;   // of the pictures so far, in pixels
};

class Collector {
public:
    Collector(const QTextDocument& doc, int from, int to) : doc_(doc), from_(from), to_(to) {
        // Text without a font or size of its own is shown in the document's default font;
        // written out, it keeps that look. Only a default that was set counts: Qt's own
        // default is whatever the desktop has.
        const QFont def = doc.defaultFont();
        if (def.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) {
            const QStringList fams = def.families();
            defaultFamily_ = fams.isEmpty() ? def.family() : fams.first();
        }
        if ((def.resolveMask() & QFont::SizeResolved) && def.pointSizeF() > 0) defaultSize_ = float(def.pointSizeF());
    }

    Document run() {
        frame(doc_.rootFrame(), 0);
        Document d = b_.finish(havePara_ ? lastPara_ : ParagraphFormat());
        if (defaultSize_ > 0) d.defaultSize = defaultSize_;
        d.title = doc_.metaInformation(QTextDocument::DocumentTitle);
        d.author = doc_.property(kAuthor).toString();
        d.subject = doc_.property(kSubject).toString();
        d.keywords = doc_.property(kKeywords).toString();
        for (auto& [key, list] : lists_) {
            (void)key;
            d.lists[size_t(list.index)] = list.list;
        }
        std::sort(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) {
            return a.firstParagraph() != b.firstParagraph() ? a.firstParagraph() < b.firstParagraph() : a.depth < b.depth;
        });
        d.tables = std::move(tables_);
        return d;
    }

private:
    void items(QTextFrame::iterator it, int depth) {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(child)) table(t, depth + 1);
                else frame(child, depth);
            } else {
                block(it.currentBlock(), depth, it);
            }
        }
    }
    void frame(QTextFrame* f, int depth) { items(f->begin(), depth); }

    void table(QTextTable* t, int depth) {
        Table out;
        out.depth = depth;
        const std::map<int, std::vector<QTextBlock>> away = MergedAwayBlocks(*t);
        for (int r = 0; r < t->rows(); ++r) {
            TableRow row;
            for (int k = 0; k < t->columns(); ++k) {
                QTextTableCell cell = t->cellAt(r, k);
                if (!cell.isValid()) continue;
                const int before = b_.paragraphCount() + (havePara_ ? 1 : 0);
                TableCell def;
                if (cell.row() == r && cell.column() == k) {
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    // a grid cell no cell of the file stood in, unless text was typed into it since
                    if (cf.boolProperty(CellFiller) && cell.firstPosition() == cell.lastPosition()) continue;
                    def = FromQtCell(cf);
                    TableBordersOnCell(t->format(), def);
                    skipMergedAway_ = true;
                    items(cell.begin(), depth);
                    skipMergedAway_ = false;
                } else {
                    const int place = r * 65536 + k;
                    auto it = away.find(place);
                    if (it != away.end()) {
                        def = CellFromDefinition(it->second.front().blockFormat().property(CellDefinition));
                        for (const QTextBlock& b : it->second) block(b, depth, cell.begin());
                    } else {
                        // an empty cell merged into this one: its one empty paragraph
                        bool found = false;
                        QTextCharFormat mark;
                        for (const QVariant& m : cell.format().property(CellsMergedIn).toList()) {
                            const QVariantList merged = m.toList();
                            if (merged.size() != 3 || merged[0].toInt() != place) continue;
                            def = CellFromDefinition(merged[1]);
                            mark = qvariant_cast<QTextFormat>(merged[2]).toCharFormat();
                            found = true;
                        }
                        if (!found || (to_ < cell.firstPosition() || from_ > cell.lastPosition())) continue;
                        if (havePara_) {
                            // the mark before it as read, not the look of the text before it
                            b_.setCharFormat(charFormat(-1, mark));
                            b_.endParagraph(lastPara_);
                        }
                        havePara_ = true;
                    }
                }
                const int after = b_.paragraphCount() + (havePara_ ? 1 : 0);
                if (after > before) {
                    def.firstParagraph = before;
                    def.paragraphCount = after - before;
                    row.cells.push_back(def);
                }
            }
            if (!row.cells.empty()) out.rows.push_back(std::move(row));
        }
        if (!out.rows.empty()) tables_.push_back(std::move(out));
    }

    void block(const QTextBlock& blk, int depth, const QTextFrame::iterator& it) {
        const int bs = blk.position();
        const int be = bs + blk.length() - 1;   // without the separator
        if (be < from_ || bs > to_) return;
        if (skipMergedAway_ && blk.blockFormat().hasProperty(CellMergedAway)) return;
        if (blk.length() == 1 && blk.blockFormat().boolProperty(TableLead)) {
            QTextFrame::iterator next = it;
            ++next;
            if (!next.atEnd() && qobject_cast<QTextTable*>(next.currentFrame())) return;
        }
        if (havePara_) {
            // the separator before this block is the '\n' of the paragraph before
            const QTextCharFormat mark = blk.charFormat();
            if (mark.hasProperty(MarkFormat))
                b_.setCharFormat(charFormat(-1, qvariant_cast<QTextFormat>(mark.property(MarkFormat)).toCharFormat()));
            else
                b_.setCharFormat(charFormat(blk.charFormatIndex(), mark));
            b_.endParagraph(lastPara_);
        }
        havePara_ = true;
        lastPara_ = paragraphFormat(blk, depth);
        for (QTextBlock::iterator it = blk.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const int fs = frag.position();
            const int fe = fs + frag.length();
            const int a = std::max(fs, from_), e = std::min(fe, to_);
            if (a >= e) continue;
            const QTextCharFormat qf = frag.charFormat();
            b_.setCharFormat(charFormat(frag.charFormatIndex(), qf));
            const QString t = frag.text().mid(a - fs, e - a);
            if (qf.objectType() == kHiddenTextObject) {
                const QString hidden = qf.stringProperty(HiddenText);
                for (QChar ch : t)
                    if (ch.unicode() == 0xFFFC) b_.append(QStringView(hidden));
            } else if (qf.isImageFormat()) {
                for (QChar ch : t) {
                    if (ch.unicode() == 0xFFFC) b_.addAttachment(FromQtAttachment(qf.toImageFormat(), doc_));
                    else b_.append(ch);
                }
            } else {
                b_.append(QStringView(t));
            }
        }
    }

    CharFormat charFormat(int index, const QTextCharFormat& q) {
        auto it = index >= 0 ? chars_.find(index) : chars_.end();
        if (it != chars_.end()) return it->second;
        CharFormat f;
        const QString family = StoredFamily(q);
        if (!family.isEmpty()) f.font = b_.fontIndex(family);
        else if (!defaultFamily_.isEmpty()) f.font = b_.fontIndex(defaultFamily_);
        if (q.hasProperty(QTextFormat::FontPointSize)) {
            f.size = float(q.fontPointSize());
        } else if (q.hasProperty(QTextFormat::FontSizeAdjustment) && defaultSize_ > 0) {
            // Sizes of headings and <font size>: steps from the default size, as the view draws them.
            static const float steps[7] = {0.7f, 0.8f, 1.0f, 1.2f, 1.5f, 2.0f, 2.4f};
            const int step = std::clamp(q.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
            if (step != 2) f.size = defaultSize_ * steps[step];
        }
        f.bold = q.fontWeight() >= QFont::DemiBold;
        f.italic = q.fontItalic();
        if (q.fontUnderline() || q.underlineStyle() != QTextCharFormat::NoUnderline)
            f.underline = q.boolProperty(DoubleUnderline) ? Underline::Double : Underline::Single;
        if (q.boolProperty(LinkShownUnderline) && f.underline == Underline::Single) f.underline = Underline::None;
        f.strike = q.fontStrikeOut();
        f.hidden = q.boolProperty(Hidden);
        if (q.verticalAlignment() == QTextCharFormat::AlignSuperScript) f.script = Script::Super;
        else if (q.verticalAlignment() == QTextCharFormat::AlignSubScript) f.script = Script::Sub;
        if (q.hasProperty(QTextFormat::FontCapitalization)) {
            if (q.fontCapitalization() == QFont::AllUppercase) f.caps = Caps::All;
            else if (q.fontCapitalization() == QFont::SmallCaps) f.caps = Caps::Small;
        }
        // A transparent colour (CSS "transparent") or one not understood ("inherit") is no colour.
        auto colour = [](const QBrush& b) -> QRgb {
            const QColor c = b.color();
            return b.style() != Qt::NoBrush && c.isValid() && c.alpha() > 0 ? c.rgb() : 0;
        };
        if (q.hasProperty(QTextFormat::ForegroundBrush) &&
            !(q.boolProperty(LinkShownColour) && q.foreground().color() == kLinkColour))
            f.fg = colour(q.foreground());
        if (q.hasProperty(QTextFormat::BackgroundBrush)) f.bg = colour(q.background());
        // A cell's format is also that of the mark before its first paragraph, and of text
        // typed into it while empty: its shading is the cell's colour, not theirs.
        if (f.bg && q.hasProperty(CellDefinition) && CellFromDefinition(q.property(CellDefinition)).shading == f.bg) f.bg = 0;
        if (q.isAnchor() && !q.anchorHref().isEmpty()) f.link = b_.linkIndex(q.anchorHref());
        if (q.hasProperty(RubyInstruction)) f.ruby = b_.rubyIndex(q.stringProperty(RubyInstruction));
        FromQtDecorations(q, f);
        if (index >= 0) chars_.emplace(index, f);
        return f;
    }

    ParagraphFormat paragraphFormat(const QTextBlock& blk, int depth) {
        const QTextBlockFormat q = blk.blockFormat();
        ParagraphFormat f;
        if (q.boolProperty(ParaNatural) || !q.hasProperty(QTextFormat::BlockAlignment)) {
            f.align = Align::Natural;
        } else {
            const Qt::Alignment al = q.alignment() & Qt::AlignHorizontal_Mask;
            if (al & Qt::AlignHCenter) f.align = Align::Center;
            else if (al & Qt::AlignJustify) f.align = Align::Justify;
            else if (al & Qt::AlignRight) f.align = Align::Right;
            else f.align = Align::Left;
        }
        if (q.hasProperty(QTextFormat::LineHeightType) && q.lineHeightType() != QTextBlockFormat::SingleHeight) {
            switch (q.lineHeightType()) {
            case QTextBlockFormat::ProportionalHeight:
                f.lineSpacing = int(std::lround(q.lineHeight() * 240.0 / 100.0));
                f.lineMultiple = true;
                break;
            case QTextBlockFormat::MinimumHeight: f.lineSpacing = pxToTwips(q.lineHeight()); break;
            case QTextBlockFormat::FixedHeight: f.lineSpacing = -pxToTwips(q.lineHeight()); break;
            default: break;
            }
            if (f.lineMultiple && f.lineSpacing == 240) f.lineSpacing = 0, f.lineMultiple = false;
            if (q.hasProperty(LineSpacingTwips) && std::abs(q.intProperty(LineSpacingTwips) - f.lineSpacing) <= 1)
                f.lineSpacing = q.intProperty(LineSpacingTwips);
        }
        f.spaceBefore = pxToTwips(q.topMargin());
        f.spaceAfter = pxToTwips(q.bottomMargin());
        f.rightIndent = pxToTwips(q.rightMargin());
        f.leftIndent = q.hasProperty(ParaLeftIndent) ? q.intProperty(ParaLeftIndent) : pxToTwips(q.leftMargin());
        f.firstIndent = q.hasProperty(ParaFirstIndent) ? q.intProperty(ParaFirstIndent) : pxToTwips(q.textIndent());
        std::vector<TabStop> row;
        for (const QTextOption::Tab& t : rt::TabStops(q)) {
            TabStop ts;
            ts.position = pxToTwips(t.position);
            ts.kind = t.type == QTextOption::RightTab ? TabStop::Right : t.type == QTextOption::CenterTab ? TabStop::Center
                : t.type == QTextOption::DelimiterTab ? TabStop::Decimal : TabStop::Left;
            row.push_back(ts);
        }
        // Paragraphs in a row mostly have the same stops: they share one row.
        if (!(lastTabs_ == row)) lastTabs_ = TabRow(std::move(row));
        f.tabs = lastTabs_;
        f.tableDepth = depth;
        FromQtParagraphFrame(q, f);
        if (QTextList* l = blk.textList()) {
            const QTextListFormat lf = l->format();
            const bool grouped = lf.hasProperty(ListGroup);
            quintptr key = grouped ? quintptr(lf.intProperty(ListGroup)) * 2 + 1 : quintptr(l) & ~quintptr(1);
            if (!grouped) {
                // an imported list in pieces: each piece goes on with the last list at its indent
                if (auto piece = pieceOf_.find(key); piece != pieceOf_.end()) key = piece->second;
                else if (lf.numberPrefix() == QChar(kListPieceMark) && lastAtIndent_.count(lf.indent()))
                    key = pieceOf_[key] = lastAtIndent_[lf.indent()];
                lastAtIndent_[lf.indent()] = key;
            }
            const int level = grouped ? std::clamp(lf.intProperty(ListLevelProp), 0, 8) : std::clamp(lf.indent() - 1, 0, 8);
            auto it = lists_.find(key);
            if (it == lists_.end()) {
                OpenList ol;
                ol.index = b_.addList(List{{ListLevel()}});
                it = lists_.emplace(key, ol).first;
            }
            List& list = it->second.list;
            if (int(list.levels.size()) <= level) list.levels.resize(size_t(level) + 1, FromQtListFormat(lf, level));
            if (!it->second.seen[size_t(level)]) {
                list.levels[size_t(level)] = FromQtListFormat(lf, level);
                if (!grouped) importedStart(lf, list.levels[size_t(level)]);
                it->second.seen[size_t(level)] = true;
            }
            f.list = it->second.index;
            f.listLevel = level;
        }
        return f;
    }

    // The start an imported page's ordered list carries in its number prefix.
    static void importedStart(const QTextListFormat& lf, ListLevel& level) {
        const QString prefix = lf.numberPrefix();
        if (prefix.size() < 3 || prefix.front() != QChar(kListStartMark) || prefix.back() != QChar(kListStartMark)) return;
        bool ok = false;
        const int n = QStringView(prefix).mid(1, prefix.size() - 2).toInt(&ok);
        if (ok) level.start = n;
    }

    struct OpenList {
        int index = 0;
        List list;
        std::array<bool, 9> seen{};
    };

    const QTextDocument& doc_;
    int from_, to_;
    QString defaultFamily_;
    float defaultSize_ = 0;
    DocumentBuilder b_;
    bool havePara_ = false;
    bool skipMergedAway_ = false;   // a merged cell's own paragraphs only
    ParagraphFormat lastPara_;
    std::unordered_map<int, CharFormat> chars_;
    TabRow lastTabs_;
    std::map<quintptr, OpenList> lists_;
    std::unordered_map<quintptr, quintptr> pieceOf_;   // a piece of an imported list: the list's key
    std::unordered_map<int, quintptr> lastAtIndent_;
    std::vector<Table> tables_;
};

} // namespace

QString StoredFamily(const QTextCharFormat& q) {
    const QStringList fams = q.hasProperty(QTextFormat::FontFamilies) ? q.fontFamilies().toStringList() : QStringList();
    // Text drawn without its name keeps it, unless it was given another font since.
    if (q.hasProperty(FamilyName) && fams == q.property(FamilyDrawn).toStringList()) return q.stringProperty(FamilyName);
    return !fams.isEmpty() ? fams.first() : q.stringProperty(QTextFormat::FontFamily);
}

bool IsDoubleUnderline(const QTextCharFormat& format) { return format.boolProperty(DoubleUnderline); }

QStringList ToQTextDocument(const Document& in, QTextDocument& out) {
    const bool undo = out.isUndoRedoEnabled();
    out.setUndoRedoEnabled(false);
    out.clear();
    out.setMetaInformation(QTextDocument::DocumentTitle, in.title);
    out.setProperty(kAuthor, in.author);
    out.setProperty(kSubject, in.subject);
    out.setProperty(kKeywords, in.keywords);
    QStringList leftOut = in.leftOut;
    Loader loader(in, out);
    loader.run();
    if (in.text.contains(QChar(0x000C))) MarkPageBreaks(out);
    if (loader.flattened())
        leftOut << QStringLiteral("入れ子が%1段より深い表は、枠を外して中の文字だけを残しました。").arg(kMaxTableDepthInView);
    out.setUndoRedoEnabled(undo);
    out.clearUndoRedoStacks();
    out.setModified(false);
    leftOut.removeDuplicates();
    return leftOut;
}

Document FromQTextDocument(const QTextDocument& doc, int from, int length) {
    const int total = doc.characterCount() - 1;   // without the final separator
    from = std::clamp(from, 0, std::max(0, total));
    const int to = length < 0 ? total : std::clamp(from + length, from, total);
    return Collector(doc, from, to).run();
}

QByteArray RTFFromQTextDocument(const QTextDocument& doc, int from, int length) {
    return WriteRTF(FromQTextDocument(doc, from, length));
}

QStringList ToQTextDocumentAsRead(Document d, QTextDocument& out) {
    // Text read without a size of its own is at the format's default (12 pt), as other
    // readers show it, not at the view's default size; saved again, it keeps that size.
    for (CharFormat& f : d.charFormats)
        if (f.size <= 0) f.size = d.defaultSize;
    return ToQTextDocument(d, out);
}

bool ReadFileIntoQTextDocument(const QString& path, QTextDocument& doc, QString* error, QStringList* leftOut) {
    Document d;
    if (!ReadDocumentFile(path, d, error)) return false;
    const QStringList cut = ToQTextDocumentAsRead(std::move(d), doc);
    if (leftOut) *leftOut = cut;
    return true;
}

bool WriteRTFDFromQTextDocument(const QTextDocument& doc, const QString& path, QString* error) {
    return WriteRTFD(FromQTextDocument(doc), path, error);
}

} // namespace rt
