#pragma once
// Where words begin and end, for every editing step that goes by words: word
// selection, word moves and deletion, whole-word search. Japanese and Chinese have
// no spaces between words, so these come from ICU's word break iterator, which
// divides them by its dictionary; a punctuation mark (。、「」) is always a segment
// of its own. Only a stretch of text around the position is read, cut where a
// word always ends, so a lookup in a long paragraph costs what one in a short does.
#include <QStringView>

namespace appkit {

class WordBreaks {
public:
    struct Span {
        int start = 0;
        int end = 0;
        bool operator==(const Span&) const = default;
    };

    // The word, run of spaces or punctuation mark holding the character at index;
    // empty for an empty text.
    static Span segmentAt(QStringView text, int index);
    // Past the end of the word at or after pos, and the spaces after it.
    static int nextWordStart(QStringView text, int pos);
    // Back over the spaces before pos to the start of the word before them.
    static int previousWordStart(QStringView text, int pos);
    // Whether a word may start or end at pos (the ends of the text count).
    static bool isBoundary(QStringView text, int pos);
    // Whether [start, end) begins and ends on word boundaries.
    static bool isWholeWords(QStringView text, int start, int end) {
        return start < end && isBoundary(text, start) && isBoundary(text, end);
    }
};

} // namespace appkit
