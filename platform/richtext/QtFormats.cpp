/*
 * Translates character, paragraph and cell attributes between the model and Qt's formats, lays a
 * table's cells out on Qt's rectangular grid, and paints what Qt leaves undrawn. On the way in,
 * what Qt can draw becomes its own attribute and the file's exact value goes beside it as a user
 * property; on the way out the property supplies that value, often only while Qt's attribute still
 * stands. A table goes through GridOf, then column widths, then filling by the caller, then
 * FinishTableGrid, which needs all cells filled. Places of merged cells are written as row * 65536
 * + column throughout, and MergedAwayBlocks groups paragraphs by that key.
 */
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <map>

namespace rt {

namespace {

// Pixels at 96 to the inch over points at 72 to the inch: 12 pt is 16 px.
constexpr double kPxPerPt = 96.0 / 72.0;
// A twip is a twentieth of a point, so 1440 twips are 72 pt, or 96 px.
double twipsToPx(double twips) { return twips / 20.0 * kPxPerPt; }

// The order style, width, colour is what borderFromList reads back by index, so the two change
// together.
QVariantList borderToList(const Border& b) { return {int(b.style), b.width, uint(b.colour)}; }
// A list of another length, such as the empty one of a missing property, gives a default border.
// The style is clamped before the cast, so a stored number outside the enum cannot become a border
// style.
Border borderFromList(const QVariantList& l) {
    Border b;
    if (l.size() != 3) return b;
    b.style = Border::Style(std::clamp(l[0].toInt(), 0, int(Border::Thick)));
    b.width = l[1].toInt();
    b.colour = QRgb(l[2].toUInt());
    return b;
}

// A colour with zero alpha counts as not given. QRgb(0) therefore yields the fallback, while
// 0xFF000000 is a real black.
QColor colourOr(QRgb c, const QColor& fallback) { return qAlpha(c) ? QColor::fromRgb(c) : fallback; }

// A line as Qt draws it (a style, a width in pixels, a brush) as the model holds it; none
// for Qt's no-line style.
Border BorderOfQt(QTextFrameFormat::BorderStyle style, double widthPx, const QBrush& brush) {
    // Qt has more styles than the model: the dash-dot patterns become plain dashes, and the
    // default case takes solid and the remaining ones as a single line.
    Border b;
    switch (style) {
    case QTextFrameFormat::BorderStyle_None: return b;
    case QTextFrameFormat::BorderStyle_Double: b.style = Border::Double; break;
    case QTextFrameFormat::BorderStyle_Dotted: b.style = Border::Dotted; break;
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash: b.style = Border::Dashed; break;
    default: b.style = Border::Single; break;
    }
    // Pixels back to twips, the reverse of twipsToPx: 1 px is 0.75 pt, or 15 twips. At least 1 is
    // kept, so a hairline does not round to zero width.
    b.width = std::max(1, int(std::lround(widthPx / kPxPerPt * 20.0)));
    // Without a usable brush the colour is 0, whose zero alpha makes colourOr draw the line black
    // later.
    b.colour = brush.style() != Qt::NoBrush && brush.color().isValid() ? brush.color().rgb() : QRgb(0);
    return b;
}

} // namespace

// Adds to a format the caller has begun. It must run after the caller sets the text colour, since
// hollow letters replace the foreground with a transparent one.
void ToQtDecorations(const CharFormat& f, float defaultSize, QTextCharFormat& q) {
    // The outline width and the baseline offset are relative to the font size, so text without a
    // size of its own is measured by the default.
    const float size = f.size > 0 ? f.size : defaultSize;
    if (qAlpha(f.underlineColour)) q.setUnderlineColor(QColor::fromRgb(f.underlineColour));
    if (f.strike && f.doubleStrike) q.setProperty(DoubleStrike, true);
    if (f.strike && qAlpha(f.strikeColour)) q.setProperty(StrikeColour, uint(f.strikeColour));
    // strokeWidth counts twentieths of a percent of the font size, and 0 stands for 60, or 3
    // percent. At 24 pt (32 px) that is 0.96 px; at 12 pt it would be 0.48 px and is raised to
    // 0.6.
    if (f.outline) {
        // positive widths (and \outl alone) draw the outline only; negative ones over the filled letters
        const double width = std::max(0.6, size * kPxPerPt * std::abs(f.strokeWidth ? f.strokeWidth : 60) / 20.0 / 100.0);
        q.setTextOutline(QPen(colourOr(f.fg, Qt::black), width));
        q.setProperty(OutlineStroke, f.strokeWidth);
        // The real text colour moves to OutlineFill because the foreground turns transparent.
        // FromQtDecorations takes it from there; otherwise the text would be read as having no
        // visible colour.
        if (f.strokeWidth >= 0) {
            q.setProperty(OutlineFill, uint(f.fg));
            q.setForeground(QColor(Qt::transparent));
        }
    }
    // Qt wants the offset as a percentage of the font size: a shift of 6 half-points is 3 pt,
    // which at 12 pt gives 25. The divisor is at least 1, so a tiny size cannot blow the result
    // up.
    if (f.baselineShift && f.script == Script::Normal) {
        q.setBaselineOffset(f.baselineShift / 2.0 / std::max(1.0f, size) * 100.0);
        q.setProperty(BaselineHalfPoints, f.baselineShift);
    } else if (f.baselineShift) {
        // With superscript or subscript the shift is stored but not handed to Qt as an offset, so
        // it does not add to the script's own displacement.
        q.setProperty(BaselineHalfPoints, f.baselineShift);
    }
    // Qt gets pixels, 30 twips being 2 px, and the whole number of twips is kept beside them so
    // that reading back needs no rounding.
    if (f.spacing) {
        q.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        q.setFontLetterSpacing(twipsToPx(f.spacing));
        q.setProperty(SpacingTwips, f.spacing);
    }
    if (f.langCharset) q.setProperty(LangCharset, f.langCharset);
}

// Completes an f whose underline, strike and text colour the caller has already read: the first
// two decide what is looked at here, and the colour may be replaced.
void FromQtDecorations(const QTextCharFormat& q, CharFormat& f) {
    // A colour left on text that is no longer underlined is ignored.
    if (f.underline != Underline::None && q.hasProperty(QTextFormat::TextUnderlineColor) && q.underlineColor().isValid())
        f.underlineColour = q.underlineColor().rgb();
    // The second strike implies the first, even where Qt's own strike-out was not reported in f.
    if (q.boolProperty(DoubleStrike)) f.strike = true;
    if (f.strike) {
        f.doubleStrike = q.boolProperty(DoubleStrike);
        if (q.hasProperty(StrikeColour)) f.strikeColour = QRgb(q.property(StrikeColour).toUInt());
    }
    // Both the property and a live outline pen are required, so an outline taken off in Qt does
    // not come back from the leftover property. The width comes from the property because the pen
    // holds pixels with a lower limit.
    if (q.hasProperty(OutlineStroke) && q.textOutline().style() != Qt::NoPen) {
        f.outline = true;
        f.strokeWidth = q.intProperty(OutlineStroke);
        if (q.hasProperty(OutlineFill)) f.fg = QRgb(q.property(OutlineFill).toUInt());
    }
    if (q.hasProperty(BaselineHalfPoints)) f.baselineShift = q.intProperty(BaselineHalfPoints);
    // The stored twips count only while Qt's format still has a non-zero absolute spacing; spacing
    // that was reset reads as none.
    if (q.hasProperty(SpacingTwips) && q.fontLetterSpacingType() == QFont::AbsoluteSpacing && q.fontLetterSpacing() != 0)
        f.spacing = q.intProperty(SpacingTwips);
    f.langCharset = q.intProperty(LangCharset);
}

// The background is what Qt paints, and ParaShading marks it as the paragraph's shading. Borders
// go into a property alone, which DrawBlockFrame paints from.
void ToQtParagraphFrame(const ParagraphFormat& f, QTextBlockFormat& q) {
    if (qAlpha(f.shading)) {
        q.setBackground(QColor::fromRgb(f.shading));
        q.setProperty(ParaShading, uint(f.shading));
    }
    const Border none;
    // One side that differs from a default border is enough to store all four, in the order top,
    // bottom, left, right. DrawBlockFrame and FromQtParagraphFrame index the list by that order.
    if (f.borderTop != none || f.borderBottom != none || f.borderLeft != none || f.borderRight != none)
        q.setProperty(ParaBorders, QVariantList{borderToList(f.borderTop), borderToList(f.borderBottom),
                                                borderToList(f.borderLeft), borderToList(f.borderRight)});
}

// The colour is read from the background itself; ParaShading only tells that the background is a
// shading. A background without that property leaves f.shading as it was.
void FromQtParagraphFrame(const QTextBlockFormat& q, ParagraphFormat& f) {
    if (q.hasProperty(ParaShading) && q.background().style() != Qt::NoBrush)
        f.shading = q.background().color().rgb();
    const QVariantList b = q.property(ParaBorders).toList();
    // A paragraph without the property yields an empty list, and the borders in f stay untouched.
    if (b.size() == 4) {
        f.borderTop = borderFromList(b[0].toList());
        f.borderBottom = borderFromList(b[1].toList());
        f.borderLeft = borderFromList(b[2].toList());
        f.borderRight = borderFromList(b[3].toList());
    }
}

// Sets what Qt draws of the cell, then stores the full definition with its right edge and merge
// states, which Qt's format has no place for. Top alignment sets no attribute.
void ToQtCell(const TableCell& c, QTextTableCellFormat& q) {
    if (c.valign == TableCell::Center) q.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    if (c.valign == TableCell::Bottom) q.setVerticalAlignment(QTextCharFormat::AlignBottom);
    // A cell's format is also the format of the mark before its first paragraph: a
    // background that mark brought is no shading of the cell's.
    if (qAlpha(c.shading)) q.setBackground(QColor::fromRgb(c.shading));
    else q.clearBackground();
    // Pairs each border with its three setters, so one loop treats the four sides alike.
    const struct {
        const Border& b;
        void (QTextTableCellFormat::*width)(qreal);
        void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
        void (QTextTableCellFormat::*brush)(const QBrush&);
    } sides[] = {
        {c.borderTop, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle, &QTextTableCellFormat::setTopBorderBrush},
        {c.borderLeft, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle, &QTextTableCellFormat::setLeftBorderBrush},
        {c.borderBottom, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle, &QTextTableCellFormat::setBottomBorderBrush},
        {c.borderRight, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle, &QTextTableCellFormat::setRightBorderBrush},
    };
    for (const auto& s : sides) {
        // A side without a line gets none of Qt's border properties; FromQtCell tells the absence
        // of a style from a style that was set.
        if (s.b.style == Border::None) continue;
        (q.*s.width)(std::max(1.0, twipsToPx(s.b.width)));
        // Thick has no counterpart in this mapping and is drawn solid at its given width.
        // CellDefinition still holds it as Thick.
        const QTextFrameFormat::BorderStyle st = s.b.style == Border::Double ? QTextFrameFormat::BorderStyle_Double
            : s.b.style == Border::Dotted ? QTextFrameFormat::BorderStyle_Dotted
            : s.b.style == Border::Dashed ? QTextFrameFormat::BorderStyle_Dashed : QTextFrameFormat::BorderStyle_Solid;
        (q.*s.style)(st);
        (q.*s.brush)(colourOr(s.b.colour, Qt::black));
    }
    q.setProperty(CellDefinition, CellDefinitionValue(c));
}

// The nine entries are read by index in CellFromDefinition, which rejects any other count. A new
// attribute needs a change in both places. Unlike ParaBorders, the sides run top, left, bottom,
// right.
QVariant CellDefinitionValue(const TableCell& c) {
    return QVariantList{c.right, int(c.valign), uint(c.shading), borderToList(c.borderTop), borderToList(c.borderLeft),
                        borderToList(c.borderBottom), borderToList(c.borderRight), int(c.hMerge), int(c.vMerge)};
}

// Starts from the stored definition, or a default cell when there is none, and lets the live
// alignment and background override it. Borders are taken from Qt only for a cell without a
// definition.
TableCell FromQtCell(const QTextTableCellFormat& q) {
    TableCell c = CellFromDefinition(q.property(CellDefinition));
    // what was set in the window since counts over what was read
    if (q.verticalAlignment() == QTextCharFormat::AlignMiddle) c.valign = TableCell::Center;
    else if (q.verticalAlignment() == QTextCharFormat::AlignBottom) c.valign = TableCell::Bottom;
    else if (q.hasProperty(QTextFormat::TextVerticalAlignment)) c.valign = TableCell::Top;
    // A transparent background (an HTML page's "background: transparent") is no shading, not black.
    const QBrush bg = q.background();
    // The stored shading is replaced in either case, so a background removed since reading leaves
    // the cell unshaded.
    c.shading = bg.style() != Qt::NoBrush && bg.color().alpha() > 0 ? bg.color().rgb() : QRgb(0);
    // A cell of no file's table (an HTML page's) has its lines in Qt's own properties.
    if (!q.hasProperty(CellDefinition)) {
        // The style property decides whether a side has a line; a width or brush without a style
        // gives no border.
        auto side = [&](QTextFormat::Property style, double width, const QBrush& brush) {
            return q.hasProperty(style) ? BorderOfQt(QTextFrameFormat::BorderStyle(q.intProperty(style)), width, brush)
                                        : Border();
        };
        c.borderTop = side(QTextFormat::TableCellTopBorderStyle, q.topBorder(), q.topBorderBrush());
        c.borderLeft = side(QTextFormat::TableCellLeftBorderStyle, q.leftBorder(), q.leftBorderBrush());
        c.borderBottom = side(QTextFormat::TableCellBottomBorderStyle, q.bottomBorder(), q.bottomBorderBrush());
        c.borderRight = side(QTextFormat::TableCellRightBorderStyle, q.rightBorder(), q.rightBorderBrush());
    }
    return c;
}

// The table's one border is converted once and copied to the sides still at None, so a cell's own
// lines win.
void TableBordersOnCell(const QTextTableFormat& table, TableCell& c) {
    if (table.border() <= 0 || table.borderStyle() == QTextFrameFormat::BorderStyle_None) return;
    const Border b = BorderOfQt(table.borderStyle(), table.border(), table.borderBrush());
    for (Border* side : {&c.borderTop, &c.borderLeft, &c.borderBottom, &c.borderRight})
        if (side->style == Border::None) *side = b;
}

// Anything but a list of nine gives a default cell. The enums are clamped to 0..2 before their
// casts and a negative right edge becomes 0, so damaged values stay within range.
TableCell CellFromDefinition(const QVariant& v) {
    TableCell c;
    const QVariantList l = v.toList();
    if (l.size() == 9) {
        c.right = std::max(0, l[0].toInt());
        c.valign = TableCell::VAlign(std::clamp(l[1].toInt(), 0, 2));
        c.shading = QRgb(l[2].toUInt());
        c.borderTop = borderFromList(l[3].toList());
        c.borderLeft = borderFromList(l[4].toList());
        c.borderBottom = borderFromList(l[5].toList());
        c.borderRight = borderFromList(l[6].toList());
        c.hMerge = TableCell::Merge(std::clamp(l[7].toInt(), 0, 2));
        c.vMerge = TableCell::Merge(std::clamp(l[8].toInt(), 0, 2));
    }
    return c;
}

// Cells carry only their right edges, so the distinct edges of all rows become the columns. Rows
// ending at 2000, 6000 and at 4000, 6000 give three columns. The first row's second cell starts in
// column 1 and spans 2; the second row's first cell starts in column 0 and spans 2. Merges are
// applied afterwards, on these positions.
TableGrid GridOf(const Table& t) {
    TableGrid g;
    bool edges = true;
    std::vector<int> all;
    for (const TableRow& r : t.rows) {
        int x = 0;
        for (const TableCell& c : r.cells) {
            // Edges must rise strictly from 0 within a row. A single repeated, falling or zero
            // edge makes the whole table use the plain layout below, since columns could not be
            // told apart by it.
            if (c.right <= x) edges = false;
            x = c.right;
            all.push_back(c.right);
        }
    }
    g.cells.resize(t.rows.size());
    // The limit counts the cells of all rows, before equal edges are joined. This path also
    // returns before the merge step, so merge flags have no effect here and widths stays empty.
    if (!edges || all.size() > 4096) {
        // no usable edges: cell k of each row in column k, sized by Qt
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t k = 0; k < t.rows[r].cells.size(); ++k) g.cells[r].push_back({int(r), int(k)});
            g.columns = std::max(g.columns, int(t.rows[r].cells.size()));
        }
        return g;
    }
    std::sort(all.begin(), all.end());
    // unique drops only neighbouring duplicates, hence the sort first. The sorted order also
    // serves the binary search in columnOf.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    g.columns = int(all.size());
    int prev = 0;
    for (int e : all) {
        // Each column runs from the previous edge to its own, the first from 0: edges 2000 and
        // 6000 give 2000 and 4000 twips.
        g.widths.push_back(twipsToPx(e - prev));
        prev = e;
    }
    // Gives the index of the column that ends at the edge. Each edge asked for was collected
    // above, so the search finds it exactly.
    auto columnOf = [&](int edge) { return int(std::lower_bound(all.begin(), all.end(), edge) - all.begin()); };
    for (size_t r = 0; r < t.rows.size(); ++r) {
        int left = 0;
        for (const TableCell& c : t.rows[r].cells) {
            GridCell gc;
            gc.row = int(r);
            // A cell begins in the column after the one ending at its left edge. Its span then
            // runs through the column ending at its right edge, both included.
            gc.column = left > 0 ? columnOf(left) + 1 : 0;
            gc.columnSpan = std::max(1, columnOf(c.right) - gc.column + 1);
            left = c.right;
            g.cells[r].push_back(gc);
        }
    }
    // merges: a continued cell widens the cell before it, or lengthens the one above it
    for (size_t r = 0; r < t.rows.size(); ++r) {
        // Rows are taken from the top and cells from the left, so the cells a merge may join have
        // already been settled.
        std::vector<GridCell>& row = g.cells[r];
        for (size_t k = 0; k < row.size(); ++k) {
            const TableCell& c = t.rows[r].cells[k];
            if (c.hMerge == TableCell::Continued && k > 0) {
                // Steps back over cells already merged away to the one that covers them. If even
                // the first cell of the row was merged upwards, there is no owner and this cell
                // stays separate.
                size_t owner = k - 1;
                while (owner > 0 && row[owner].mergedAway) --owner;
                if (!row[owner].mergedAway && row[owner].rowSpan == 1) {
                    // The span is counted from the owner's column to this cell's end: an owner at
                    // column 0 and a cell at column 1 spanning 2 give 3.
                    row[owner].columnSpan = row[k].column + row[k].columnSpan - row[owner].column;
                    row[k].mergedAway = true;
                }
            } else if (c.vMerge == TableCell::Continued && r > 0) {
                // the first cell of the merge above, at the same column and width
                for (int up = int(r) - 1; up >= 0; --up) {
                    // Cells merged away are passed over, so the third row of a vertical merge
                    // finds the cell in the first row rather than its own neighbour above.
                    GridCell* above = nullptr;
                    for (GridCell& a : g.cells[size_t(up)])
                        if (!a.mergedAway && a.column == row[k].column && a.columnSpan == row[k].columnSpan) above = &a;
                    if (!above) continue;
                    // The cell found must reach down to this row. With row 0 and a span of 2 it
                    // joins row 2; if a row in between broke the merge, the sum falls short and
                    // the cell stays separate.
                    if (above->row + above->rowSpan == int(r)) {
                        above->rowSpan += 1;
                        row[k].mergedAway = true;
                    }
                    break;
                }
            }
        }
    }
    return g;
}

