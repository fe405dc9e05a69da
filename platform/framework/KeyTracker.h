#pragma once
// Which keys are held down right now, by the virtual key codes of the system the
// program was designed on (Delete 0x33, keypad minus 0x4E, keypad plus 0x45, ...).
// An application-wide event filter follows key presses and releases and forgets
// every key when the application loses the focus, since releases made elsewhere
// never reach it.

namespace fw {

namespace KeyCode {
inline constexpr int Return = 0x24;
inline constexpr int Tab = 0x30;
inline constexpr int Space = 0x31;
inline constexpr int Delete = 0x33;          // the Backspace key; the Delete key of PC keyboards counts too
inline constexpr int Escape = 0x35;
inline constexpr int Command = 0x37;          // Ctrl here
inline constexpr int Shift = 0x38;
inline constexpr int Option = 0x3A;           // Alt here
inline constexpr int Control = 0x3B;          // Meta here
inline constexpr int KeypadPlus = 0x45;
inline constexpr int KeypadMinus = 0x4E;
inline constexpr int ForwardDelete = 0x75;
inline constexpr int LeftArrow = 0x7B;
inline constexpr int RightArrow = 0x7C;
inline constexpr int DownArrow = 0x7D;
inline constexpr int UpArrow = 0x7E;
} // namespace KeyCode

class KeyTracker {
public:
    // Installs the application-wide filter once; the windows do it when they are made.
    static void Install();
    // Whether the key with this virtual key code is held.
    static bool AsyncKeyDown(int virtualKeyCode);
    static void ForgetAll();
    // The virtual key code of a Qt key (Qt::Key values) with its keypad flag; -1 when it has none.
    static int VirtualKeyCode(int qtKey, bool keypad);
};

} // namespace fw
