#include "resources/scripts/SpeechVoices.h"

#include <strings.h>

namespace vmscript {
namespace {

struct VoiceRow {
    const char* name;
    const char* espeak;
};

// Language and sex of each voice; the variant numbers keep voices of one
// language and sex (Alex and Tom, Samansa and Susan) apart.
constexpr VoiceRow kVoices[] = {
    {"Otoya", "ja+m3"},     {"Kyoko", "ja+f3"},     {"Alex", "en-us+m3"},   {"Tom", "en-us+m1"},
    {"Samansa", "en-us+f3"}, {"Susan", "en-us+f2"}, {"Ting-Ting", "cmn+f3"}, {"Yuna", "ko+f3"},
    {"Tomas", "fr-fr+m3"},  {"Audrey", "fr-fr+f3"}, {"Markus", "de+m3"},    {"Luca", "it+m3"},
    {"Alice", "it+f3"},     {"Jorge", "es+m3"},     {"Joana", "pt+f3"},     {"Yuri", "ru+m3"},
    {"Milena", "ru+f3"},    {"Maged", "ar+m3"},
};

} // namespace

std::string SpeechVoices::EspeakVoiceFor(const std::string& voiceName) {
    for (const auto& row : kVoices) {
        if (::strcasecmp(row.name, voiceName.c_str()) == 0) return row.espeak;
    }
    return kDefaultVoice;
}

} // namespace vmscript
