#include "platform/appkit/WordBreaks.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <vector>

namespace appkit {

namespace {

// How far either way of a position the text is read, at most.
constexpr int kReach = 256;

// After a space or one of these marks a word always ends, and the dictionary's runs
// of Han and kana end there too.
bool endsWords(QChar c) {
    if (c.isSpace()) return true;
    const char16_t u = c.unicode();
    return (u >= 0x3001 && u <= 0x3003) || (u >= 0x3008 && u <= 0x3011) || (u >= 0x3014 && u <= 0x301F) ||
           u == 0xFF01 || u == 0xFF08 || u == 0xFF09 || u == 0xFF1F || u == 0xFF3B || u == 0xFF3D || u == 0xFF5B ||
           u == 0xFF5D;
}

// A place where the words on either side are the same, read from there or from the
// whole text: after such a mark, before anything that could cling to it.
bool isCut(QStringView t, qsizetype p) {
    if (p <= 0 || p >= t.size()) return true;
    const QChar next = t[p];
    return endsWords(t[p - 1]) && !next.isSpace() && !next.isMark() && !next.isLowSurrogate() &&
           next.category() != QChar::Other_Format;
}

struct Window {
    int from, to;
};

// The stretch read for [from, to]: from the nearest cut at or before from to the
// nearest at or after to, within reach.
Window windowAround(QStringView t, int from, int to) {
    const int n = int(t.size());
    int a = std::clamp(from, 0, n), b = std::clamp(to, 0, n);
    const int lowest = std::max(0, a - kReach), highest = std::min(n, b + kReach);
    while (a > lowest && !isCut(t, a)) --a;
    while (b < highest && !isCut(t, b)) ++b;
    // Never between the halves of a character.
    if (a > 0 && a < n && t[a].isLowSurrogate()) --a;
    if (b > 0 && b < n && t[b].isLowSurrogate()) ++b;
    return {a, b};
}

icu::BreakIterator* icuIterator() {
    // Made once: making one reads its rules and dictionaries.
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale("ja"), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return it.get();
}

// The word boundaries in the window, ascending, its two ends among them.
std::vector<int> boundaries(QStringView t, Window w) {
    std::vector<int> out;
    out.push_back(w.from);
    if (icu::BreakIterator* bi = icuIterator()) {
        UErrorCode status = U_ZERO_ERROR;
        UText text = UTEXT_INITIALIZER;
        utext_openUChars(&text, reinterpret_cast<const UChar*>(t.data() + w.from), w.to - w.from, &status);
        bi->setText(&text, status);
        if (U_SUCCESS(status)) {
            for (int32_t p = bi->next(); p != icu::BreakIterator::DONE; p = bi->next())
                if (w.from + p > out.back()) out.push_back(w.from + p);
        }
        utext_close(&text);
        if (U_SUCCESS(status)) {
            if (out.back() != w.to) out.push_back(w.to);
            return out;
        }
        out.resize(1);
    }
    // Without ICU: the toolkit's own rules, which know no dictionary.
    const QString part = t.mid(w.from, w.to - w.from).toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, part);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        if (w.from + int(p) > out.back()) out.push_back(w.from + int(p));
    if (out.back() != w.to) out.push_back(w.to);
    return out;
}

} // namespace

WordBreaks::Span WordBreaks::segmentAt(QStringView text, int index) {
    const int n = int(text.size());
    if (n == 0) return {};
    index = std::clamp(index, 0, n - 1);
    const std::vector<int> b = boundaries(text, windowAround(text, index, index + 1));
    const auto after = std::upper_bound(b.begin(), b.end(), index);
    return {*std::prev(after), after == b.end() ? n : *after};
}

int WordBreaks::nextWordStart(QStringView text, int pos) {
    const int n = int(text.size());
    if (pos >= n) return n;
    pos = std::max(pos, 0);
    const std::vector<int> b = boundaries(text, windowAround(text, pos, pos + 1));
    const auto after = std::upper_bound(b.begin(), b.end(), pos);
    int to = after == b.end() ? n : *after;
    while (to < n && text[to].isSpace()) ++to;
    return to;
}

int WordBreaks::previousWordStart(QStringView text, int pos) {
    int p = std::min(pos, int(text.size()));
    while (p > 0 && text[p - 1].isSpace()) --p;
    if (p <= 0) return 0;
    const std::vector<int> b = boundaries(text, windowAround(text, p - 1, p));
    const auto before = std::lower_bound(b.begin(), b.end(), p);
    return before == b.begin() ? b.front() : *std::prev(before);
}

bool WordBreaks::isBoundary(QStringView text, int pos) {
    if (pos <= 0 || pos >= text.size()) return true;
    if (isCut(text, pos)) return true;
    const std::vector<int> b = boundaries(text, windowAround(text, pos, pos));
    return std::binary_search(b.begin(), b.end(), pos);
}

} // namespace appkit
