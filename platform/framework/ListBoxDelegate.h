#pragma once
// The list box's item delegate: a cell's background from the list's CellBackgroundPaint
// handler when it has one, the horizontal grid lines, and the list's row height.
#include <QStyledItemDelegate>

namespace fw {

class ListBox;

namespace listbox {

class RowDelegate : public QStyledItemDelegate {
public:
    ListBox* owner = nullptr;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace listbox
} // namespace fw
