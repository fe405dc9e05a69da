/*
 * Logs each copy, selection and release before answering from the options, so a copy that yields
 * nothing still leaves its entry. One list holds them all, which lets a test check their order
 * across calls.
 */
#include "platform/inputsource/RecordingBackend.h"

namespace inputsource {

std::optional<SourceInfo> RecordingBackend::sourceForLanguage(const std::string& language) {
    calls_.push_back("copy " + language);
    if (language == "ja" && options_.japanese) return SourceInfo{"ja", "ja", false};
    return std::nullopt;
}

std::optional<SourceInfo> RecordingBackend::currentASCIICapableSource() {
    calls_.push_back("copy ascii");
    if (options_.ascii) return SourceInfo{"ascii", "", true};
    return std::nullopt;
}

OSStatus RecordingBackend::select(const SourceInfo& source) {
    calls_.push_back("select " + source.id);
    return options_.selectStatus;
}

void RecordingBackend::released(const SourceInfo& source) { calls_.push_back("release " + source.id); }

} // namespace inputsource
