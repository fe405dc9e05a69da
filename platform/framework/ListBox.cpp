#include "platform/framework/ListBox.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ListBoxDelegate.h"
#include "platform/framework/ListBoxWidget.h"

namespace fw {

namespace {

using listbox::ListWidget;
using listbox::RowDelegate;
using listbox::RowItem;

// The caller owns the new row until it puts it into the tree.
QTreeWidgetItem* newRow(const std::vector<std::string>& cells) {
    auto* item = new RowItem;
    for (size_t c = 0; c < cells.size(); ++c) item->setText(int(c), QString::fromStdString(cells[c]));
    return item;
}

// Gives one more part than there are tabs and keeps empty ones: "a\t\tb" becomes "a", "" and "b",
// and an empty string becomes one empty part.
std::vector<std::string> splitTabs(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t t = s.find('\t', start);
        out.push_back(s.substr(start, t == std::string::npos ? std::string::npos : t - start));
        if (t == std::string::npos) break;
        start = t + 1;
    }
    return out;
}

} // namespace

struct ListBox::Impl {
    // Null once Qt has destroyed the widget. The methods here test it, or go through checkRow,
    // before they use it.
    QPointer<ListWidget> w;
    RowDelegate* delegate = nullptr;
};

ListBox::ListBox(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new ListWidget;
    w->owner = this;
    w->setRootIsDecorated(false);
    w->setItemsExpandable(false);
    w->setUniformRowHeights(true);
    w->setAllColumnsShowFocus(true);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setColumnCount(1);
    // Stretching and resizing by the user are off, so the widths set by applyColumnWidths are the
    // ones that hold.
    w->header()->setStretchLastSection(false);
    w->header()->setSectionsMovable(false);
    w->header()->setSectionResizeMode(QHeaderView::Fixed);
    w->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w->setHeaderLabels({QString()});
    w->setDragDropMode(QAbstractItemView::NoDragDrop);
    w->setDefaultDropAction(Qt::MoveAction);
    // Rows refuse drops, so the invisible root has to accept them for a row to be dropped between
    // others.
    w->invisibleRootItem()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    auto* delegate = new RowDelegate(w);
    delegate->owner = this;
    w->setItemDelegate(delegate);
    impl_->delegate = delegate;
    // Catches selections made by the user and by Qt; the methods that shift rows call
    // selectionMaybeChanged themselves.
    QObject::connect(w->selectionModel(), &QItemSelectionModel::selectionChanged, w,
                     [this] { selectionMaybeChanged(); });
    impl_->w = w;
    setWidget(w);
    // Both vectors hold one entry per column, and SetColumnCount keeps them in step with the
    // widget.
    sortDirections_.assign(1, 0);
    alignments_.assign(1, 0);
    SetColumnWidths("100%");
    fontChanged();
}

ListBox::~ListBox() {
    if (impl_->w) {
        // The owner links are cut first, because destroying the widget can still deliver events,
        // such as a loss of focus, which would reach a half-destroyed control.
        impl_->w->owner = nullptr;
        impl_->delegate->owner = nullptr;
        delete impl_->w;
    }
}

bool ListBox::beginRowDrag(int row, DragItem& drag) {
    if (!allowDrag_) return false;
    return RaiseBoolEvent(*this, DragRow, drag, row);
}

// Safe to call more often than needed: it raises Change just when the lowest selected row differs
// from the last one seen. With rows 2 and 5 selected, adding row 7 raises nothing.
void ListBox::selectionMaybeChanged() {
    const int now = ListIndex();
    if (now == lastListIndex_) return;
    // Stored before the event, so a handler that changes the selection again compares with the new
    // index.
    lastListIndex_ = now;
    RaiseChangeEvent(*this, Change);
}

// Columns.

int ListBox::ColumnCount() const { return impl_->w ? impl_->w->columnCount() : 0; }

