/*
 * Converts between character positions and UTF-16 offsets by walking the string, counting a
 * surrogate pair as one character and a lone surrogate as one too.
 */
#include "platform/framework/TextCount.h"

namespace fw {

int Utf16Offset(const QString& s, long long codePoints) {
    if (codePoints <= 0) return 0;
    int i = 0;
    const int n = int(s.size());
    long long k = 0;
    while (i < n && k < codePoints) {
        // In "a😀b" two characters end at offset 3: one unit for the letter, two for the pair.
        i += (s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) ? 2 : 1;
        ++k;
    }
    return i;
}

long long CodePointsBefore(const QString& s, int utf16) {
    long long k = 0;
    const int n = std::min(int(s.size()), std::max(0, utf16));
    for (int i = 0; i < n; ++i)
        if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate())) ++k;
    return k;
}

} // namespace fw
