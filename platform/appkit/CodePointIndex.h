#pragma once
// Characters (code points) against UTF-16 units, and the line breaks inside
// paragraphs, for a text of any size.
//
// Only the surrogate pairs (by the offset of their first unit) and the line
// separators U+2028 are kept, so converting or counting is a binary search and an
// edit costs the entries after it, not a scan of the text. The text view keeps one
// up to date from its document's changes; an offset between the two units of a
// pair counts the first unit as a character. Object characters (U+FFFC) that are
// drawn as nothing (hidden text) are kept too, for counting what is shown.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace appkit {

class CodePointIndex {
public:
    // Reads the text from scratch.
    void reset(QStringView text);
    // The text changed at utf16 offset `at`: `removed` units went, `added` came, and
    // the text is now `newLength` units long. `textOf` reads a range of the new text;
    // `unseen` tells whether the object character at an offset of it is drawn as nothing.
    void update(int at, int removed, int added, int newLength,
                const std::function<QString(int from, int length)>& textOf,
                const std::function<bool(int offset)>& unseen = {});

    int64_t utf16Length() const { return length_; }
    int64_t characterCount() const { return length_ - int64_t(pairs_.size()); }
    // Characters that are drawn as nothing.
    int64_t unseenCount() const { return int64_t(unseen_.size()); }
    // Characters in the first `utf16` units.
    int64_t charactersBefore(int64_t utf16) const;
    // The UTF-16 offset of character `characters` (clamped to the text).
    int64_t utf16Offset(int64_t characters) const;
    // True when the offset falls between the two units of a pair.
    bool insidePair(int64_t utf16) const;
    // Line separators (U+2028) in the first `utf16` units.
    int64_t lineBreaksBefore(int64_t utf16) const;

private:
    void scan(QStringView text, int offset, std::vector<int>& pairs, std::vector<int>& breaks,
              std::vector<int>* objects = nullptr) const;
    std::vector<int> pairs_;    // ascending offsets of high surrogates that start a pair
    std::vector<int> breaks_;   // ascending offsets of U+2028
    std::vector<int> unseen_;   // ascending offsets of object characters drawn as nothing
    int64_t length_ = 0;
};

} // namespace appkit
