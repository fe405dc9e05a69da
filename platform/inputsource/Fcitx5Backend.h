#pragma once
// fcitx5, driven by fcitx5-remote: "-s <engine>" switches the focused input
// context to the Japanese engine, "-c" turns the input method off (the keyboard
// layout types ASCII). Whether fcitx5 runs, its input-method group and its
// input contexts are asked over D-Bus with dbus-send, which never starts it.
#include <memory>
#include <string>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/DetectionEnvironment.h"

namespace inputsource {

class Fcitx5Backend : public Backend {
public:
    // nullptr when fcitx5-remote or dbus-send is not on the path or fcitx5 is not running.
    static std::unique_ptr<Fcitx5Backend> Detect(const DetectionEnvironment& env);

    Fcitx5Backend(std::string program, std::string dbusSend, std::string japaneseEngine, std::string programName,
                  int timeoutMs);
    const std::string& japaneseEngine() const { return japaneseEngine_; }

    std::string name() const override { return "fcitx5"; }
    std::optional<SourceInfo> sourceForLanguage(const std::string& language) override;
    std::optional<SourceInfo> currentASCIICapableSource() override;
    OSStatus select(const SourceInfo& source) override;
    bool needsInputFocus() const override { return true; }
    std::optional<std::vector<std::string>> focusedContexts() override;

private:
    std::string program_;
    std::string dbusSend_;
    std::string japaneseEngine_;   // "" when none is in the user's current group
    std::string programName_;      // how our input contexts are named in fcitx5's list
    int timeoutMs_;
};

} // namespace inputsource
