#pragma once
// The model's attributes in Qt's formats, for the bridge to the editor's
// QTextDocument: what Qt can draw is set as Qt's own attribute, what it cannot
// say is kept beside it as a property, so a round trip loses nothing. What Qt
// draws short of (a second underline or strike, a strike colour, paragraph
// borders) is painted over the text by DrawBlockDecorations.
#include "platform/richtext/Document.h"

#include <QTextBlock>
#include <QTextFormat>
#include <map>
#include <vector>

class QPainter;
class QTextTable;
class QTextTableFormat;
class QRectF;
class QPointF;

namespace rt {

enum QtProperty {
    DoubleUnderline = QTextFormat::UserProperty + 1,
    Hidden,
    AttachmentData,
    AttachmentFormat,
    AttachmentName,
    AttachmentWidthPt,
    AttachmentHeightPt,
    ParaNatural,
    ListGroup,
    ListLevelProp,
    ListBullet,
    ListStart,
    ListIndent,
    ParaLeftIndent,
    ParaFirstIndent,
    LineSpacingTwips,
    TableLead,      // the empty block Qt keeps before a table at the start of a cell or document
    LinkShownColour,    // the link colour and underline the view adds to a link without its own;
    LinkShownUnderline, // not part of the text's attributes
    FamilyKey,      // the family as a string: Qt hashes a list of families all alike
    FamilyName,     // the family of text not drawn by its name (see ViewFamilies)
    FamilyDrawn,    // what such text is drawn with instead
    SizeStored,     // the size of text shown smaller than the file has it (see the loader's budget)
    DoubleStrike,
    StrikeColour,
    OutlineStroke,      // \strokewidth as read
    OutlineFill,        // the text colour of hollow letters, drawn transparent
    BaselineHalfPoints,
    SpacingTwips,
    LangCharset,
    HiddenText,         // hidden text, kept in an object character that is drawn as nothing
    ParaShading,
    ParaBorders,        // QVariantList: top, bottom, left, right
    CellDefinition,     // QVariantList of the cell's attributes as read
    CellMergedAway,     // a block of a cell merged into another: the cell's row * 65536 + column
    CellFiller,         // a grid cell no cell of the file stands in (a row shorter than the widest)
    CellsMergedIn,      // on a merged cell: the cells merged into it, as [place, definition, mark before it]
    ListDrawnMarker,    // a list whose bullet Qt has no style for: drawn by DrawBlockDecorations
    MarkFormat,         // a list item's block: the format of the paragraph mark before it (the
                        // block's own char format is the marker's)
    RubyInstruction,    // the ruby field the text is the base of (Document::rubies)
    ShownWidthPx,       // the size a picture is shown at when smaller than its own
    ShownHeightPx,
    ListChunkStyle,     // a numbered list held in several Qt lists: the style drawn by
                        // DrawListNumber (Qt would count each piece from 1)
    ListChunkBefore,    // the object index of the piece of the list before this one
    ListPieceFrom,      // while a pasted list goes into the view: the object index the piece had
                        // where it was read, which the pieces after it name
};

// The object type of hidden text: no handler is registered, so Qt gives it no size.
constexpr int kHiddenTextObject = QTextFormat::UserObject + 7;

// The attributes beyond Qt's basics onto q (fonts, weight, colours, links are the bridge's).
void ToQtDecorations(const CharFormat& f, float defaultSize, QTextCharFormat& q);
void FromQtDecorations(const QTextCharFormat& q, CharFormat& f);

void ToQtParagraphFrame(const ParagraphFormat& f, QTextBlockFormat& q);
void FromQtParagraphFrame(const QTextBlockFormat& q, ParagraphFormat& f);

void ToQtCell(const TableCell& c, QTextTableCellFormat& q);
// The cell's attributes; paragraphs are the caller's.
TableCell FromQtCell(const QTextTableCellFormat& q);
// The lines a table made in the window (or an imported page) draws around every cell,
// as the sides of c that have none of their own; nothing for a table without a border.
void TableBordersOnCell(const QTextTableFormat& table, TableCell& c);
// A cell's attributes as one value, for cells merged into another.
QVariant CellDefinitionValue(const TableCell& c);
TableCell CellFromDefinition(const QVariant& v);

// Where the cells of a table stand in Qt's grid: one column between each two
// distinct cell edges of all rows, so a row with other edges spans columns;
// merged cells make one cell of the first and those merged into it.
struct GridCell {
    int row = 0, column = 0;
    int rowSpan = 1, columnSpan = 1;
    bool mergedAway = false;    // drawn as part of another cell
};
struct TableGrid {
    int columns = 0;
    std::vector<double> widths;                 // pixels a column; empty when the file gave no edges
    std::vector<std::vector<GridCell>> cells;   // per row of the table, per cell of the row
};
TableGrid GridOf(const Table& t);
// The grid's column widths as the table's constraints (none when the file gave no edges).
void SetColumnWidths(QTextTableFormat& format, const TableGrid& grid);
// Columns of the even shares a save gives a table of no widths (after the format's border and padding are set).
void EvenColumnWidths(QTextTableFormat& format, int columns);
// After the cells are filled (filled: the grid cells a cell of the file stands in), the
// merges: cells merged into another, and the grid cells no cell stands in, are marked so
// that FromQTextDocument gives back the cells that were read.
void FinishTableGrid(QTextTable& table, const Table& t, const TableGrid& grid, const std::vector<std::vector<bool>>& filled);
// The paragraphs Qt moved into merged cells from the cells merged into them, by the
// place (row * 65536 + column) those cells had.
std::map<int, std::vector<QTextBlock>> MergedAwayBlocks(const QTextTable& table);

// Paints what Qt does not draw of the block's formats, over Qt's drawing: the frame
// (paragraph borders) of every block first, then the decorations (the second line of
// double underlines and strikes, strike colours, list bullets Qt has no style for),
// so that a border never covers the line above. `origin` is the point the block's
// lines are relative to, in the painter's coordinates.
void DrawBlockFrame(QPainter& p, const QTextBlock& block, const QPointF& origin);
void DrawBlockDecorations(QPainter& p, const QTextBlock& block, const QPointF& origin);

} // namespace rt
