#pragma once
// Gives the text view, the application and the font manager the messages of the
// text tools (the panels, ruler and font copy and paste, the kill ring, find and
// its validation, the spelling and substitution toggles, orderFrontFontPanel:)
// and lets the tools follow every text view's settings. Once; Install calls it.
namespace appkit {

void InstallTextViewTools();

} // namespace appkit
