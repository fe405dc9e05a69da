#pragma once
// A backend for tests: answers as configured and records every call as
// "copy ja", "copy ascii", "select <id>", "release <id>" (release when the last
// reference to the copied source goes).
#include <string>
#include <vector>

#include "platform/inputsource/Backend.h"

namespace inputsource {

class RecordingBackend : public Backend {
public:
    struct Options {
        bool japanese = true;             // a source for "ja" exists, id "ja"
        bool ascii = true;                // an ASCII-capable source exists, id "ascii"
        OSStatus selectStatus = noErr;
    };
    RecordingBackend() : RecordingBackend(Options{}) {}
    explicit RecordingBackend(Options options) : options_(options) {}

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    std::string name() const override { return "recording"; }
    std::optional<SourceInfo> sourceForLanguage(const std::string& language) override;
    std::optional<SourceInfo> currentASCIICapableSource() override;
    OSStatus select(const SourceInfo& source) override;
    void released(const SourceInfo& source) override;

private:
    Options options_;
    std::vector<std::string> calls_;
};

} // namespace inputsource
