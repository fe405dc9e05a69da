#pragma once
#include <string>

namespace fw {

// lineWidth 0 writes one line; otherwise lines of at most lineWidth characters separated by CR LF.
std::string EncodeBase64(const std::string& bytes, int lineWidth = 0);
// Skips line breaks and other white space; stops at the first character outside the alphabet.
std::string DecodeBase64(const std::string& text);

} // namespace fw
