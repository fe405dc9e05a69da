/*
 * Turns word keys and mouse points into caret moves, selections and deletions in a QTextDocument.
 * A key passes from StepFor through Step to Apply, which asks Next or Previous for the target; a
 * point passes through CharacterAt and WordAt in Pick, whose span ExtendByWords then needs for a
 * drag. Word breaks are looked up in one paragraph's text, so positions are made relative to its
 * block and shifted back afterwards. Nothing is kept between calls: the caller holds the picked
 * span.
 */
#include "platform/appkit/WordEditing.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/appkit/TextGeometry.h"

namespace appkit {

std::optional<WordEditing::KeyStep> WordEditing::StepFor(const QKeyEvent& e) {
    // Every key comes here: only these can be word steps, and matching looks up the bindings.
    const int k = e.key();
    if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Backspace && k != Qt::Key_Delete) return std::nullopt;
    // The values are forward, select, erase, by position; all are bool, so reordering KeyStep's
    // fields would still compile and change every step here.
    if (e.matches(QKeySequence::MoveToNextWord)) return KeyStep{true, false, false};
    if (e.matches(QKeySequence::MoveToPreviousWord)) return KeyStep{false, false, false};
    if (e.matches(QKeySequence::SelectNextWord)) return KeyStep{true, true, false};
    if (e.matches(QKeySequence::SelectPreviousWord)) return KeyStep{false, true, false};
    if (e.matches(QKeySequence::DeleteEndOfWord)) return KeyStep{true, false, true};
    if (e.matches(QKeySequence::DeleteStartOfWord)) return KeyStep{false, false, true};
    return std::nullopt;
}

void WordEditing::Apply(QTextCursor& c, KeyStep step) {
    if (step.erase && c.hasSelection()) {
        c.removeSelectedText();
        return;
    }
    const int to = step.forward ? Next(*c.document(), c.position()) : Previous(*c.document(), c.position());
    // An erase keeps the anchor too, so the text between the old caret and the target becomes the
    // selection removed below.
    c.setPosition(to, step.select || step.erase ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (step.erase) c.removeSelectedText();
}

bool WordEditing::Step(QGraphicsTextItem& item, KeyStep step) {
    const Qt::TextInteractionFlags flags = item.textInteractionFlags();
    const bool editable = flags & Qt::TextEditable;
    if (step.erase ? !editable : !(editable || (flags & Qt::TextSelectableByKeyboard))) return false;
    // textCursor() returns a copy, so the step shows only once the cursor is set back on the item.
    QTextCursor c = item.textCursor();
    Apply(c, step);
    item.setTextCursor(c);
    return true;
}

std::optional<WordBreaks::Span> WordEditing::Pick(QGraphicsTextItem& item, QPointF p) {
    QTextDocument* doc = item.document();
    if (!doc || !(item.textInteractionFlags() & Qt::TextSelectableByMouse)) return std::nullopt;
    const int at = CharacterAt(*doc, p);
    if (at < 0) return std::nullopt;
    const WordBreaks::Span word = WordAt(*doc, at);
    // An empty span leaves the item's present selection alone.
    if (word.end <= word.start) return std::nullopt;
    QTextCursor c(doc);
    c.setPosition(word.start);
    c.setPosition(word.end, QTextCursor::KeepAnchor);
    item.setTextCursor(c);
    return word;
}

int WordEditing::Next(const QTextDocument& doc, int pos) {
    const QTextBlock block = doc.findBlock(pos);
    const QString text = block.text();
    const int rel = pos - block.position();
    // With "abc def" starting at 10, position 10 goes to 14; position 17 is the paragraph's end
    // and falls through.
    if (rel < text.size()) return block.position() + WordBreaks::nextWordStart(text, rel);
    // Past the paragraph's end, the way the caret goes (over a table's edge too).
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos);
    // At the document's end the cursor cannot move, so pos comes back unchanged.
    c.movePosition(QTextCursor::NextCharacter);
    return c.position();
}

int WordEditing::Previous(const QTextDocument& doc, int pos) {
    const QTextBlock block = doc.findBlock(pos);
    const int rel = pos - block.position();
    if (rel > 0) return block.position() + WordBreaks::previousWordStart(block.text(), rel);
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos);
    c.movePosition(QTextCursor::PreviousCharacter);
    return c.position();
}

WordBreaks::Span WordEditing::WordAt(const QTextDocument& doc, int index) {
    const QTextBlock block = doc.findBlock(index);
    const QString text = block.text();
    const int rel = index - block.position();
    // The paragraph separator at rel == text.size() belongs to no word and gives an empty span.
    if (!block.isValid() || rel < 0 || rel >= text.size()) return {index, index};
    const WordBreaks::Span s = WordBreaks::segmentAt(text, rel);
    return {block.position() + s.start, block.position() + s.end};
}

int WordEditing::CharacterAt(const QTextDocument& doc, QPointF p) {
    // The hit is a caret position between characters, so the character itself is found again below
    // from the line and x.
    const int pos = doc.documentLayout()->hitTest(p, Qt::FuzzyHit);
    if (pos < 0) return -1;
    const QTextBlock block = doc.findBlock(pos);
    const QTextLayout* l = block.layout();
    // A block's length counts its separator; without it this is the number of characters.
    const int length = block.length() - 1;
    if (!l || length <= 0 || l->lineCount() == 0) return -1;
    const QPointF local = p - TextGeometry::blockOrigin(block);
    const int rel = std::clamp(pos - block.position(), 0, length);
    auto holds = [&](const QTextLine& line) {
        return line.isValid() && local.y() >= line.y() && local.y() < line.y() + line.height();
    };
    // If a line wraps at 10 and the hit is 10, this gives the second line; a point level with the
    // first gets it through position 9.
    QTextLine line = l->lineForTextPosition(rel);
    // The end of one line is the start of the next: the line under the point decides.
    if (!holds(line) && rel > 0 && holds(l->lineForTextPosition(rel - 1))) line = l->lineForTextPosition(rel - 1);
    if (!line.isValid()) return -1;
    // The max keeps the clamp's bounds in order when a line holds no characters.
    const int first = line.textStart(), last = std::max(first, first + line.textLength() - 1);
    const int at = std::clamp(line.xToCursor(local.x(), QTextLine::CursorOnCharacter), first, last);
    return block.position() + std::min(at, length - 1);
}

void WordEditing::ExtendByWords(QTextCursor& c, WordBreaks::Span picked, int character) {
    const WordBreaks::Span w = WordAt(*c.document(), character);
    // With [4, 7) picked, a character in [0, 3) gives anchor 7 and caret 0; one in [8, 11) gives
    // anchor 4 and caret 11.
    if (character < picked.start) {
        c.setPosition(picked.end);
        c.setPosition(std::min(w.start, character), QTextCursor::KeepAnchor);
    } else if (character >= picked.end) {
        c.setPosition(picked.start);
        c.setPosition(std::max(w.end, character), QTextCursor::KeepAnchor);
    } else {
        c.setPosition(picked.start);
        c.setPosition(picked.end, QTextCursor::KeepAnchor);
    }
}

} // namespace appkit
