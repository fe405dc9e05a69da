#pragma once
// Collecting a model document out of a range of the editor's QTextDocument: Qt's
// formats back in the model's, tables with their merged cells, lists and their pieces,
// hidden text and attachments.
#include "platform/richtext/Document.h"

class QTextDocument;

namespace rt {

// The model of [from, to) of `doc`; both are clamped positions of it.
Document CollectFromQTextDocument(const QTextDocument& doc, int from, int to);

} // namespace rt
