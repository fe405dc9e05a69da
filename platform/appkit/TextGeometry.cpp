#include "platform/appkit/TextGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

namespace appkit {

namespace {

// Runs f for every part of [from, to) that lies on one line; with within, on a line that
// meets it (at origin, where the block's lines are).
template <class F>
void forLines(const QTextBlock& block, int from, int to, const QRectF& within, QPointF origin, F f) {
    QTextLayout* l = block.layout();
    if (!l || l->lineCount() == 0 || to <= from) return;
    // A preedit shifts what follows it in the layout's own positions.
    const int preeditAt = l->preeditAreaPosition();
    const int preeditLength = int(l->preeditAreaText().size());
    auto layoutPos = [&](int p) { return preeditLength && p > preeditAt ? p + preeditLength : p; };
    const int lf = layoutPos(from), lt = layoutPos(to);
    // Lines follow the text, so the first one the range reaches is found by halving: a
    // long paragraph has thousands of lines, and every squiggle and highlight asks.
    int first = 0, past = l->lineCount();
    while (first < past) {
        const int mid = first + (past - first) / 2;
        const QTextLine line = l->lineAt(mid);
        if (line.textStart() + line.textLength() <= lf) first = mid + 1;
        else past = mid;
    }
    for (int i = first; i < l->lineCount(); ++i) {
        const QTextLine line = l->lineAt(i);
        const int ls = line.textStart(), le = ls + line.textLength();
        if (ls >= lt) break;
        const int s = std::max(lf, ls), e = std::min(lt, le);
        if (s >= e) continue;
        if (!within.isNull() && !line.rect().translated(origin).intersects(within)) continue;
        f(line, s, e);
    }
}

} // namespace

void TextGeometry::forVisibleBlocks(QTextDocument* doc, const QRectF& rect,
                                    const std::function<void(const QTextBlock&)>& f) {
    if (!doc || rect.isEmpty()) return;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const int at = layout->hitTest(rect.topLeft(), Qt::FuzzyHit);
    QTextBlock b = doc->findBlock(std::max(0, at));
    // A hit inside a table may land past cells above it in the same row.
    if (QTextTable* table = QTextCursor(b).currentTable()) b = doc->findBlock(table->firstPosition());
    for (; b.isValid(); b = b.next()) {
        QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0) {
            if (b.isVisible() && !QTextCursor(b).currentTable()) break;   // not laid out yet: nothing past it is
            continue;
        }
        const QRectF r = layout->blockBoundingRect(b);
        if (r.top() > rect.bottom() && !QTextCursor(b).currentTable()) break;
        if (r.intersects(rect) || r.isEmpty()) f(b);
    }
}

QPointF TextGeometry::blockOrigin(const QTextBlock& block) {
    QTextLayout* l = block.layout();
    if (!l) return {};
    // Line coordinates count from the layout's position, which in the text's own frame is
    // where the block lies. The block's rectangle would say the same, but measures all of
    // its lines to do so, at every ask; only in a table does it add the cell's place.
    const QTextDocument* doc = block.document();
    if (doc->frameAt(block.position()) == doc->rootFrame() && !doc->pageSize().isNull()) return l->position();
    return doc->documentLayout()->blockBoundingRect(block).topLeft();
}

std::vector<QRectF> TextGeometry::rangeRects(const QTextBlock& block, int from, int to, const QRectF& within) {
    std::vector<QRectF> out;
    const QPointF o = blockOrigin(block);
    forLines(block, from, to, within, o, [&](const QTextLine& line, int s, int e) {
        const double x1 = line.cursorToX(s), x2 = line.cursorToX(e);
        out.emplace_back(QRectF(QPointF(std::min(x1, x2), line.y()), QPointF(std::max(x1, x2), line.y() + line.height()))
                             .translated(o));
    });
    return out;
}

std::vector<TextGeometry::Underline> TextGeometry::rangeUnderlines(const QTextBlock& block, int from, int to,
                                                                  const QRectF& within) {
    std::vector<Underline> out;
    const QPointF o = blockOrigin(block);
    forLines(block, from, to, within, o, [&](const QTextLine& line, int s, int e) {
        const double x1 = line.cursorToX(s), x2 = line.cursorToX(e);
        out.push_back({std::min(x1, x2) + o.x(), std::max(x1, x2) + o.x(), line.y() + line.ascent() + o.y(),
                       line.descent()});
    });
    return out;
}

std::pair<int, int> TextGeometry::textWithin(const QTextBlock& block, const QRectF& rect) {
    QTextLayout* l = block.layout();
    if (!l || l->lineCount() == 0) return {0, 0};
    const double top = rect.top() - blockOrigin(block).y(), bottom = rect.bottom() - blockOrigin(block).y();
    // Lines go down the text: the first below the top and the first past the bottom, by halving.
    auto firstWhere = [&](auto past) {
        int lo = 0, hi = l->lineCount();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (past(l->lineAt(mid))) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const int first = firstWhere([&](const QTextLine& line) { return line.y() + line.height() >= top; });
    const int end = firstWhere([&](const QTextLine& line) { return line.y() > bottom; });
    if (first >= end) return {0, 0};
    // In the layout's positions, which a preedit shifts: widened by it, either way.
    const int preedit = int(l->preeditAreaText().size());
    const QTextLine a = l->lineAt(first), b = l->lineAt(end - 1);
    return {std::max(0, a.textStart() - preedit), b.textStart() + b.textLength() + preedit};
}

} // namespace appkit
