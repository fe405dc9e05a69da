#pragma once
// Puts the AppKit layer in place. Call Install() once at start-up, after
// fw::InitRuntime() and before the first window is made; calling it again changes
// nothing. From then on NSClassFromString finds the AppKit classes, every
// framework text area is an NSScrollView with its NSTextView, a framework window's
// Handle() is its NSWindow, and the shared application's responder chain starts at
// the key window's first responder.
namespace appkit {

void Install();
// The classes only, for code that sends messages but makes no text areas.
void EnsureClasses();

} // namespace appkit
