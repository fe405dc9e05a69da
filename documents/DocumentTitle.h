#pragma once
// Names of documents: the title of a file name and the endings that choose a format.
#include <string>

namespace DocumentTitle {

// The part of a file name before its first "."; the whole name without one, "" when it starts with ".".
std::string Of(const std::string& fileName);

// Whether the name ends in `ending` (ASCII), compared without regard to case.
bool EndsWith(const std::string& name, const std::string& ending);

// The name with the first ".RTFD" (in any case) taken out: a stored document's display name.
std::string WithoutRtfdEnding(const std::string& name);

// The length of a UTF-8 text in UTF-16 units (the text view's units).
size_t Utf16Length(const std::string& utf8);

} // namespace DocumentTitle
