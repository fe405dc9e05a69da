#include "platform/appkit/CodePointIndex.h"

#include <algorithm>

namespace appkit {

namespace {

// Drops the entries in [from, to), shifts the later ones by delta and hands them back.
std::vector<int> cut(std::vector<int>& v, int from, int to, int delta) {
    auto first = std::lower_bound(v.begin(), v.end(), from);
    auto last = std::lower_bound(first, v.end(), to);
    std::vector<int> tail(last, v.end());
    v.erase(first, v.end());
    for (int& p : tail) p += delta;
    return tail;
}

// Appends the fresh entries that lie before the tail, then the tail.
void join(std::vector<int>& v, const std::vector<int>& fresh, std::vector<int> tail, int unitsPerEntry) {
    for (int p : fresh) {
        if (!tail.empty() && p >= tail.front()) break;
        if (!v.empty() && p < v.back() + unitsPerEntry) continue;
        v.push_back(p);
    }
    // A fresh entry may end where the tail starts.
    while (!v.empty() && !tail.empty() && tail.front() < v.back() + unitsPerEntry) tail.erase(tail.begin());
    v.insert(v.end(), tail.begin(), tail.end());
}

} // namespace

void CodePointIndex::scan(QStringView text, int offset, std::vector<int>& pairs, std::vector<int>& breaks,
                          std::vector<int>* objects) const {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            pairs.push_back(offset + int(i));
            ++i;
        } else if (c == QChar::LineSeparator) {
            breaks.push_back(offset + int(i));
        } else if (objects && c == QChar::ObjectReplacementCharacter) {
            objects->push_back(offset + int(i));
        }
    }
}

void CodePointIndex::reset(QStringView text) {
    pairs_.clear();
    breaks_.clear();
    unseen_.clear();
    scan(text, 0, pairs_, breaks_);
    length_ = text.size();
}

void CodePointIndex::update(int at, int removed, int added, int newLength,
                            const std::function<QString(int, int)>& textOf, const std::function<bool(int)>& unseen) {
    at = std::max(0, at);
    removed = std::max(0, removed);
    added = std::max(0, added);
    const int delta = added - removed;
    // A pair that started one unit before the edit may have lost its second half.
    const int lo = std::max(0, at - 1);
    std::vector<int> pairTail = cut(pairs_, lo, at + removed, delta);
    std::vector<int> breakTail = cut(breaks_, at, at + removed, delta);
    std::vector<int> unseenTail = cut(unseen_, at, at + removed, delta);
    // Read the changed units with one unit on each side: pairs can form across the seams.
    const int to = std::min(newLength, at + added + 1);
    std::vector<int> freshPairs, freshBreaks, objects;
    if (to > lo) scan(textOf(lo, to - lo), lo, freshPairs, freshBreaks, unseen ? &objects : nullptr);
    join(pairs_, freshPairs, std::move(pairTail), 2);
    join(breaks_, freshBreaks, std::move(breakTail), 1);
    // Only the changed units are asked about: a format change comes as their removal and addition.
    std::vector<int> freshUnseen;
    for (int p : objects)
        if (p >= at && p < at + added && unseen(p)) freshUnseen.push_back(p);
    join(unseen_, freshUnseen, std::move(unseenTail), 1);
    length_ = newLength;
}

int64_t CodePointIndex::charactersBefore(int64_t utf16) const {
    utf16 = std::clamp<int64_t>(utf16, 0, length_);
    // Pairs wholly before the offset count one character for two units.
    auto it = std::upper_bound(pairs_.begin(), pairs_.end(), utf16 - 2, [](int64_t v, int p) { return v < p; });
    return utf16 - int64_t(it - pairs_.begin());
}

int64_t CodePointIndex::utf16Offset(int64_t characters) const {
    if (characters <= 0) return 0;
    if (characters >= characterCount()) return length_;
    // Pair j starts at character pairs_[j] - j; count the pairs that start before the character.
    int lo = 0, hi = int(pairs_.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (int64_t(pairs_[mid]) - mid < characters) lo = mid + 1;
        else hi = mid;
    }
    return characters + lo;
}

bool CodePointIndex::insidePair(int64_t utf16) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), int(utf16 - 1));
}

int64_t CodePointIndex::lineBreaksBefore(int64_t utf16) const {
    auto it = std::lower_bound(breaks_.begin(), breaks_.end(), utf16, [](int p, int64_t v) { return p < v; });
    return int64_t(it - breaks_.begin());
}

} // namespace appkit
