#pragma once
// How far the editor's lazy layout has gone, asked without running it to the end.
// The layout tells its size only later, from a timer; a view scrolled ahead of it
// (Ctrl+End, the scroll bar dragged to the end) needs the size at once.
#include <QRectF>

class QTextBlock;
class QTextDocument;

namespace appkit {

class LayoutReach {
public:
    // Lays the text out as far as y (document coordinates, no further) and answers
    // where the laid-out text then ends at least: the bottom of the paragraph at y,
    // or of the last one when the text ends above y.
    static double To(const QTextDocument& doc, double y);
    // The bottom of the paragraph holding position when it is laid out already; 0 when not.
    static double LaidBlockBottom(const QTextDocument& doc, int position);
    // The caret's line at position, laying the text out down to it; empty when it has no line.
    static QRectF CaretLine(const QTextDocument& doc, int position);
    // The same without laying anything out: empty while its paragraph is not laid out.
    static QRectF LaidCaretLine(const QTextDocument& doc, int position);

private:
    static double Bottom(const QTextDocument& doc, const QTextBlock& block);
};

} // namespace appkit
