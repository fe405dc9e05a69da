#pragma once
// Text rules of the formatting and tool commands: equality without regard to
// letter case, and lengths and cuts in characters (code points) of UTF-8 text.
#include <cstdint>
#include <string>

namespace ToolText {

// Equal when the two texts differ at most in letter case (any script with cases:
// "abc" = "ABC", "Ä" = "ä", full-width "Ａ" = "ａ").
bool SameText(const std::string& a, const std::string& b);

// The number of characters; a byte that starts no valid UTF-8 sequence counts as one.
int64_t CharacterCount(const std::string& text);

// The first `count` characters (the whole text when it is shorter); never cuts a
// character's bytes apart.
std::string LeftCharacters(const std::string& text, int64_t count);

} // namespace ToolText
