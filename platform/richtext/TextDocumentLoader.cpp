#include "platform/richtext/TextDocumentLoader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextDocumentCommon.h"
#include "platform/richtext/TabStops.h"
#include "platform/richtext/FontFaces.h"
#include "platform/richtext/ViewFamilies.h"
#include "platform/richtext/QtAttachments.h"
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace rt {

namespace {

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
    bool shrunk() const { return shrunk_; }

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
            const QTextCharFormat& cf = withinBudget(drawnFormat(d_.runs[ri].format, QStringView(text).mid(a, b - a)), b - a);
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

    // Large text is counted as if each line held the letters that fit 200 pixels; past
    // the budget a run is shown at kShrunkTextPt and keeps its own size for the file.
    const QTextCharFormat& withinBudget(const QTextCharFormat& f, int chars) {
        const double size = f.fontPointSize();
        if (size <= kShrunkTextPt) return f;
        const double px = size * kPxPerPt;
        const double height = chars * 1.2 * px * std::min(1.0, 0.6 * px / 200.0);
        if (largeTextHeight_ + height <= kLargeTextHeightBudgetPx) {
            largeTextHeight_ += height;
            return f;
        }
        shrunk_ = true;
        auto [it, added] = shrunkFormats_.try_emplace(&f, f);
        if (added) {
            it->second.setFontPointSize(kShrunkTextPt);
            it->second.setProperty(SizeStored, size);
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
    double largeTextHeight_ = 0;   // of text larger than kShrunkTextPt so far, in pixels
    bool shrunk_ = false;
    std::unordered_map<const QTextCharFormat*, QTextCharFormat> shrunkFormats_;
};

} // namespace

Loaded LoadIntoQTextDocument(const Document& in, QTextDocument& out) {
    Loader loader(in, out);
    loader.run();
    return {loader.flattened(), loader.shrunk()};
}

} // namespace rt
