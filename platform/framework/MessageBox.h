#pragma once
#include <string>

namespace fw {

// The simple message box: shows the text and waits for OK.
void MsgBox(const std::string& text);

} // namespace fw
