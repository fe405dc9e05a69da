#pragma once
// The typing aids of one text view, each run only while its setting is on:
// spelling correction at the end of a word (Hunspell's first suggestion), text
// replacement from a small table, smart quotes and dashes, smart insert and
// delete, and link detection. Every change they make is an undo step of its own,
// so one undo brings back what was typed.
#include <QString>
#include <utility>
#include <vector>

namespace appkit {

class NSTextView;

class TypingAids {
public:
    explicit TypingAids(NSTextView& view) : view_(view) {}

    // What text replacement replaces ("(c)" becomes "©" and so on).
    static const std::vector<std::pair<QString, QString>>& Replacements();

    // After `typed` went in just before the caret.
    void afterTyping(const QString& typed);
    // Before a key deletes the selection: a whole word takes one of the spaces
    // around it along, so no double space is left.
    void beforeDeletingSelection();
    // After a paste put [from, to): a space where a pasted word would touch one.
    void afterPaste(int from, int to);

    // The text [from, to) becomes a link to url.
    static void makeLink(NSTextView& view, int from, int to, const QString& url);
    // The address a word of typed text stands for ("www.x.org" → "http://www.x.org"), or "".
    static QString linkFor(const QString& token);

private:
    bool replaceBeforeCaret(int from, int to, const QString& with);
    void correctSpelling(int tokenEnd);   // the word that ends the token before tokenEnd
    bool detectLink(int tokenEnd);   // true when the word is an address
    void substituteText(int caret, bool atDelimiter);
    NSTextView& view_;
};

} // namespace appkit