// A grid without widths leaves the format unchanged, so Qt sizes the columns.
void SetColumnWidths(QTextTableFormat& format, const TableGrid& grid) {
    if (!grid.widths.empty()) {
        // the file's widths: a cell's text wraps in it as it does there. Qt's fixed width of a
        // column of a collapsed table is the whole column, its padding and lines inside it.
        QList<QTextLength> widths;
        // Sums the widths after the 4 px minimum, so the table's width agrees with the constraints
        // given for its columns.
        double whole = 0;
        for (double w : grid.widths) {
            widths.append(QTextLength(QTextLength::FixedLength, std::max(4.0, w)));
            whole += std::max(4.0, w);
        }
        format.setColumnWidthConstraints(widths);
        // the table as wide as its columns: a copy's HTML says so, which LibreOffice lays the columns out by
        format.setWidth(QTextLength(QTextLength::FixedLength, whole));
    }
}

// The share is a whole number of twips and at least 1. Zero or fewer columns give an empty list,
// for which SetColumnWidths does nothing.
void EvenColumnWidths(QTextTableFormat& format, int columns) {
    TableGrid grid;
    grid.widths.assign(size_t(std::max(0, columns)), twipsToPx(std::max(1, kEvenTableWidth / std::max(1, columns))));
    SetColumnWidths(format, grid);
}

