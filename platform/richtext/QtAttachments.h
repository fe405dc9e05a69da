#pragma once
// Pictures and other attached files as Qt's image formats and back: the picture's
// encoded bytes are a document resource Qt decodes when it is first drawn; files that
// show no picture share one placeholder drawn at their size.
#include "platform/richtext/Document.h"

#include <QTextFormat>

class QTextDocument;

namespace rt {

// The image format of attachment `index` of a document going into `out`, with the
// attributes of the text around it; placeholderAdded: whether `out` has the shared
// placeholder yet; shownHeight: the height of the document's pictures so far, in pixels
// (past a budget, pictures are shown small).
QTextImageFormat ToQtAttachment(const Attachment& a, int index, const QTextCharFormat& around, QTextDocument& out,
                                bool& placeholderAdded, double& shownHeight);
// The attachment an image format of `doc` stands for; a picture put in by other means is
// taken from the document's resources and kept as PNG.
Attachment FromQtAttachment(const QTextImageFormat& q, const QTextDocument& doc);

} // namespace rt
