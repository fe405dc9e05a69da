#pragma once
// What the text view reads from a file besides its own formats: plain text in the
// encodings found on Japanese desktops, and HTML as styled text.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace rt {

// Decodes the bytes of a plain-text file: UTF-8 with or without a BOM, UTF-16 with a BOM,
// else Shift_JIS (CP932), EUC-JP or ISO-2022-JP, whichever the bytes are. False when the
// bytes are none of these or hold binary data.
bool DecodePlainText(const QByteArray& bytes, QString& out);

// True when the bytes look like an HTML page (a doctype or an <html> tag first).
bool LooksLikeHtml(const QByteArray& bytes);

// Reads an RTFD package, an RTF file, an HTML file (as styled text) or a plain-text file
// into `doc`. On failure `doc` stays as it was. *leftOut gets the sentences saying what
// limits left out of the file (empty when nothing was).
// An HTML page read into `doc` as an HTML file is opened: nesting bounded, long lists in
// pieces, pictures only from `folder` (none when it is empty), the page itself or `known`'s
// own pictures (see ConfinedDocument). Returns the sentences saying what limits left out.
QStringList ReadHtmlIntoQTextDocument(const QString& html, const QString& folder, QTextDocument& doc,
                                      const QTextDocument* known = nullptr);

bool ReadTextFileIntoQTextDocument(const QString& path, QTextDocument& doc, QStringList* leftOut = nullptr);

} // namespace rt
