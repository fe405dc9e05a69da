#pragma once
// Loading a model document into the editor's QTextDocument: the model's char and
// paragraph formats in Qt's, the faces each run is drawn with, tables, lists, hidden
// text and attachments.
#include "platform/richtext/Document.h"

class QTextDocument;

namespace rt {

// Puts `in`'s paragraphs into the empty `out` in one edit block. Returns whether
// tables nested deeper than kMaxTableDepthInView went in without their frames.
bool LoadIntoQTextDocument(const Document& in, QTextDocument& out);

} // namespace rt
