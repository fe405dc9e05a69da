#pragma once
// Moving documents between the model and the editor's QTextDocument.
//
// Positions and lengths are QTextDocument positions (UTF-16 units, one per
// paragraph separator), the same units the text view uses for ranges.
#include "platform/richtext/Document.h"

#include <QByteArray>
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace rt {

// Tables nested deeper than this reach the text view without their frames: their
// paragraphs go into the deepest kept cell. Each level doubles the layout's work.
inline constexpr int kMaxTableDepthInView = 5;

// Replaces the contents of `out` with `in`: one edit block with undo off, so
// the load is fast and leaves an empty undo stack; the title goes into the
// document's DocumentTitle. Pictures are document resources decoded on first
// paint; missing or non-picture attachments show a placeholder box. Returns what was
// left out: the document's own leftOut and what the conversion's limits cut.
QStringList ToQTextDocument(const Document& in, QTextDocument& out);

// A document read from a file or pasted, into `out` as ToQTextDocument does; text without a
// size of its own is given the document's default size first.
QStringList ToQTextDocumentAsRead(Document d, QTextDocument& out);

// The model of [from, from + length) of `doc` (length -1: to the end).
Document FromQTextDocument(const QTextDocument& doc, int from = 0, int length = -1);

// RTF of a range of `doc` (the text view's RTFFromRange:).
QByteArray RTFFromQTextDocument(const QTextDocument& doc, int from = 0, int length = -1);

// Reads an RTFD package or an RTF file into `doc`; on failure `doc` stays as it was.
// *leftOut gets the sentences saying what limits left out (see ToQTextDocument).
bool ReadFileIntoQTextDocument(const QString& path, QTextDocument& doc, QString* error = nullptr,
                               QStringList* leftOut = nullptr);

// The family text of this format has in the document: the font it was read in where it is
// drawn with other faces (a missing font, its CJK characters), else the first family it names.
QString StoredFamily(const QTextCharFormat& format);

// Whether text of this format is underlined twice (Qt draws the first line).
bool IsDoubleUnderline(const QTextCharFormat& format);

// Writes `doc` as an RTFD package, atomically (see WriteRTFD).
bool WriteRTFDFromQTextDocument(const QTextDocument& doc, const QString& path, QString* error = nullptr);

} // namespace rt