void ListBox::SetColumnCount(int n) {
    // Fewer than one column is ignored, so column 0 exists as long as the widget does.
    if (!impl_->w || n < 1) return;
    impl_->w->setColumnCount(n);
    sortDirections_.resize(size_t(n), 0);
    alignments_.resize(size_t(n), 0);
    applyColumnWidths();
}

void ListBox::SetColumnWidths(const std::string& widths) {
    columnWidths_ = widths;
    applyColumnWidths();
}

// Turns the comma-separated widths into pixels: plain numbers are pixels, percentages refer to the
// viewport, and "*" columns share what is left. With 300 pixels, "100, 50%, *" gives 100, 150 and
// 50.
void ListBox::applyColumnWidths() {
    ListWidget* w = impl_->w;
    if (!w) return;
    const int n = w->columnCount();
    const int total = std::max(0, w->viewport()->width());
    std::vector<std::string> parts;
    size_t start = 0;
    // The end of the string counts as a last comma, so an empty setting gives one empty part,
    // which is treated as "*".
    while (start <= columnWidths_.size()) {
        size_t comma = columnWidths_.find(',', start);
        if (comma == std::string::npos) comma = columnWidths_.size();
        std::string part = columnWidths_.substr(start, comma - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        parts.push_back(part);
        start = comma + 1;
    }
    std::vector<int> px(size_t(n), -1);
    int used = 0, stars = 0;
    for (int c = 0; c < n; ++c) {
        // Columns beyond the list of widths count as "*"; widths beyond the last column are not
        // used.
        const std::string p = c < int(parts.size()) ? parts[size_t(c)] : "*";
        if (p.empty() || p == "*") {
            ++stars;
            continue;
        }
        try {
            // stod stops at the percent sign, so "50%" reads as 50. A part that does not start
            // with a number throws and is treated as "*".
            const double v = std::stod(p);
            px[size_t(c)] = p.back() == '%' ? int(std::lround(total * v / 100.0)) : int(std::lround(v));
            used += px[size_t(c)];
        } catch (...) {
            ++stars;
        }
    }
    // When fixed widths use up the room, the "*" columns get 0. The division drops the remainder:
    // three of them in 100 pixels get 33 each.
    const int rest = stars ? std::max(0, total - used) / stars : 0;
    for (int c = 0; c < n; ++c) w->header()->resizeSection(c, px[size_t(c)] >= 0 ? px[size_t(c)] : rest);
}

bool ListBox::HasHeader() const { return impl_->w && !impl_->w->isHeaderHidden(); }

void ListBox::SetHasHeader(bool v) {
    if (impl_->w) impl_->w->setHeaderHidden(!v);
}

std::string ListBox::Heading(int column) const {
    // Reading a heading that does not exist throws, whereas SetHeading adds the columns it needs.
    if (!impl_->w || column < 0 || column >= ColumnCount()) throw OutOfBoundsException("No column " + std::to_string(column));
    return impl_->w->headerItem()->text(column).toStdString();
}

void ListBox::SetHeading(int column, const std::string& text) {
    if (!impl_->w || column < 0) return;
    if (column >= ColumnCount()) SetColumnCount(column + 1);
    impl_->w->headerItem()->setText(column, QString::fromStdString(text));
}

// Splits the text into lines and the lines at tabs, and adds them after the rows already there.
// The first line becomes the headings if the header is shown, so SetHasHeader has to be called
// before this. Empty lines make no row.
void ListBox::SetInitialValue(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Steps over the "\n" of a "\r\n" pair, so that the pair ends one line and not two.
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    size_t first = 0;
    if (HasHeader() && !lines.empty()) {
        auto heads = splitTabs(lines[0]);
        for (size_t c = 0; c < heads.size(); ++c) SetHeading(int(c), heads[c]);
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i)
        if (!lines[i].empty()) AddRow(splitTabs(lines[i]));
}

int ListBox::ColumnAlignment(int column) const {
    return column >= 0 && column < int(alignments_.size()) ? alignments_[size_t(column)] : 0;
}

void ListBox::SetColumnAlignment(int column, int code) {
    if (column < 0) return;
    if (column >= ColumnCount()) SetColumnCount(column + 1);
    alignments_[size_t(column)] = code;
    applyAlignment(column);
}

// Qt stores the alignment in each row, so existing rows are updated one by one; AddRow and
// InsertRow give it to new ones.
void ListBox::applyAlignment(int column) {
    ListWidget* w = impl_->w;
    if (!w) return;
    const Qt::Alignment a = TextAlignmentFlags(ColumnAlignment(column)) | Qt::AlignVCenter;
    w->headerItem()->setTextAlignment(column, a);
    for (int r = 0; r < w->topLevelItemCount(); ++r) w->topLevelItem(r)->setTextAlignment(column, a);
}

// Rows.

void ListBox::checkRow(int row) const {
    // With the widget gone RowCount is 0 and every index throws, which is why callers use the
    // widget after this check without testing it.
    if (row < 0 || row >= RowCount())
        throw OutOfBoundsException("Row " + std::to_string(row) + " is outside the list's " + std::to_string(RowCount()) +
                                   " rows");
}

void ListBox::AddRow(const std::string& text) { AddRow(std::vector<std::string>{text}); }

void ListBox::AddRow(const std::vector<std::string>& cells) {
    ListWidget* w = impl_->w;
    if (!w) return;
    // The columns grow before the row is made, so the loop below covers all of its cells.
    if (int(cells.size()) > ColumnCount()) SetColumnCount(int(cells.size()));
    QTreeWidgetItem* item = newRow(cells);
    for (int c = 0; c < ColumnCount(); ++c) item->setTextAlignment(c, TextAlignmentFlags(ColumnAlignment(c)) | Qt::AlignVCenter);
    w->addTopLevelItem(item);
    // Appending shifts no other row, so the selected index stays the same and needs no check here.
    lastIndex_ = RowCount() - 1;
}

void ListBox::InsertRow(int row, const std::string& text) {
    ListWidget* w = impl_->w;
    if (!w) return;
    // Positions out of range are moved to the nearest end instead of throwing: -1 inserts at the
    // top, 99 in a list of 5 rows at the bottom.
    row = std::clamp(row, 0, RowCount());
    QTreeWidgetItem* item = newRow({text});
    for (int c = 0; c < ColumnCount(); ++c) item->setTextAlignment(c, TextAlignmentFlags(ColumnAlignment(c)) | Qt::AlignVCenter);
    w->insertTopLevelItem(row, item);
    lastIndex_ = row;
    // A row put in above the selected one moves it from, say, 2 to 3 without a signal from Qt's
    // selection.
    selectionMaybeChanged();
}

void ListBox::RemoveRow(int row) {
    checkRow(row);
    // Taking a row out hands its ownership over, so it has to be deleted here; its tag goes with
    // it.
    delete impl_->w->takeTopLevelItem(row);
    // Keeps lastIndex_ inside the list; it becomes -1 when the last row goes.
    if (lastIndex_ >= RowCount()) lastIndex_ = RowCount() - 1;
    selectionMaybeChanged();
}

void ListBox::DeleteAllRows() {
    if (!impl_->w) return;
    impl_->w->clear();
    lastIndex_ = -1;
    // Clearing resets Qt's model, which drops the selection without a selectionChanged signal.
    selectionMaybeChanged();
}

int ListBox::RowCount() const { return impl_->w ? impl_->w->topLevelItemCount() : 0; }
int ListBox::LastIndex() const { return lastIndex_; }

std::string ListBox::Cell(int row, int column) const {
    checkRow(row);
    if (column < 0 || column >= ColumnCount()) throw OutOfBoundsException("No column " + std::to_string(column));
    return impl_->w->topLevelItem(row)->text(column).toStdString();
}

void ListBox::SetCell(int row, int column, const std::string& text) {
    checkRow(row);
    if (column < 0) throw OutOfBoundsException("No column " + std::to_string(column));
    // Writing past the last column adds columns, while Cell throws there.
    if (column >= ColumnCount()) SetColumnCount(column + 1);
    impl_->w->topLevelItem(row)->setText(column, QString::fromStdString(text));
}

std::any ListBox::RowTag(int row) const {
    checkRow(row);
    // The cast relies on newRow making the rows as RowItem; a plain QTreeWidgetItem put into the
    // tree would break it.
    return static_cast<RowItem*>(impl_->w->topLevelItem(row))->tag;
}

void ListBox::SetRowTag(int row, std::any tag) {
    checkRow(row);
    static_cast<RowItem*>(impl_->w->topLevelItem(row))->tag = std::move(tag);
}

// Selection.

int ListBox::ListIndex() const {
    ListWidget* w = impl_->w;
    if (!w) return -1;
    // Qt promises no order for the selected rows, so the smallest index is searched for; -1 means
    // that nothing is selected.
    int first = -1;
    for (const QModelIndex& i : w->selectionModel()->selectedRows())
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

void ListBox::SetListIndex(int row) {
    ListWidget* w = impl_->w;
    if (!w) return;
    // -1 clears the selection; other values outside the list throw in checkRow.
    if (row == -1) {
        w->clearSelection();
        selectionMaybeChanged();
        return;
    }
    checkRow(row);
    QTreeWidgetItem* item = w->topLevelItem(row);
    // Clearing and selecting in one step: one change event.
    w->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w->scrollToItem(item);
    // The signal has normally reported the change by now, and then this call finds the index
    // unchanged and raises nothing.
    selectionMaybeChanged();
}

bool ListBox::Selected(int row) const {
    checkRow(row);
    return impl_->w->topLevelItem(row)->isSelected();
}

void ListBox::SetSelected(int row, bool v) {
    checkRow(row);
    // Under type 0 selecting a row has to replace the earlier choice, which SetListIndex does.
    // Otherwise just this row's state changes, and the connection made in the constructor reports
    // it.
    if (selectionType_ == 0 && v) {
        SetListIndex(row);
        return;
    }
    impl_->w->topLevelItem(row)->setSelected(v);
}

int ListBox::SelCount() const { return impl_->w ? int(impl_->w->selectionModel()->selectedRows().size()) : 0; }

void ListBox::SetRowSelectionType(int v) {
    selectionType_ = v;
    if (impl_->w)
        impl_->w->setSelectionMode(v == 1 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Sorting.

int ListBox::ColumnSortDirection(int column) const {
    return column >= 0 && column < int(sortDirections_.size()) ? sortDirections_[size_t(column)] : 0;
}

// Stores the direction alone; the rows keep their order until Sort is called.
void ListBox::SetColumnSortDirection(int column, int direction) {
    if (column < 0) return;
    if (column >= ColumnCount()) SetColumnCount(column + 1);
    sortDirections_[size_t(column)] = direction;
}

// Takes the rows out, orders them by the text of the sorted column and puts the same row objects
// back, so tags and cell settings survive. A negative direction sorts downwards, 0 and positive
// ones upwards.
void ListBox::Sort() {
    ListWidget* w = impl_->w;
    const int column = sortedColumn_;
    if (!w || column < 0 || column >= ColumnCount()) return;
    const int direction = ColumnSortDirection(column) < 0 ? -1 : 1;
    std::vector<QTreeWidgetItem*> rows;
    // Noted before the rows are taken out, since a row loses its selection when it leaves the
    // tree.
    QList<QTreeWidgetItem*> selected = w->selectedItems();
    {
        // Emptying and refilling the tree would otherwise raise Change for states in between; the
        // call at the end compares just the final index.
        QSignalBlocker quiet(w->selectionModel());
        while (w->topLevelItemCount() > 0) rows.push_back(w->takeTopLevelItem(0));
        std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            // Case decides just between texts that are otherwise equal, so upwards "Apple" comes
            // before "apple" and both before "Banana". Rows with identical texts keep their order
            // in both directions.
            int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
            if (c == 0) c = QString::compare(a->text(column), b->text(column), Qt::CaseSensitive);
            return direction > 0 ? c < 0 : c > 0;
        });
        for (QTreeWidgetItem* r : rows) w->addTopLevelItem(r);
        for (QTreeWidgetItem* r : selected) r->setSelected(true);
    }
    // The view hears nothing from the blocked selection model, so it is told to repaint.
    w->viewport()->update();
    selectionMaybeChanged();
}

// Options.

namespace {
// setDragDropMode also sets whether the widget accepts drops, and DragOnly turns that off. Callers
// therefore run applyDropState afterwards, or file drops would stop working.
void applyDragMode(QTreeWidget* w, bool drag, bool reorder) {
    w->setDragEnabled(drag);
    w->setDragDropMode(drag ? (reorder ? QAbstractItemView::InternalMove : QAbstractItemView::DragOnly)
                            : QAbstractItemView::NoDragDrop);
}
} // namespace

void ListBox::SetAllowRowDragging(bool v) {
    allowDrag_ = v;
    if (impl_->w) applyDragMode(impl_->w, allowDrag_, allowReorder_);
    applyDropState();
}

void ListBox::SetAllowRowReordering(bool v) {
    allowReorder_ = v;
    if (impl_->w) applyDragMode(impl_->w, allowDrag_, allowReorder_);
    applyDropState();
}

void ListBox::SetDropIndicatorVisible(bool v) {
    dropIndicator_ = v;
    if (impl_->w) impl_->w->setDropIndicatorShown(v);
}

void ListBox::SetGridLinesHorizontalStyle(int v) {
    gridH_ = v;
    if (impl_->w) impl_->w->viewport()->update();
}

void ListBox::SetDefaultRowHeight(int v) {
    rowHeight_ = v;
    // A new layout makes the view ask the delegate's sizeHint again, where the height takes
    // effect.
    if (impl_->w) impl_->w->doItemsLayout();
}

void ListBox::SetHasVerticalScrollbar(bool v) {
    if (impl_->w) impl_->w->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::SetHasHorizontalScrollbar(bool v) {
    if (impl_->w) impl_->w->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::SetTransparent(bool v) {
    transparent_ = v;
    ListWidget* w = impl_->w;
    if (!w) return;
    QPalette pal = w->palette();
    // Item views fill their background with the Base colour, so both that colour and the
    // viewport's own filling have to change.
    pal.setColor(QPalette::Base, v ? QColor(Qt::transparent) : QColor(Qt::white));
    w->setPalette(pal);
    w->viewport()->setAutoFillBackground(!v);
}

void ListBox::SetHasBorder(bool v) {
    if (impl_->w) impl_->w->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ListBox::AcceptFileDrop(const std::string& fileTypeName) {
    // Which types a drop brings is the handler's to check: any file is let through.
    (void)fileTypeName;
    if (impl_->w) impl_->w->acceptFiles = true;
    applyDropState();
}

void ListBox::applyDropState() {
    ListWidget* w = impl_->w;
    if (!w) return;
    // Drops are wanted for two separate reasons, files from outside or rows moved within the list,
    // so turning one off must leave the other working. Reordering counts just while dragging is
    // allowed.
    const bool drops = w->acceptFiles || (allowDrag_ && allowReorder_);
    w->setAcceptDrops(drops);
    w->viewport()->setAcceptDrops(drops);
}

void ListBox::fontChanged() {
    ListWidget* w = impl_->w;
    if (!w) return;
    ApplyFont(w, *this);
    // The header follows the list's font but does not go below size 11: a list at 9 has headings
    // at 11, one at 14 has them at 14.
    w->header()->setFont(ControlFont(FontName(), std::max(FontSize(), 11.0), Bold(), Italic(), Underline()));
    applyColumnWidths();
}

} // namespace fw
