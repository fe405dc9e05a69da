/*
 * Draws the editor's text and limits where it takes the mouse. Painting either draws the document
 * layout directly or goes through the base class, and both paths end with the page-break lines,
 * which so lie over the text. Both depend on the exposed rectangle, which Qt narrows only for
 * items with ItemUsesExtendedStyleOption set.
 */
#include "platform/appkit/EditorTextItem.h"

#include "platform/richtext/PageBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace appkit {

// Uses the rectangle contains() tests, so both agree; boundingRect() may be much taller.
QPainterPath EditorTextItem::shape() const {
    QPainterPath path;
    path.addRect(text);
    return path;
}

void EditorTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (hideSelection && !hasFocus() && textCursor().hasSelection()) {
        // The text alone: no selection and no caret while the focus is elsewhere.
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The fresh context holds no selections and a cursor position of -1, so neither is drawn.
        ctx.palette = widget ? widget->palette() : QGuiApplication::palette();
        ctx.clip = option->exposedRect;
        painter->save();
        painter->setClipRect(option->exposedRect, Qt::IntersectClip);
        document()->documentLayout()->draw(painter, ctx);
        painter->restore();
        paintPageBreaks(painter, option->exposedRect);
        return;
    }
    QStyleOptionGraphicsItem plain(*option);
    // Without these flags the base class draws no dashed frame; caret and selection come from its
    // text control.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
    paintPageBreaks(painter, option->exposedRect);
}

void EditorTextItem::paintPageBreaks(QPainter* painter, const QRectF& exposed) {
    QTextDocument* doc = document();
    QAbstractTextDocumentLayout* layout = doc ? doc->documentLayout() : nullptr;
    if (!layout) return;
    // A miss gives -1, raised to 0 to start at the first block.
    const int from = std::max(0, layout->hitTest(exposed.topLeft(), Qt::FuzzyHit));
    painter->save();
    painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        // Stopping here also spares laying out the blocks further down.
        if (r.top() > exposed.bottom()) break;
        const rt::PageBreak kind = rt::PageBreakOf(b);
        if (kind == rt::PageBreak::None) continue;
        // For a block from 40 to 60, Before draws at 40, any other break at 60.
        const qreal y = kind == rt::PageBreak::Before ? r.top() : r.bottom();
        painter->drawLine(QPointF(boundingRect().left(), y), QPointF(boundingRect().right(), y));
    }
    painter->restore();
}

} // namespace appkit
