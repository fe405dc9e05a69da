#pragma once
// Stretches of text with no place where a line may break, and how the text view wraps
// a text that holds one.
#include <QStringView>

class QTextDocument;

namespace appkit {

// A word at least this long (in UTF-16 units) is wider than any line. Qt, wrapping at
// word boundaries, looks for the word's end again on each of its lines before it breaks
// the word anywhere, which takes time in the square of its length (and of its runs).
inline constexpr int kLongWord = 256;

// Whether `text` holds a stretch of at least `longest` UTF-16 units in which Unicode's
// line-breaking rules allow no break (one long word, whatever its script).
bool HoldsUnbreakable(QStringView text, int longest);

// The text is wrapped anywhere while one of its paragraphs holds a long word, at word
// boundaries otherwise. For a text put in whole.
void FitWrapToWords(QTextDocument& doc);
// After a change at `at` of `added` units: wraps anywhere if it made a long word. Only
// the change and a long word's length around it are looked at.
void FitWrapToChange(QTextDocument& doc, int at, int added);
// Whether the text is wrapped anywhere.
bool WrapsAnywhere(const QTextDocument& doc);

} // namespace appkit
