#pragma once
// A list level as Qt's list format and back: the style Qt draws (numbers, disc,
// circle, square; other bullets are drawn over the text) and, as properties, what
// the model keeps besides (the list it belongs to, its bullet, start and indent).
//
// Qt revisits every item of a list each time one joins it, so a long list is held in
// pieces of kListPiece items, each piece naming the one before it. Bullets draw as they
// are; a numbered list in pieces, or one that starts at another number than 1, has its
// numbers drawn by DrawListNumber, counting on across the pieces from the list's start.
#include "platform/richtext/Document.h"

#include <QTextListFormat>

class QPainter;
class QPointF;
class QTextBlock;
class QTextCursor;
class QTextList;

namespace rt {

inline constexpr int kListPiece = 64;

QTextListFormat ToQtListFormat(const ListLevel& l, int group, int level);
ListLevel FromQtListFormat(const QTextListFormat& q, int level);

// The format of the piece that follows `before` in a list held in pieces.
QTextListFormat NextListPiece(const QTextList& before);

// The list's format with the style it is drawn in (that of its pieces).
QTextListFormat ShownListFormat(const QTextList& list);

// Gives the list, and every other piece of the list it is a piece of, the style, number
// prefix and suffix of `style`.
void RestyleList(QTextList& list, const QTextListFormat& style);

// The selection as HTML, as Qt writes it, with a list in pieces written as one list. (A copy
// of more than kJoinedCopy paragraphs may keep pieces apart where one ends before an item of
// a deeper level.)
inline constexpr int kJoinedCopy = 4000;
QString SelectionHtml(const QTextCursor& selection);

// The item's number, counted from the list's start across all pieces of its list; 0 outside a list.
int ListItemNumber(const QTextBlock& block);

// The number of an item of a numbered list held in pieces or starting at another number
// than 1 (Qt counts each list from 1), where Qt puts its own numbers.
void DrawListNumber(QPainter& p, const QTextBlock& block, const QPointF& origin);

} // namespace rt
