#pragma once
// Where laid-out text lies, in the text item's coordinates (the document's), for
// the layers painted over it. Only blocks already laid out are measured: asking
// never lays out text that has not been shown.
#include <QPointF>
#include <QRectF>
#include <QTextBlock>
#include <functional>
#include <utility>
#include <vector>

class QTextDocument;

namespace appkit {

class TextGeometry {
public:
    // Calls f for each laid-out block that meets rect, in order.
    static void forVisibleBlocks(QTextDocument* doc, const QRectF& rect, const std::function<void(const QTextBlock&)>& f);
    // The point that the block's line coordinates are relative to.
    static QPointF blockOrigin(const QTextBlock& block);
    // One rectangle per line for the block positions [from, to), full line height; with
    // within, only for the lines that meet it (measuring a line costs its shaping).
    static std::vector<QRectF> rangeRects(const QTextBlock& block, int from, int to, const QRectF& within = {});
    // The baseline under the range on each line: (left, right, baseline y, descent).
    struct Underline {
        double left, right, baseline, descent;
    };
    static std::vector<Underline> rangeUnderlines(const QTextBlock& block, int from, int to, const QRectF& within = {});
    // The block positions [first, second) of the text on the lines that meet rect (empty
    // when none does): what a layer drawing over part of a long paragraph need look at.
    static std::pair<int, int> textWithin(const QTextBlock& block, const QRectF& rect);
};

} // namespace appkit
