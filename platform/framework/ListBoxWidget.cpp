#include "platform/framework/ListBoxWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/framework/DragMime.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/KeyTracker.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Services.h"

namespace fw::listbox {

void ListWidget::keyPressEvent(QKeyEvent* e) {
    if (owner) {
        if (auto key = KeyTextOf(*e); key && RaiseBoolEvent(*owner, owner->KeyDown, *key)) {
            e->accept();
            return;
        }
        if (!owner->TakesKeyboardInput()) {
            e->ignore();
            return;
        }
    }
    QTreeWidget::keyPressEvent(e);
}

void ListWidget::keyboardSearch(const QString& s) {
    if (!owner || owner->TakesKeyboardInput()) QTreeWidget::keyboardSearch(s);
}

void ListWidget::mousePressEvent(QMouseEvent* e) {
    if (owner) {
        const QPoint p = toControl(e->position());
        mouseTaken = RaiseBoolEvent(*owner, owner->MouseDown, p.x(), p.y());
        if (mouseTaken) return;
    }
    QTreeWidget::mousePressEvent(e);
}

void ListWidget::mouseMoveEvent(QMouseEvent* e) {
    if (owner && mouseTaken) {
        const QPoint p = toControl(e->position());
        RaiseEvent(*owner, owner->MouseDrag, p.x(), p.y());
        return;
    }
    QTreeWidget::mouseMoveEvent(e);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (owner && mouseTaken) {
        mouseTaken = false;
        const QPoint p = toControl(e->position());
        RaiseEvent(*owner, owner->MouseUp, p.x(), p.y());
        return;
    }
    QTreeWidget::mouseReleaseEvent(e);
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (owner && mouseTaken) return;
    QTreeWidget::mouseDoubleClickEvent(e);
    if (owner && itemAt(e->position().toPoint())) RaiseEvent(*owner, owner->DoubleClick);
}

bool ListWidget::viewportEvent(QEvent* e) {
    const bool done = QTreeWidget::viewportEvent(e);
    // Percentages and "*" follow the viewport, which a scroll bar narrows.
    if (e->type() == QEvent::Resize && owner) owner->applyColumnWidths();
    return done;
}

void ListWidget::focusInEvent(QFocusEvent* e) {
    QTreeWidget::focusInEvent(e);
    if (owner) RaiseEvent(*owner, owner->GotFocus);
}

void ListWidget::focusOutEvent(QFocusEvent* e) {
    QTreeWidget::focusOutEvent(e);
    if (owner) RaiseEvent(*owner, owner->LostFocus);
}

void ListWidget::startDrag(Qt::DropActions actions) {
    if (!owner) return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : owner->ListIndex();
    if (row < 0) return;
    DragItem drag;
    drag.SetText(owner->Cell(row, 0));
    if (!owner->beginRowDrag(row, drag)) return;
    if (auto& performer = services().dragPerformer) {
        Guard([&] { performer(*owner, drag); });
        return;
    }
    currentDrag = &drag;
    QTreeWidget::startDrag(actions);
    currentDrag = nullptr;
    // Key releases during a drag go to the drag, not to the key tracker.
    KeyTracker::ForgetAll();
}

QMimeData* ListWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
    QMimeData* mime = QTreeWidget::mimeData(items);
    if (mime && currentDrag) FillMime(*mime, *currentDrag);
    return mime;
}

void ListWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (e->source() != this && acceptFiles && MimeHasFiles(*e->mimeData())) {
        e->acceptProposedAction();
        return;
    }
    if (e->source() == this) QTreeWidget::dragEnterEvent(e);
    else e->ignore();
}

void ListWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (e->source() != this) {
        if (acceptFiles && MimeHasFiles(*e->mimeData())) e->acceptProposedAction();
        else e->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(e);
}

void ListWidget::dropEvent(QDropEvent* e) {
    if (e->source() != this) {
        if (!owner || !acceptFiles || !MimeHasFiles(*e->mimeData())) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        DragItem item = DragItemFromMime(*e->mimeData());
        RaiseEvent(*owner, owner->DropObject, item, int(e->dropAction()));
        return;
    }
    QTreeWidget::dropEvent(e);
    if (owner) owner->selectionMaybeChanged();
}

} // namespace fw::listbox
