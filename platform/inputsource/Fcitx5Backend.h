#pragma once
// fcitx5, driven by fcitx5-remote: "-s <engine>" switches to the Japanese engine,
// "-c" turns the input method off (the keyboard layout types ASCII).
#include <memory>
#include <string>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/DetectionEnvironment.h"

namespace inputsource {

class Fcitx5Backend : public Backend {
public:
    // nullptr when fcitx5-remote is not on the path or fcitx5 is not running.
    static std::unique_ptr<Fcitx5Backend> Detect(const DetectionEnvironment& env);

    Fcitx5Backend(std::string program, std::string japaneseEngine, int timeoutMs);
    const std::string& japaneseEngine() const { return japaneseEngine_; }

    std::string name() const override { return "fcitx5"; }
    std::optional<SourceInfo> sourceForLanguage(const std::string& language) override;
    std::optional<SourceInfo> currentASCIICapableSource() override;
    OSStatus select(const SourceInfo& source) override;

private:
    std::string program_;
    std::string japaneseEngine_;   // "" when none is configured or installed
    int timeoutMs_;
};

} // namespace inputsource
