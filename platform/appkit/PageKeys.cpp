#include "platform/appkit/PageKeys.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/LayoutReach.h"

namespace appkit {

bool PageKeys::Step(EditorView& view, const QKeyEvent& e) {
    if (e.key() != Qt::Key_PageUp && e.key() != Qt::Key_PageDown) return false;
    bool forward = false, select = false;
    if (e.matches(QKeySequence::MoveToNextPage)) forward = true;
    else if (e.matches(QKeySequence::SelectNextPage)) forward = select = true;
    else if (e.matches(QKeySequence::SelectPreviousPage)) select = true;
    else if (!e.matches(QKeySequence::MoveToPreviousPage)) return false;
    QGraphicsTextItem* item = view.item();
    if (!(item->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard))) return false;
    QTextDocument& doc = *view.document();
    QTextCursor c = item->textCursor();
    const QRectF from = LayoutReach::LaidCaretLine(doc, c.position());
    if (from.height() <= 0) return false;
    // A page is the height shown, less a line, so the line at the edge is seen again.
    const double page = std::max(from.height(), view.visibleDocumentSize().height() - from.height());
    const QPointF target(from.center().x(), from.center().y() + (forward ? page : -page));
    int to = 0;
    if (target.y() >= 0) {
        to = doc.documentLayout()->hitTest(target, Qt::FuzzyHit);
        const QTextBlock last = doc.lastBlock();
        // Below the last line: the end of the text.
        if (to < 0 || (forward && doc.findBlock(to) == last &&
                       target.y() > doc.documentLayout()->blockBoundingRect(last).bottom()))
            to = doc.characterCount() - 1;
    }
    const QPoint shownBefore = view.mapFromScene(item->mapToScene(from.center()));
    c.setPosition(to, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    item->setTextCursor(c);
    // The view goes along by as much as the caret went, whichever way the text is turned.
    const QRectF now = LayoutReach::LaidCaretLine(doc, c.position());
    if (now.height() > 0) {
        const QPoint by = view.mapFromScene(item->mapToScene(now.center())) - shownBefore;
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + by.x());
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + by.y());
    }
    return true;
}

} // namespace appkit
