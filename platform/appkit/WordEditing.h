#pragma once
// The editor's steps by words: double-click selection (and the drag after it), the
// word moves Ctrl+Left/Right with or without Shift, and Ctrl+Backspace/Delete, all
// by the words of WordBreaks inside one paragraph.
#include <QPointF>
#include <optional>

#include "platform/appkit/WordBreaks.h"

class QGraphicsTextItem;
class QKeyEvent;
class QTextCursor;
class QTextDocument;

namespace appkit {

class WordEditing {
public:
    struct KeyStep {
        bool forward = false;
        bool select = false;   // moves the caret and keeps the anchor
        bool erase = false;    // deletes to where the step goes
    };
    // The key's step by words, if it is one.
    static std::optional<KeyStep> StepFor(const QKeyEvent& e);
    // Takes the step with c; a deletion takes the selection instead when there is one.
    static void Apply(QTextCursor& c, KeyStep step);
    // Takes it in the item's text; false when the text takes no such step (a deletion in
    // text that cannot be edited, a move in text the keyboard does not select).
    static bool Step(QGraphicsTextItem& item, KeyStep step);
    // Selects the word under a point of the item (a double-click); the word, or none.
    static std::optional<WordBreaks::Span> Pick(QGraphicsTextItem& item, QPointF p);

    // Where a step by words from document position pos goes; from the end of a
    // paragraph it goes to the start of the next, and back from the start of one.
    static int Next(const QTextDocument& doc, int pos);
    static int Previous(const QTextDocument& doc, int pos);
    // The word holding the character at document position index, in document positions.
    static WordBreaks::Span WordAt(const QTextDocument& doc, int index);
    // The character under a point of the laid-out text, or -1 (an empty paragraph,
    // nothing laid out there).
    static int CharacterAt(const QTextDocument& doc, QPointF p);
    // The selection that a drag to a character makes from the word a double-click picked:
    // both words whole, the anchor at the far end of the picked one.
    static void ExtendByWords(QTextCursor& c, WordBreaks::Span picked, int character);
};

} // namespace appkit