// The order of steps matters: the marks are copied before mergeCells discards them, the extra
// spaces and blocks go once the merges have made them, and the merged cells are recorded on their
// owners last. `filled` needs an entry for each row of t and each column of the grid.
void FinishTableGrid(QTextTable& table, const Table& t, const TableGrid& grid, const std::vector<std::vector<bool>>& filled) {
    const int columns = grid.columns;
    // grid cells no cell of the file stands in
    for (int r = 0; r < int(t.rows.size()); ++r) {
        for (int x = 0; x < columns; ++x) {
            if (filled[size_t(r)][size_t(x)]) continue;
            QTextTableCell qc = table.cellAt(r, x);
            QTextTableCellFormat cf = qc.format().toTableCellFormat();
            cf.setProperty(CellFiller, true);
            qc.setFormat(cf);
        }
    }
    // The format of a cell merged away is the mark of the paragraph before it, which
    // goes with the cell when Qt merges it.
    std::map<int, QTextCharFormat> marks;
    for (size_t r = 0; r < grid.cells.size(); ++r)
        for (const GridCell& at : grid.cells[r])
            if (at.mergedAway && at.column < columns) {
                // The copy outlives the cell it came from, so its object index and type are
                // cleared. It is filed under the cell's place: row 2, column 3 is 131075.
                QTextCharFormat mark = table.cellAt(int(r), at.column).format();
                mark.clearProperty(QTextFormat::ObjectIndex);
                mark.setObjectType(QTextFormat::NoObject);
                marks[int(r) * 65536 + at.column] = mark;
            }
    for (const std::vector<GridCell>& row : grid.cells)
        for (const GridCell& at : row)
            if (!at.mergedAway && (at.rowSpan > 1 || at.columnSpan > 1) && at.column < columns)
                table.mergeCells(at.row, at.column, at.rowSpan, std::min(at.columnSpan, columns - at.column));
    // Qt puts a space (across) or a paragraph break (down) where a merged cell with text
    // began; the bridge gave such a cell an empty first block, so the space or that block
    // goes again and the cell's own paragraphs are as they were.
    for (QTextBlock b = table.firstCursorPosition().block(); b.isValid() && b.position() < table.lastPosition(); b = b.next()) {
        // Only paragraphs tagged as coming from a merged cell are looked at, and of those only the
        // first of each cell: one whose predecessor bears the same place continues that cell.
        if (!b.blockFormat().hasProperty(CellMergedAway)) continue;
        const QTextBlock prev = b.previous();
        const QVariant place = b.blockFormat().property(CellMergedAway);
        if (!prev.isValid() || prev.blockFormat().property(CellMergedAway) == place) continue;
        QTextCursor c(table.document());
        // A length of 1 is an empty block, with nothing but its paragraph break. Deleting that
        // break makes b start where the empty block stood, so b is looked up again there before
        // the loop goes on.
        if (prev.length() == 1) {
            const int at = prev.position();
            c.setPosition(at);
            c.deleteChar();
            b = table.document()->findBlock(at);
        } else if (prev.text().endsWith(QLatin1Char(' '))) {
            // The position b will have once the space is gone: with b at 20, the break is at 19
            // and the space at 18, and deleting the space moves b to 19.
            const int at = b.position() - 1;
            c.setPosition(at - 1);
            c.deleteChar();
            b = table.document()->findBlock(at);
        }
    }
    // Qt drops the empty cells it merges: the merged cell keeps what they were.
    for (size_t r = 0; r < grid.cells.size(); ++r) {
        for (size_t k = 0; k < grid.cells[r].size(); ++k) {
            const GridCell& at = grid.cells[r][k];
            if (!at.mergedAway || at.column >= columns) continue;
            // After the merge, the old place of the cell resolves to the cell that now covers it,
            // and that one takes the record. Several cells merged into one owner are appended in
            // row, then column order.
            QTextTableCell owner = table.cellAt(int(r), at.column);
            QTextTableCellFormat cf = owner.format().toTableCellFormat();
            QVariantList merged = cf.property(CellsMergedIn).toList();
            const int place = int(r) * 65536 + at.column;
            merged.append(QVariant(QVariantList{place, CellDefinitionValue(t.rows[r].cells[k]), QVariant(QTextFormat(marks[place]))}));
            cf.setProperty(CellsMergedIn, merged);
            owner.setFormat(cf);
        }
    }
    // The paragraphs stay in the document, where MergedAwayBlocks finds them, but the two drawing
    // functions below skip invisible blocks.
    for (QTextBlock b = table.firstCursorPosition().block(); b.isValid() && b.position() < table.lastPosition(); b = b.next())
        if (b.blockFormat().hasProperty(CellMergedAway)) b.setVisible(false);
}

