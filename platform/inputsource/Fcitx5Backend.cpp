#include "platform/inputsource/Fcitx5Backend.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/inputsource/ProgramRunner.h"

namespace inputsource {

namespace {

// fcitx5's Japanese input methods, most wanted first.
constexpr std::array<const char*, 4> kJapaneseEngines = {"mozc", "anthy", "kkc", "skk"};

bool IsJapaneseEngine(const std::string& name) {
    return std::find(kJapaneseEngines.begin(), kJapaneseEngines.end(), name) != kJapaneseEngines.end();
}

std::string Trimmed(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// The first Japanese input method in the user's groups, in the user's order.
std::string ConfiguredJapaneseEngine(const std::string& configHome) {
    if (configHome.empty()) return {};
    std::ifstream profile(configHome + "/fcitx5/profile");
    std::string line;
    bool inItem = false;
    while (std::getline(profile, line)) {
        line = Trimmed(line);
        if (!line.empty() && line.front() == '[') {
            inItem = line.rfind("[Groups/", 0) == 0 && line.find("/Items/") != std::string::npos;
        } else if (inItem && line.rfind("Name=", 0) == 0) {
            std::string name = Trimmed(line.substr(5));
            if (IsJapaneseEngine(name)) return name;
        }
    }
    return {};
}

} // namespace

std::unique_ptr<Fcitx5Backend> Fcitx5Backend::Detect(const DetectionEnvironment& env) {
    std::string program = ProgramRunner::FindProgram("fcitx5-remote", env.path);
    if (program.empty()) return nullptr;
    // With no option it prints the state (0, 1 or 2) and fails when fcitx5 is not running.
    ProgramResult state = ProgramRunner::Run(program, {}, env.timeoutMs);
    std::string answer = Trimmed(state.output);
    if (!state.succeeded() || (answer != "0" && answer != "1" && answer != "2")) return nullptr;

    std::string engine = ConfiguredJapaneseEngine(env.configHome);
    // Not in a group: take an installed one; -m names the addon of an input method that exists.
    for (std::size_t i = 0; engine.empty() && i < kJapaneseEngines.size(); ++i) {
        ProgramResult addon = ProgramRunner::Run(program, {"-m", kJapaneseEngines[i]}, env.timeoutMs);
        if (addon.succeeded() && !Trimmed(addon.output).empty()) engine = kJapaneseEngines[i];
    }
    return std::make_unique<Fcitx5Backend>(program, engine, env.timeoutMs);
}

Fcitx5Backend::Fcitx5Backend(std::string program, std::string japaneseEngine, int timeoutMs)
    : program_(std::move(program)), japaneseEngine_(std::move(japaneseEngine)), timeoutMs_(timeoutMs) {}

std::optional<SourceInfo> Fcitx5Backend::sourceForLanguage(const std::string& language) {
    if (language != "ja" || japaneseEngine_.empty()) return std::nullopt;
    return SourceInfo{"fcitx5:" + japaneseEngine_, japaneseEngine_, false};
}

std::optional<SourceInfo> Fcitx5Backend::currentASCIICapableSource() {
    return SourceInfo{"fcitx5:inactive", "", true};
}

OSStatus Fcitx5Backend::select(const SourceInfo& source) {
    std::vector<std::string> args;
    if (source.engine.empty()) args = {"-c"};
    else args = {"-s", source.engine};
    return ProgramRunner::Run(program_, args, timeoutMs_).succeeded() ? noErr : ioErr;
}

} // namespace inputsource
