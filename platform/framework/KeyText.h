#pragma once
// Inside the platform layers only: the key string a KeyDown event gets for a key
// press, as the design knows them: the typed character, "\r" for Return and Enter,
// chr(8) Backspace, chr(127) Delete, chr(9) Tab, chr(27) Escape, chr(28)..chr(31)
// the arrows left, right, up, down, chr(1) Home, chr(4) End, chr(11) and chr(12)
// page up and down. Presses of modifier keys alone, and of keys with no character
// (function keys), give no key string.
#include <optional>
#include <string>

class QKeyEvent;

namespace fw {

std::optional<std::string> KeyTextOf(const QKeyEvent& e);

} // namespace fw
