#pragma once
// Rich text that comes from another program, by the clipboard or a drop: read as a file of
// its kind is opened (the same bounds, the same sentences for what they left out), then made
// ready to go into the text view's document beside what it holds already.
#include <QString>
#include <QStringList>

class QMimeData;
class QTextDocument;
class QTextDocumentFragment;

namespace rt {

// Whether the data holds rich text this system reads: Qt's own, HTML or RTF.
bool HasRichText(const QMimeData& mime);

// Reads the rich text of `mime` into `out` (its contents replaced), preferring Qt's own, then
// HTML, then RTF. Pictures come only from the data itself, or by their own names from
// `target`, the document it goes into (a copy or a drag from there). False when there is
// none. *leftOut gets what limits left out.
bool ReadRichText(const QMimeData& mime, QTextDocument& out, QStringList* leftOut = nullptr,
                  const QTextDocument* target = nullptr);

// `read` (as ReadRichText left it) as a fragment for `target`: its pictures are added to
// target's resources under names of their own, its lists get numbers no list of target has
// (lists of two pastes never join in a save), and each piece of a long list is marked so
// that ReconnectListPieces can find the piece before it again.
QTextDocumentFragment FragmentFor(QTextDocument& read, QTextDocument& target);

// After a fragment of FragmentFor went into target between from and to: the pieces of each
// list there name the piece before them by its index in target, so they count on.
void ReconnectListPieces(QTextDocument& target, int from, int to);

} // namespace rt
