/*
 * Folds text and queries to a common form so that variants in width and case compare equal.
 * HoldsAll expects text that is already folded, while FindAll takes raw text and reports positions
 * in it.
 */
#include "platform/tools/quorvane/SearchText.h"

#include <QChar>
#include <vector>

namespace quorvane {

QString SearchText::Fold(const QString& text) {
    // Case folding can yield characters that decompose again, hence the second normalization.
    return text.normalized(QString::NormalizationForm_KD).toCaseFolded().normalized(QString::NormalizationForm_KD);
}

QStringList SearchText::Words(const QString& query) {
    // Folding first turns the ideographic space into an ordinary one.
    return Fold(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool SearchText::HoldsAll(const QString& foldedText, const QStringList& words) {
    for (const auto& w : words)
        if (!foldedText.contains(w)) return false;
    return true;
}

QList<TextMatch> SearchText::FindAll(const QString& text, const QString& foldedWord) {
    QList<TextMatch> out;
    if (foldedWord.isEmpty()) return out;

    // The folded text, with each of its units pointing back at the character it came from.
    QString folded;
    // One character can fold to several units: "ﬁ" at 3 becomes "f" and "i", both with start 3 and
    // end 4, so a match on either covers the whole character.
    std::vector<int> fromStart, fromEnd;
    folded.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString piece = Fold(text.mid(i, len));
        folded += piece;
        for (int k = 0; k < piece.size(); ++k) {
            fromStart.push_back(i);
            fromEnd.push_back(i + len);
        }
        i += len;
    }

    const bool wordEndsInMark = foldedWord.back().category() == QChar::Mark_NonSpacing;
    for (int at = folded.indexOf(foldedWord); at >= 0; at = folded.indexOf(foldedWord, at + 1)) {
        const int last = at + int(foldedWord.size()) - 1;
        const int next = last + 1;
        if (!wordEndsInMark && next < folded.size() && folded.at(next).category() == QChar::Mark_NonSpacing)
            continue;
        const int start = fromStart[size_t(at)];
        const int end = fromEnd[size_t(last)];
        // The search resumes one unit on, so "aa" in "aaa" is found at 0 and 1; the second
        // overlaps the first and is dropped.
        if (!out.isEmpty() && start < out.back().start + out.back().length) continue;
        out.push_back({start, end - start});
    }
    return out;
}

} // namespace quorvane
