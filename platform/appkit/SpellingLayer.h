#pragma once
// Continuous spell checking of one text view: misspelt words get a wavy red line.
// Paragraphs are checked when they are shown and again after they change, one at
// a time; the answers hang on the paragraph, so a key press costs the check of
// its own paragraph (of a few words around the change in a long paragraph) and
// never of the document. Nothing is stored in the text: the lines are painted
// over it.
#include <QTextBlock>
#include <optional>
#include <vector>

#include "platform/appkit/SpellChecker.h"

class QPainter;
class QRectF;
class QTextDocument;

namespace appkit {

class SpellingLayer {
public:
    using Range = SpellChecker::Range;   // in document positions unless said otherwise

    explicit SpellingLayer(QTextDocument* doc);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // The misspelt words of a paragraph, in paragraph positions; checked now when it changed.
    const std::vector<Range>& misspellings(const QTextBlock& block);
    // The misspelt word at a document position (its end counts).
    std::optional<Range> misspeltWordAt(int position);
    // All misspelt words from a document position on, checking as it goes; the first, or none.
    std::optional<Range> nextMisspelling(int from);

    // Lines under the misspelt words of the laid-out paragraphs in rect. The word that
    // ends at the caret is still being typed and gets none.
    void paint(QPainter& p, const QRectF& rect, int caret);
    // The same in two steps: where the lines go, measured before the text is drawn (the
    // drawing then reuses the shaping of those lines), and the lines themselves.
    struct Squiggle {
        double left, right, y, amplitude;
    };
    std::vector<Squiggle> squiggles(const QRectF& rect, int caret);
    static void draw(QPainter& p, const std::vector<Squiggle>& lines);

    // Keeps the answers of a long paragraph, moved by the change, and checks only
    // around it. Short paragraphs are checked whole when next asked.
    void contentsChange(int at, int removed, int added);

private:
    QTextDocument* doc_;
    bool enabled_ = false;
};

} // namespace appkit
