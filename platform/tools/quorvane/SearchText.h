#pragma once
// Matching for the help viewer's search field. Japanese text is typed in several
// widths and forms, so both sides are folded: compatibility decomposition (full-width
// letters, half-width katakana) and case folding.
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

struct TextMatch {
    int start = 0;    // in the units of the searched text
    int length = 0;
    bool operator==(const TextMatch&) const = default;
};

class SearchText {
public:
    static QString Fold(const QString& text);
    // The query's words, folded; a query of blanks has none.
    static QStringList Words(const QString& query);
    // True when the folded text holds every word.
    static bool HoldsAll(const QString& foldedText, const QStringList& words);
    // Every match of one folded word in the unfolded text. A match that would end
    // inside a character (the base of "バ" for "ハ") does not count.
    static QList<TextMatch> FindAll(const QString& text, const QString& foldedWord);
};

} // namespace quorvane
