#include "platform/inputsource/IBusBackend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/inputsource/ProgramRunner.h"

namespace inputsource {

namespace {

// IBus's Japanese engines, most wanted first. One that starts in kana comes
// before one that starts in direct (ASCII) input: Mozc's "mozc-jp" does unless
// its configuration turns it on at launch, Anthy unless its input mode is a kana
// one; "mozc-on" is Mozc's hiragana engine.
constexpr std::array<const char*, 5> kJapaneseEngines = {"mozc-on", "mozc-jp", "anthy", "kkc", "skk"};

std::string Trimmed(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

bool IsLayout(const std::string& engine) { return engine.rfind("xkb:", 0) == 0; }

struct EngineList {
    std::vector<std::string> japanese;   // engines in the Japanese section, not layouts
    std::vector<std::string> all;
};

// "language: Japanese" heads a section; "  anthy - Anthy" names an engine. The
// --name-only form (one name a line) reads the same, without sections.
EngineList ParseEngines(const std::string& output) {
    EngineList list;
    std::istringstream in(output);
    std::string line;
    bool japaneseSection = false;
    while (std::getline(in, line)) {
        std::string t = Trimmed(line);
        if (t.empty()) continue;
        if (t.rfind("language:", 0) == 0) {
            japaneseSection = Trimmed(t.substr(9)) == "Japanese";
            continue;
        }
        std::string name = Trimmed(t.substr(0, t.find(" - ")));
        if (name.empty()) continue;
        list.all.push_back(name);
        if (japaneseSection && !IsLayout(name)) list.japanese.push_back(name);
    }
    return list;
}

// Mozc reads "active_on_launch: True" from ibus_config.textproto.
bool MozcActiveOnLaunch(const std::string& configHome) {
    if (configHome.empty()) return false;
    std::ifstream config(configHome + "/mozc/ibus_config.textproto");
    for (std::string line; std::getline(config, line);) {
        std::string compact;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r') compact += char(std::tolower(static_cast<unsigned char>(c)));
        if (compact.rfind("active_on_launch:", 0) == 0) return compact == "active_on_launch:true";
    }
    return false;
}

// Anthy starts in the input mode of its settings: 0 hiragana, 1 katakana,
// 2 half-width katakana, 3 and 4 Latin.
bool AnthyStartsInKana(const DetectionEnvironment& env) {
    std::string gsettings = ProgramRunner::FindProgram("gsettings", env.path);
    if (gsettings.empty()) return false;
    ProgramResult r = ProgramRunner::Run(gsettings, {"get", "org.freedesktop.ibus.engine.anthy.common", "input-mode"},
                                         env.timeoutMs);
    std::string mode = Trimmed(r.output);
    if (mode.rfind("uint32 ", 0) == 0 || mode.rfind("int32 ", 0) == 0) mode = mode.substr(mode.find(' ') + 1);
    return r.succeeded() && (mode == "0" || mode == "1" || mode == "2");
}

std::string ChooseJapanese(const EngineList& list, const DetectionEnvironment& env) {
    auto listed = [&](const std::string& e) { return std::find(list.all.begin(), list.all.end(), e) != list.all.end(); };
    auto startsInKana = [&](const std::string& e) {
        if (e == "mozc-jp") return MozcActiveOnLaunch(env.configHome);
        if (e == "anthy") return AnthyStartsInKana(env);
        return e == "mozc-on" || e == "kkc";   // SKK's first mode is not known here
    };
    for (const char* wanted : kJapaneseEngines)
        if (listed(wanted) && startsInKana(wanted)) return wanted;
    for (const char* wanted : kJapaneseEngines)
        if (listed(wanted)) return wanted;
    for (const auto& e : list.japanese)
        if (e != "mozc-off") return e;
    return {};
}

} // namespace

std::unique_ptr<IBusBackend> IBusBackend::Detect(const DetectionEnvironment& env) {
    std::string program = ProgramRunner::FindProgram("ibus", env.path);
    if (program.empty()) return nullptr;
    // The C locale keeps the section headings in English.
    ProgramResult listed = ProgramRunner::Run(program, {"list-engine"}, 2 * env.timeoutMs, {{"LC_ALL", "C"}});
    if (!listed.succeeded()) return nullptr;
    EngineList list = ParseEngines(listed.output);
    std::vector<std::string> layouts;
    std::copy_if(list.all.begin(), list.all.end(), std::back_inserter(layouts), IsLayout);
    std::string japanese = ChooseJapanese(list, env);
    return std::make_unique<IBusBackend>(program, japanese, std::move(layouts), env.timeoutMs);
}

IBusBackend::IBusBackend(std::string program, std::string japaneseEngine, std::vector<std::string> layouts,
                         int timeoutMs)
    : program_(std::move(program)), japaneseEngine_(std::move(japaneseEngine)), layouts_(std::move(layouts)),
      timeoutMs_(timeoutMs) {}

std::optional<SourceInfo> IBusBackend::sourceForLanguage(const std::string& language) {
    if (language != "ja" || japaneseEngine_.empty()) return std::nullopt;
    return SourceInfo{"ibus:" + japaneseEngine_, japaneseEngine_, false};
}

std::optional<SourceInfo> IBusBackend::currentASCIICapableSource() {
    // The layout in use if the current engine is one, else US English, else the first layout.
    ProgramResult current = ProgramRunner::Run(program_, {"engine"}, timeoutMs_);
    std::string engine = Trimmed(current.output);
    if (!current.succeeded() || !IsLayout(engine)) {
        auto us = std::find(layouts_.begin(), layouts_.end(), "xkb:us::eng");
        if (us != layouts_.end()) engine = *us;
        else if (!layouts_.empty()) engine = layouts_.front();
        else return std::nullopt;
    }
    return SourceInfo{"ibus:" + engine, engine, true};
}

OSStatus IBusBackend::select(const SourceInfo& source) {
    if (source.engine.empty()) return paramErr;
    return ProgramRunner::Run(program_, {"engine", source.engine}, timeoutMs_).succeeded() ? noErr : ioErr;
}

} // namespace inputsource
