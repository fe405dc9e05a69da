#pragma once
// IBus, driven by the ibus program: "ibus engine <name>" switches the global
// engine; a Japanese engine from "ibus list-engine" that types kana is the
// source for "ja", an xkb engine (a keyboard layout) the ASCII-capable one.
// "ibus list-engine" fails without starting the daemon when it is not running.
#include <memory>
#include <string>
#include <vector>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/DetectionEnvironment.h"

namespace inputsource {

class IBusBackend : public Backend {
public:
    // nullptr when ibus is not on the path or its daemon does not answer.
    static std::unique_ptr<IBusBackend> Detect(const DetectionEnvironment& env);

    IBusBackend(std::string program, std::string japaneseEngine, std::vector<std::string> layouts, int timeoutMs);
    const std::string& japaneseEngine() const { return japaneseEngine_; }

    std::string name() const override { return "ibus"; }
    std::optional<SourceInfo> sourceForLanguage(const std::string& language) override;
    std::optional<SourceInfo> currentASCIICapableSource() override;
    OSStatus select(const SourceInfo& source) override;

private:
    std::string program_;
    std::string japaneseEngine_;            // "" when none is installed
    std::vector<std::string> layouts_;      // xkb engines, in the order ibus lists them
    int timeoutMs_;
};

} // namespace inputsource
