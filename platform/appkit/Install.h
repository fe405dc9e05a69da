#pragma once
// Puts the AppKit layer in place. Call Install() once at start-up, after
// fw::InitRuntime() and before the first window is made; calling it again changes
// nothing. From then on NSClassFromString finds the AppKit classes, every
// framework text area is an NSScrollView with its NSTextView, a framework window's
// Handle() is its NSWindow, and the shared application's responder chain starts at
// the key window's first responder.
#include <memory>

namespace fw {
class TextArea;
class TextAreaBackend;
}

namespace appkit {

void Install();
// The backend Install() gives every framework text area: a scroll view with its text view.
std::unique_ptr<fw::TextAreaBackend> MakeTextAreaBackend(fw::TextArea& area);
// The classes only, for code that sends messages but makes no text areas.
void EnsureClasses();

} // namespace appkit
