#pragma once
// A list box: rows of text cells under optional headings, each row with a tag.
// ListIndex is the selected row (-1 for none); a change of it, by the user or by
// code, raises Change. Row drags ask DragRow first; dropped files reach
// DropObject once AcceptFileDrop was called; KeyDown may swallow keys; MouseDown
// returning true takes the press, and its drag and release, from the list.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class Graphics;

class ListBox : public Control, public FontProperties {
public:
    explicit ListBox(Window* window);
    ~ListBox() override;

    // Columns.
    int ColumnCount() const;
    void SetColumnCount(int n);
    // Comma-separated widths: points, percentages of the width, or "*" for what is left ("100%", "60,*").
    void SetColumnWidths(const std::string& widths);
    std::string ColumnWidths() const { return columnWidths_; }
    bool HasHeader() const;
    void SetHasHeader(bool v);
    std::string Heading(int column) const;
    void SetHeading(int column, const std::string& text);
    // Designer value: with a header the first line holds the headings, the other lines
    // are rows; cells are separated by tabs.
    void SetInitialValue(const std::string& text);
    // 0 default (left), 1 left, 2 centre, 3 right.
    int ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, int code);

    // Rows. Row arguments outside 0..RowCount()-1 throw OutOfBoundsException.
    void AddRow(const std::string& text);
    void AddRow(const std::vector<std::string>& cells);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int RowCount() const;
    int ListCount() const { return RowCount(); }
    int LastIndex() const;   // the row added last, -1 when none
    std::string List(int row) const { return Cell(row, 0); }
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    std::any RowTag(int row) const;
    void SetRowTag(int row, std::any tag);

    // Selection.
    int ListIndex() const;
    void SetListIndex(int row);   // -1 clears the selection
    bool Selected(int row) const;
    void SetSelected(int row, bool v);
    int SelCount() const;
    // 0 one row at a time, 1 several.
    int RowSelectionType() const { return selectionType_; }
    void SetRowSelectionType(int v);

    // Sorting: direction 1 ascending, -1 descending, 0 none; text compared without regard to case.
    int SortedColumn() const { return sortedColumn_; }
    void SetSortedColumn(int column) { sortedColumn_ = column; }
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    void Sort();

    // Options.
    bool AllowRowDragging() const { return allowDrag_; }
    void SetAllowRowDragging(bool v);
    bool AllowRowReordering() const { return allowReorder_; }
    void SetAllowRowReordering(bool v);
    bool DropIndicatorVisible() const { return dropIndicator_; }
    void SetDropIndicatorVisible(bool v);
    // False: keys not swallowed by KeyDown are not used by the list (no moves, no search).
    bool TakesKeyboardInput() const { return takesKeys_; }
    void SetTakesKeyboardInput(bool v) { takesKeys_ = v; }
    // 0 default, 1 none, 2 thin dotted, 3 thin solid, 4 thick solid, 5 double.
    int GridLinesHorizontalStyle() const { return gridH_; }
    void SetGridLinesHorizontalStyle(int v);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int v);   // -1: from the font
    void SetHasVerticalScrollbar(bool v);
    void SetHasHorizontalScrollbar(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    void SetHasBorder(bool v);
    // Dropped files are accepted ("" any type) and reach DropObject.
    void AcceptFileDrop(const std::string& fileTypeName);

    // Events.
    std::function<void()> Change;
    std::function<void()> DoubleClick;
    std::function<bool(DragItem& drag, int row)> DragRow;   // true lets the drag go on
    std::function<void(DragItem& obj, int action)> DropObject;
    std::function<bool(const std::string& key)> KeyDown;   // true swallows the key
    std::function<bool(Graphics& g, int row, int column)> CellBackgroundPaint;   // true: no default background
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    struct Impl;
    // Internal, for the list's widget.
    void selectionMaybeChanged();
    bool beginRowDrag(int row, DragItem& drag);
    void applyColumnWidths();

protected:
    void fontChanged() override;

private:
    void checkRow(int row) const;
    void applyAlignment(int column);
    void applyDropState();
    std::unique_ptr<Impl> impl_;
    std::string columnWidths_;
    int selectionType_ = 0;
    int sortedColumn_ = -1;
    std::vector<int> sortDirections_;
    std::vector<int> alignments_;
    bool allowDrag_ = false, allowReorder_ = false, dropIndicator_ = true, takesKeys_ = true;
    bool transparent_ = false;
    int gridH_ = 0;
    int rowHeight_ = -1;
    int lastIndex_ = -1;
    int lastListIndex_ = -1;
};

} // namespace fw
