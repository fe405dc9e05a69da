#pragma once
// Inside the framework only: positions in characters (code points) against Qt's UTF-16 units.
#include <QString>

namespace fw {

// The UTF-16 offset of the character position (clamped to the text).
int Utf16Offset(const QString& s, long long codePoints);
// The number of characters in the first utf16 units.
long long CodePointsBefore(const QString& s, int utf16);
inline long long CodePointCount(const QString& s) { return CodePointsBefore(s, int(s.size())); }

} // namespace fw
