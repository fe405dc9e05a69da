#pragma once
// Comparing texts without regard to case, for any script.
#include <string>

namespace fw {

// True when the UTF-8 texts are equal under full Unicode case folding ("Straße" and
// "STRASSE", "Été" and "été", full-width "Ｍｅｍｏ" and "ｍｅｍｏ").
bool SameIgnoringCase(const std::string& a, const std::string& b);

} // namespace fw
