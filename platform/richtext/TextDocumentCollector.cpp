/*
 * Walks the frames of a QTextDocument in order and rebuilds the model's paragraphs, runs, lists
 * and tables from them, clipped to a range. run() starts at the root frame; items() hands what it
 * meets to table(), frame() or block(), and block() feeds text to the shared DocumentBuilder in
 * the formats that charFormat() and paragraphFormat() translate. A paragraph is closed only when
 * the next one starts, because Qt keeps the look of a separator in the block after it; havePara_
 * and lastPara_ carry the open one meanwhile. Properties stored by the loader stand in for Qt's
 * values where those were changed for display.
 */
#include "platform/richtext/TextDocumentCollector.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextDocumentCommon.h"
#include "platform/richtext/TextDocumentLoader.h"
#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/TabStops.h"
#include "platform/richtext/QtAttachments.h"
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace rt {

namespace {

// Good for one run() on one document: run() finishes the builder and moves tables_ out, and chars_
// is keyed by format indexes that have a meaning only within that document.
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
        // pointSizeF() is -1 for a font sized in pixels, so such a default counts as none.
        if ((def.resolveMask() & QFont::SizeResolved) && def.pointSizeF() > 0) defaultSize_ = float(def.pointSizeF());
    }

    // The walk has to come first: it fills the builder, lists_ and tables_. finish() then closes
    // the paragraph still open, or gets a plain format when the range held none.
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
            // addList() was given only a placeholder when the list was first met. Its levels were
            // gathered during the walk, so the full list goes into its reserved index here.
            d.lists[size_t(list.index)] = list.list;
        }
        // A nested table is pushed before the one around it, which is pushed only after its cells
        // are walked. Sorting puts the outer table first again, by depth where both start at the
        // same paragraph.
        std::sort(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) {
            return a.firstParagraph() != b.firstParagraph() ? a.firstParagraph() < b.firstParagraph() : a.depth < b.depth;
        });
        d.tables = std::move(tables_);
        return d;
    }