std::map<int, std::vector<QTextBlock>> MergedAwayBlocks(const QTextTable& table) {
    // The paragraphs of cells merged into others, by the place the cell had.
    std::map<int, std::vector<QTextBlock>> away;
    for (int r = 0; r < table.rows(); ++r) {
        for (int k = 0; k < table.columns(); ++k) {
            QTextTableCell cell = table.cellAt(r, k);
            // cellAt returns the same cell for each grid place it spans. Only its top left place
            // is used, or a cell spanning two columns would list its paragraphs twice.
            if (!cell.isValid() || cell.row() != r || cell.column() != k) continue;
            // The iterator also stops at nested frames, where currentBlock is invalid, so
            // paragraphs of a table inside the cell are not collected.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock b = it.currentBlock();
                if (b.isValid() && b.blockFormat().hasProperty(CellMergedAway))
                    away[b.blockFormat().intProperty(CellMergedAway)].push_back(b);
            }
        }
    }
    return away;
}

// Works fragment by fragment and, within each, line by line, because a decorated stretch may wrap.
// It needs a finished layout, and a block without lines draws nothing, not even its list marker.
void DrawBlockDecorations(QPainter& p, const QTextBlock& b, const QPointF& origin) {
    const QTextLayout* tl = b.layout();
    if (!tl || !b.isVisible() || tl->lineCount() == 0) return;
    const QTextDocument* doc = b.document();
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid()) continue;
        const QTextCharFormat f = frag.charFormat();
        // The second underline depends on Qt's underline still being on, so switching that off
        // removes both.
        const bool doubleUnder = f.boolProperty(DoubleUnderline) && f.fontUnderline();
        const bool strike = f.boolProperty(DoubleStrike) || (f.fontStrikeOut() && f.hasProperty(StrikeColour));
        if (!doubleUnder && !strike) continue;
        const QFont font = f.font().resolve(doc->defaultFont());
        const QFontMetricsF fm(font);
        const double width = std::max(0.5, fm.lineWidth());
        // Hollow letters have a transparent foreground; their lines fall back to black instead of
        // being invisible.
        const QColor text = f.foreground().style() != Qt::NoBrush && f.foreground().color().alpha() ? f.foreground().color()
                                                                                                  : QColor(Qt::black);
        // Fragment positions count from the start of the document, line positions from the start
        // of the block.
        const int from = frag.position() - b.position();
        const int to = from + frag.length();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            // The part of the fragment on this line: a fragment at 5 to 30 and a line holding 20
            // to 40 meet at 20 to 30. An empty overlap is skipped.
            const int a = std::max(from, l.textStart());
            const int e = std::min(to, l.textStart() + l.textLength());
            if (a >= e) continue;
            const double x0 = origin.x() + l.cursorToX(a), x1 = origin.x() + l.cursorToX(e);
            const double base = origin.y() + l.y() + l.ascent();
            if (doubleUnder) {
                // Qt draws the first line by the faces that draw the glyphs (a fallback face for
                // CJK text in a Latin font): the second goes below the lowest of them.
                double pos = std::max(1.0, fm.underlinePos()), thick = width;
                for (const QGlyphRun& run : l.glyphRuns(a, e - a)) {
                    const QRawFont raw = run.rawFont();
                    pos = std::max(pos, raw.underlinePosition());
                    thick = std::max(thick, raw.lineThickness());
                }
                const QColor c = f.underlineColor().isValid() ? f.underlineColor() : text;
                p.setPen(QPen(c, thick));
                // Leaves a gap below the first underline: with pos 2 and thick 1, the second is
                // centred 4.5 px under the baseline.
                const double y = base + pos + 2 * thick + thick / 2;
                p.drawLine(QPointF(x0, y), QPointF(x1, y));
            }
            if (strike) {
                const QColor c = f.hasProperty(StrikeColour) ? QColor::fromRgb(QRgb(f.property(StrikeColour).toUInt())) : text;
                p.setPen(QPen(c, width));
                // strikeOutPos is a height above the baseline, and y grows downwards, so it is
                // subtracted.
                const double y = base - fm.strikeOutPos();
                if (f.boolProperty(DoubleStrike)) {
                    // two lines about where the single one stands
                    p.drawLine(QPointF(x0, y - width), QPointF(x1, y - width));
                    p.drawLine(QPointF(x0, y + width), QPointF(x1, y + width));
                } else {
                    p.drawLine(QPointF(x0, y), QPointF(x1, y));   // over Qt's own, in the strike colour
                }
            }
        }
    }
    // Called once per block outside the fragment loop, so a list item without text is numbered
    // too.
    DrawListNumber(p, b, origin);
    if (const QTextList* list = b.textList(); list && list->format().boolProperty(ListDrawnMarker) && tl->lineCount()) {
        // the level's own marker, where Qt puts a number: right-aligned before the text, a space apart
        const QString marker = list->format().stringProperty(ListBullet);
        const QTextCharFormat cf = b.charFormat();
        const QFont font = cf.font().resolve(doc->defaultFont());
        const QFontMetricsF fm(font);
        const QTextLine first = tl->lineAt(0);
        // The marker ends one space before the first line's text. Its own width is then taken off
        // to find where drawing starts, so longer markers extend to the left.
        const double right = origin.x() + first.x() - fm.horizontalAdvance(QLatin1Char(' '));
        p.setFont(font);
        p.setPen(cf.foreground().style() != Qt::NoBrush && cf.foreground().color().alpha() ? cf.foreground().color()
                                                                                          : QColor(Qt::black));
        p.drawText(QPointF(right - fm.horizontalAdvance(marker), origin.y() + first.y() + first.ascent()), marker);
    }
}

