#pragma once
// The list box's widget: a tree of top-level rows that tells its list of keys, mouse
// presses the list takes, double-clicks, focus, row drags and dropped files; and its
// rows, each holding the row's tag.
#include <QTreeWidget>
#include <any>

#include "platform/framework/DragItem.h"

namespace fw {

class ListBox;

namespace listbox {

class RowItem : public QTreeWidgetItem {
public:
    RowItem() {
        // Rows are dropped between rows, never into one.
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
    }
    std::any tag;
};

class ListWidget : public QTreeWidget {
public:
    ListBox* owner = nullptr;
    bool mouseTaken = false;
    bool acceptFiles = false;
    DragItem* currentDrag = nullptr;

    QPoint toControl(const QPointF& viewportPos) const { return viewport()->mapTo(this, viewportPos.toPoint()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& s) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void startDrag(Qt::DropActions actions) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

} // namespace listbox
} // namespace fw
