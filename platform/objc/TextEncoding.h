#pragma once
// UTF-8 and UTF-16 conversions for string objects.
#include <cstddef>
#include <string>
#include <string_view>

namespace objc::unicode {

bool IsValidUTF8(std::string_view bytes);
// Invalid sequences become U+FFFD.
std::string SanitizeUTF8(std::string_view bytes);
std::u16string UTF8ToUTF16(std::string_view validUtf8);
std::size_t UTF16Length(std::string_view validUtf8);
// Unpaired surrogates become U+FFFD.
std::string UTF16ToUTF8(std::u16string_view units);
std::string Latin1ToUTF8(std::string_view bytes);
// Appends one code point as UTF-8.
void AppendUTF8(char32_t cp, std::string& out);

} // namespace objc::unicode
