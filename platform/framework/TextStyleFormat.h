#pragma once
// Inside the platform only: the text area's style as a Qt character format and back, for
// every text-area backend.
#include <QFont>
#include <QTextCharFormat>

#include "platform/framework/TextAreaBackend.h"

class QTextDocument;

namespace fw {

// Sets only what the style sets.
QTextCharFormat FormatOf(const TextStyle& s);
// The font and size the format leaves unset are the fallback's (the document's default font).
TextStyle StyleOf(const QTextCharFormat& f, const QFont& fallback);
// The area's own style: it becomes the document's default font and lies over every
// character, styled ones included. Answers the format laid, for the typing style.
QTextCharFormat ApplyToDocument(QTextDocument& doc, const TextStyle& s);

} // namespace fw