// Neighbouring paragraphs whose border lists are equal share a box: each draws its own sides,
// while the first draws the top and the last the bottom.
void DrawBlockFrame(QPainter& p, const QTextBlock& b, const QPointF& origin) {
    const QTextLayout* tl = b.layout();
    if (!tl || !b.isVisible() || tl->lineCount() == 0) return;
    // Paragraph borders: a run of paragraphs with the same borders is one box.
    const QVariantList borders = b.blockFormat().property(ParaBorders).toList();
    if (borders.size() != 4) return;
    // Without a neighbour the value is an invalid QVariant, which differs from a list of borders,
    // so the box closes at the ends of the document.
    const QVariant prev = b.previous().isValid() ? b.previous().blockFormat().property(ParaBorders) : QVariant();
    const QVariant next = b.next().isValid() ? b.next().blockFormat().property(ParaBorders) : QVariant();
    const QTextBlockFormat bf = b.blockFormat();
    const QTextLine first = tl->lineAt(0), last = tl->lineAt(tl->lineCount() - 1);
    // Uses the line's full width if the text is narrower, so short paragraphs in one box still
    // have their right sides aligned.
    const double left = origin.x() - 2, right = origin.x() + std::max(tl->boundingRect().right(), first.width()) + 2;
    // Inside a run the sides start higher by the top margin, which bridges the gap to the
    // paragraph above; with a margin of 8 px they begin 8 px over the first line.
    const double top = origin.y() + first.y() - (prev == b.blockFormat().property(ParaBorders) ? bf.topMargin() : 1);
    const double bottom = origin.y() + last.y() + last.height() + 1;
    // A double border is two strokes, the second moved by `step`, which each call points towards
    // the inside of the box. Thick doubles the pen's width.
    auto line = [&](const Border& br, QPointF a, QPointF e, QPointF step) {
        if (br.style == Border::None) return;
        QPen pen(colourOr(br.colour, Qt::black), std::max(1.0, twipsToPx(br.width) * (br.style == Border::Thick ? 2 : 1)));
        if (br.style == Border::Dotted) pen.setStyle(Qt::DotLine);
        if (br.style == Border::Dashed) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(a, e);
        if (br.style == Border::Double) p.drawLine(a + step, e + step);
    };
    const QVariant own = bf.property(ParaBorders);
    // The indexes follow the order ToQtParagraphFrame stores: top, bottom, left, right.
    if (prev != own) line(borderFromList(borders[0].toList()), {left, top}, {right, top}, {0, 2.5});
    if (next != own) line(borderFromList(borders[1].toList()), {left, bottom}, {right, bottom}, {0, -2.5});
    line(borderFromList(borders[2].toList()), {left, top}, {left, bottom}, {2.5, 0});
    line(borderFromList(borders[3].toList()), {right, top}, {right, bottom}, {-2.5, 0});
}

} // namespace rt
