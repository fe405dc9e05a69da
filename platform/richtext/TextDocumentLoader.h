#pragma once
// Loading a model document into the editor's QTextDocument: the model's char and
// paragraph formats in Qt's, the faces each run is drawn with, tables, lists, hidden
// text and attachments.
#include "platform/richtext/Document.h"

class QTextDocument;

namespace rt {

struct Loaded {
    bool flattened = false;   // tables nested deeper than kMaxTableDepthInView went in without their frames
    bool shrunk = false;      // large text past the height budget is shown at kShrunkTextPt
};

// The height that text larger than kShrunkTextPt may take in the view, in pixels. The
// layout counts heights in a fixed point that overflows at about 33 million pixels,
// and then never ends: a file of thousands of letters at 1,638 pt stopped the window.
inline constexpr double kLargeTextHeightBudgetPx = 16000000;
inline constexpr double kShrunkTextPt = 12;

// Puts `in`'s paragraphs into the empty `out` in one edit block.
Loaded LoadIntoQTextDocument(const Document& in, QTextDocument& out);

} // namespace rt
