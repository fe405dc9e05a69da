#pragma once
// Tab stops are measured from the left edge of the text, as the files and the
// ruler have them. Qt's layout measures them from where a paragraph's first line
// starts (after its indents), so a block format carries both: the stops as
// measured from the edge, and those handed to the layout.
#include <QList>
#include <QTextFormat>
#include <QTextOption>

class QTextDocument;

namespace rt {

// Where the stops measured from the edge are kept.
constexpr int kTabStopsProperty = QTextFormat::UserProperty + 64;

// The paragraph's stops, measured from the text's left edge.
QList<QTextOption::Tab> TabStops(const QTextBlockFormat& f);

// Sets the stops (from the left edge) and the layout's copy for the paragraph's
// present indents; `doc` gives the indent of the list the format belongs to. No
// stops are set too, as an empty list. Under a hanging indent the layout's copy also
// stops at the left indent, which the stops kept for the files leave out.
void SetTabStops(QTextBlockFormat& f, const QList<QTextOption::Tab>& stops, const QTextDocument* doc);

// After a change of indents: the layout's copy follows the stops again.
void RealignTabStops(QTextBlockFormat& f, const QTextDocument* doc);

// How far right of the text's left edge the paragraph's first line starts.
double FirstLineStart(const QTextBlockFormat& f, const QTextDocument* doc);

} // namespace rt