private:
    // Only a table raises the depth; an ordinary child frame has its contents collected as if they
    // stood in the frame around it.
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

    // Visits every place of the grid, row by row, because the model keeps a cell for places that
    // Qt has merged into another. Each place ends up as the cell itself, a merged-away cell with
    // its stored definition, or nothing.
    void table(QTextTable* t, int depth) {
        Table out;
        out.depth = depth;
        const std::map<int, std::vector<QTextBlock>> away = MergedAwayBlocks(*t);
        const std::vector<int> edges = columnEdges(*t);
        for (int r = 0; r < t->rows(); ++r) {
            TableRow row;
            for (int k = 0; k < t->columns(); ++k) {
                // For a place covered by a span, Qt returns the spanning cell, so its row or
                // column differs from r and k. That is how the two branches below are told apart.
                QTextTableCell cell = t->cellAt(r, k);
                if (!cell.isValid()) continue;
                // The index the next paragraph will get: those already ended plus the one still
                // open. With 3 ended and 1 open, the cell starts at paragraph 4.
                const int before = b_.paragraphCount() + (havePara_ ? 1 : 0);
                TableCell def;
                if (cell.row() == r && cell.column() == k) {
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    // a grid cell no cell of the file stood in, unless text was typed into it since
                    if (cf.boolProperty(CellFiller) && cell.firstPosition() == cell.lastPosition()) continue;
                    def = FromQtCell(cf);
                    if (!cf.hasProperty(CellDefinition)) {
                        // a cell of an HTML page or of the window: its edge from the columns, a span down a merge
                        if (!edges.empty()) def.right = edges[size_t(k + cell.columnSpan() - 1)];
                        if (cell.rowSpan() > 1) def.vMerge = TableCell::First;
                    }
                    TableBordersOnCell(t->format(), def);
                    // Blocks of merged-away cells live inside the owning cell in Qt. They are
                    // skipped while the owner's text is collected and picked up at their own place
                    // in the branch below, so they are not written twice.
                    skipMergedAway_ = true;
                    items(cell.begin(), depth);
                    skipMergedAway_ = false;
                } else {
                    // The same key the loader stores in CellMergedAway, with the row in the high
                    // part: row 2, column 3 gives 131075.
                    const int place = r * 65536 + k;
                    auto it = away.find(place);
                    if (it != away.end()) {
                        def = CellFromDefinition(it->second.front().blockFormat().property(CellDefinition));
                        // skipMergedAway_ is false by now, so block() accepts these paragraphs.
                        for (const QTextBlock& b : it->second) block(b, depth, cell.begin());
                    } else {
                        // an empty cell merged into this one: its one empty paragraph
                        bool found = false;
                        QTextCharFormat mark;
                        // Each entry holds three values: the place, the cell definition and the
                        // char format of the mark before it. Entries of another size or for
                        // another place are passed over.
                        for (const QVariant& m : cell.format().property(CellsMergedIn).toList()) {
                            const QVariantList merged = m.toList();
                            if (merged.size() != 3 || merged[0].toInt() != place) continue;
                            def = CellFromDefinition(merged[1]);
                            mark = qvariant_cast<QTextFormat>(merged[2]).toCharFormat();
                            found = true;
                        }
                        const QTextTableCellFormat owner = cell.format().toTableCellFormat();
                        // Only the span's first column gets a continued cell; its right edge
                        // already takes in the other columns, which are skipped.
                        if (!found && !owner.hasProperty(CellDefinition) && cell.row() < r && cell.column() == k) {
                            // a span down that no file's merge made: an empty cell merged into the one above
                            def = FromQtCell(owner);
                            if (!edges.empty()) def.right = edges[size_t(k + cell.columnSpan() - 1)];
                            TableBordersOnCell(t->format(), def);
                            def.vMerge = TableCell::Continued;
                            found = true;
                        }
                        // The empty paragraph has no position of its own in the document, so it is
                        // included when the range touches the cell that absorbed it.
                        if (!found || (to_ < cell.firstPosition() || from_ > cell.lastPosition())) continue;
                        if (havePara_) {
                            // the mark before it as read, not the look of the text before it
                            b_.setCharFormat(charFormat(-1, mark));
                            b_.endParagraph(lastPara_);
                        }
                        // Opens the empty paragraph without a block behind it. lastPara_ is left
                        // unchanged, so it is closed with the paragraph format of the one before.
                        havePara_ = true;
                    }
                }
                const int after = b_.paragraphCount() + (havePara_ ? 1 : 0);
                // A cell that produced no paragraph in the range is dropped, and so is a row or a
                // table left with no cells. Partial ranges therefore give tables of only the cells
                // they reach.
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

    // The right edges of a table's columns in twips when each has a fixed width (an HTML page's
    // widths, a table made in the window), else none.
    static std::vector<int> columnEdges(const QTextTable& t) {
        // Widths are added up in pixels and rounded only at each edge, so rounding errors do not
        // pile up over many columns. Columns of 96 and 48 pixels give edges at 1440 and 2160
        // twips.
        const QTextTableFormat f = t.format();
        const QList<QTextLength> widths = f.columnWidthConstraints();
        if (widths.size() != t.columns()) return {};
        std::vector<int> edges;
        double x = 0;
        for (const QTextLength& w : widths) {
            if (w.type() != QTextLength::FixedLength) return {};
            x += w.rawValue();   // the whole column, as the loader gives it
            edges.push_back(pxToTwips(x));
        }
        return edges;
    }

    // Closes the paragraph before, opens this one and adds the part of its text inside the range.
    // The iterator `it` serves only to look at what follows the block.
    void block(const QTextBlock& blk, int depth, const QTextFrame::iterator& it) {
        const int bs = blk.position();
        const int be = bs + blk.length() - 1;   // without the separator
        // Touching the range is enough. In "abc\ndef" the range 0 to 4 includes the second block
        // as an empty paragraph, which keeps the separator at 3; the range 0 to 3 does not.
        if (be < from_ || bs > to_) return;
        if (skipMergedAway_ && blk.blockFormat().hasProperty(CellMergedAway)) return;
        // The loader marks the block it puts a table after when no paragraph stands there. It is
        // left out only while it is still empty and directly before a table; once typed into, it
        // is a paragraph like others.
        if (blk.length() == 1 && blk.blockFormat().boolProperty(TableLead)) {
            QTextFrame::iterator next = it;
            ++next;
            if (!next.atEnd() && qobject_cast<QTextTable*>(next.currentFrame())) return;
        }
        if (havePara_) {
            // the separator before this block is the '\n' of the paragraph before
            const QTextCharFormat mark = blk.charFormat();
            // For list items the loader gives the block the look of the item's text, for drawing
            // the number, and keeps the separator's real format in MarkFormat. That one is
            // restored here, uncached since it has no index in the document.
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
            // Clips the fragment to the range: one at 10 to 20 with a range of 14 to 17 yields
            // mid(4, 3).
            const int a = std::max(fs, from_), e = std::min(fe, to_);
            if (a >= e) continue;
            const QTextCharFormat qf = frag.charFormat();
            b_.setCharFormat(charFormat(frag.charFormatIndex(), qf));
            const QString t = frag.text().mid(a - fs, e - a);
            if (qf.objectType() == kHiddenTextObject) {
                const QString hidden = qf.stringProperty(HiddenText);
                // One object character stands for a whole hidden text. Qt joins neighbours of
                // equal format into one fragment, so there may be several, and each is expanded.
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

    // Translates a Qt format once per format index and reuses the result; an index of -1 means the
    // format did not come from the document's own table and bypasses the cache. Fonts, links and
    // rubies are registered in the builder on the way.
    CharFormat charFormat(int index, const QTextCharFormat& q) {
        auto it = index >= 0 ? chars_.find(index) : chars_.end();
        if (it != chars_.end()) return it->second;
        CharFormat f;
        const QString family = StoredFamily(q);
        if (!family.isEmpty()) f.font = b_.fontIndex(family);
        else if (!defaultFamily_.isEmpty()) f.font = b_.fontIndex(defaultFamily_);
        if (q.hasProperty(SizeStored) && q.fontPointSize() == kShrunkTextPt) {
            // shown smaller than the file has it, and not resized since
            f.size = float(q.doubleProperty(SizeStored));
        } else if (q.hasProperty(QTextFormat::FontPointSize)) {
            f.size = float(q.fontPointSize());
        } else if (q.hasProperty(QTextFormat::FontSizeAdjustment) && defaultSize_ > 0) {
            // Sizes of headings and <font size>: steps from the default size, as the view draws them.
            static const float steps[7] = {0.7f, 0.8f, 1.0f, 1.2f, 1.5f, 2.0f, 2.4f};
            // An adjustment of 3 gives step 5, twice the default: 24 pt for a default of 12. Step
            // 2 is the default itself, so the size is left unset.
            const int step = std::clamp(q.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
            if (step != 2) f.size = defaultSize_ * steps[step];
        }
        f.bold = q.fontWeight() >= QFont::DemiBold;
        f.italic = q.fontItalic();
        if (q.fontUnderline() || q.underlineStyle() != QTextCharFormat::NoUnderline)
            f.underline = q.boolProperty(DoubleUnderline) ? Underline::Double : Underline::Single;
        // The loader underlines links that had no underline and flags them, so a single underline
        // is dropped again here. A double one was not put there by that rule and stays.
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
            // Zero means no colour. rgb() sets full alpha, so black comes out as 0xff000000 and is
            // not mistaken for none.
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

    // Rebuilds a paragraph's format and, for a list item, finds or opens its model list. It
    // changes lists_, pieceOf_ and lastAtIndent_, so blocks must come in document order.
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
                // The model counts a multiple in 240ths of a line: 150 percent becomes 360. For
                // the other kinds the unit is twips, positive for a minimum height and negative
                // for a fixed one.
                f.lineSpacing = int(std::lround(q.lineHeight() * 240.0 / 100.0));
                f.lineMultiple = true;
                break;
            case QTextBlockFormat::MinimumHeight: f.lineSpacing = pxToTwips(q.lineHeight()); break;
            case QTextBlockFormat::FixedHeight: f.lineSpacing = -pxToTwips(q.lineHeight()); break;
            default: break;
            }
            // Exactly 100 percent is plain single spacing, which the model writes as zero.
            if (f.lineMultiple && f.lineSpacing == 240) f.lineSpacing = 0, f.lineMultiple = false;
            // A difference of one twip is rounding, so the stored value wins; a larger one means
            // the line height was changed after loading.
            if (q.hasProperty(LineSpacingTwips) && std::abs(q.intProperty(LineSpacingTwips) - f.lineSpacing) <= 1)
                f.lineSpacing = q.intProperty(LineSpacingTwips);
        }
        f.spaceBefore = pxToTwips(q.topMargin());
        f.spaceAfter = pxToTwips(q.bottomMargin());
        f.rightIndent = pxToTwips(q.rightMargin());
        // In a list Qt's indent positions the item, so the loader keeps the model's own indents in
        // properties; without them the margins are converted.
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
            // Group keys are odd and pointer keys have their lowest bit cleared, so the two kinds
            // cannot collide: group 3 becomes 7.
            quintptr key = grouped ? quintptr(lf.intProperty(ListGroup)) * 2 + 1 : quintptr(l) & ~quintptr(1);
            if (!grouped) {
                // an imported list in pieces: each piece goes on with the last list at its indent
                if (auto piece = pieceOf_.find(key); piece != pieceOf_.end()) key = piece->second;
                else if (lf.numberPrefix() == QChar(kListPieceMark) && lastAtIndent_.count(lf.indent()))
                    key = pieceOf_[key] = lastAtIndent_[lf.indent()];
                // Records the list the next piece at this indent will join. Since this moves on as
                // other lists appear, pieceOf_ remembers the choice for a piece's later items.
                lastAtIndent_[lf.indent()] = key;
            }
            // Qt counts indents from 1 and the model counts levels from 0: indent 1 is level 0.
            // The upper limit of 8 also keeps the index within `seen`.
            const int level = grouped ? std::clamp(lf.intProperty(ListLevelProp), 0, 8) : std::clamp(lf.indent() - 1, 0, 8);
            auto it = lists_.find(key);
            if (it == lists_.end()) {
                OpenList ol;
                ol.index = b_.addList(List{{ListLevel()}});
                it = lists_.emplace(key, ol).first;
            }
            List& list = it->second.list;
            if (int(list.levels.size()) <= level) list.levels.resize(size_t(level) + 1, FromQtListFormat(lf, level));
            // The first item met at a level decides its format. Later pieces of the same list do
            // not overwrite it, nor the start number it carries.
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
        // The prefix must have the mark at both ends with something between: mark, "5", mark gives
        // a start of 5. Anything else, or text that is no number, leaves the level's start as it
        // was.
        if (prefix.size() < 3 || prefix.front() != QChar(kListStartMark) || prefix.back() != QChar(kListStartMark)) return;
        bool ok = false;
        const int n = QStringView(prefix).mid(1, prefix.size() - 2).toInt(&ok);
        if (ok) level.start = n;
    }

    // A model list still being gathered. `index` is its reserved place in the document, and `seen`
    // tells levels 0 to 8 met in the text from those added just to fill the gap below a deeper
    // one.
    struct OpenList {
        int index = 0;
        List list;
        std::array<bool, 9> seen{};
    };

    // Held by reference, so the document must outlive the collector and stay unchanged during the
    // walk, which keeps iterators into it.
    const QTextDocument& doc_;
    int from_, to_;
    QString defaultFamily_;
    float defaultSize_ = 0;
    DocumentBuilder b_;
    // True once a paragraph has been opened and not yet ended; its format waits in lastPara_ until
    // the next one or run() closes it.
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

// Expects from and to already in order and within the document, as FromQTextDocument passes them;
// they are not checked again here.
Document CollectFromQTextDocument(const QTextDocument& doc, int from, int to) {
    return Collector(doc, from, to).run();
}

} // namespace rt
