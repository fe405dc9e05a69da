#pragma once
#include <functional>
#include <string>

namespace fw {

// The simple message box: shows the text and waits for OK.
void MsgBox(const std::string& text);
// Tests and headless runs replace the box; nullptr restores it.
void SetMsgBoxHandlerForTesting(std::function<void(const std::string&)> handler);

} // namespace fw
