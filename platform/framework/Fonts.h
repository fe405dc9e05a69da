#pragma once
#include <string>
#include <vector>

namespace fw {

// The installed font families, in the framework's order (alphabetical, as fontconfig lists them).
int FontCount();
std::string FontName(int index);   // "" outside 0..FontCount()-1
const std::vector<std::string>& InstalledFonts();

} // namespace fw
