#include "platform/appkit/LayoutReach.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/appkit/TextGeometry.h"

namespace appkit {

double LayoutReach::To(const QTextDocument& doc, double y) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    if (!layout) return 0;
    // A hit test lays the text out down to its point and leaves the rest to the lazy layout.
    const int at = layout->hitTest(QPointF(0, y), Qt::FuzzyHit);
    return Bottom(doc, doc.findBlock(std::max(0, at)));
}

double LayoutReach::LaidBlockBottom(const QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    const QTextLayout* l = block.isValid() ? block.layout() : nullptr;
    // Asking for the rectangle of a paragraph not laid out would lay out all before it.
    if (!l || l->lineCount() == 0) return 0;
    return Bottom(doc, block);
}

QRectF LayoutReach::CaretLine(const QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid()) return {};
    doc.documentLayout()->blockBoundingRect(block);
    return LaidCaretLine(doc, position);
}

QRectF LayoutReach::LaidCaretLine(const QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    const QTextLayout* l = block.isValid() ? block.layout() : nullptr;
    if (!l || l->lineCount() == 0) return {};
    const int rel = position - block.position();
    const QTextLine line = l->lineForTextPosition(rel);
    if (!line.isValid()) return {};
    const QPointF o = TextGeometry::blockOrigin(block);
    return {o.x() + line.cursorToX(rel), o.y() + line.y(), 1, line.height()};
}

double LayoutReach::Bottom(const QTextDocument& doc, const QTextBlock& block) {
    if (!block.isValid()) return 0;
    const double bottom = doc.documentLayout()->blockBoundingRect(block).bottom();
    // The last paragraph has the document's margin below it.
    return block == doc.lastBlock() ? bottom + doc.documentMargin() : bottom;
}

} // namespace appkit
