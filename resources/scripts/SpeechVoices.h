#pragma once
#include <string>

namespace vmscript {

// The eighteen voice names of the Voice menu and the espeak-ng voice that speaks
// each one's language with its sex.
class SpeechVoices {
public:
    // Compared without regard to case; an unknown or empty name gives Japanese.
    static std::string EspeakVoiceFor(const std::string& voiceName);
    static constexpr const char* kDefaultVoice = "ja+f3";
};

} // namespace vmscript
