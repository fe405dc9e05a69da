#include "platform/inputsource/Fcitx5Backend.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/inputsource/ProgramRunner.h"

namespace inputsource {

namespace {

constexpr const char* kService = "org.fcitx.Fcitx5";
constexpr const char* kController = "org.fcitx.Fcitx.Controller1.";

// fcitx5's Japanese input methods; the user's group order decides between them.
constexpr std::array<const char*, 4> kJapaneseEngines = {"mozc", "anthy", "kkc", "skk"};

bool IsJapaneseEngine(const std::string& name) {
    return std::find(kJapaneseEngines.begin(), kJapaneseEngines.end(), name) != kJapaneseEngines.end();
}

std::string Trimmed(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// The values of the `string "..."` lines of a dbus-send reply, in order.
std::vector<std::string> ReplyStrings(const std::string& reply) {
    std::vector<std::string> out;
    std::istringstream in(reply);
    for (std::string line; std::getline(in, line);) {
        std::string t = Trimmed(line);
        if (t.rfind("string \"", 0) != 0) continue;
        std::string v = t.substr(8);
        if (!v.empty() && v.back() == '"') v.pop_back();
        out.push_back(v);
    }
    return out;
}

class Bus {
public:
    Bus(std::string dbusSend, int timeoutMs) : dbusSend_(std::move(dbusSend)), timeoutMs_(timeoutMs) {}

    // Asks the bus itself: a name without an owner is not activated by asking.
    bool fcitxRunning() const {
        ProgramResult r = ProgramRunner::Run(dbusSend_, {"--session", "--print-reply", reply(),
                                                         "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus.NameHasOwner",
                                                         std::string("string:") + kService},
                                             timeoutMs_);
        return r.succeeded() && r.output.find("boolean true") != std::string::npos;
    }
    // Called only once the name has an owner, so that fcitx5 is never started.
    ProgramResult call(const std::string& method, const std::vector<std::string>& args = {}) const {
        std::vector<std::string> argv = {"--session", "--print-reply", reply(), std::string("--dest=") + kService,
                                         "/controller", kController + method};
        argv.insert(argv.end(), args.begin(), args.end());
        return ProgramRunner::Run(dbusSend_, argv, timeoutMs_);
    }

private:
    std::string reply() const { return "--reply-timeout=" + std::to_string(timeoutMs_); }
    std::string dbusSend_;
    int timeoutMs_;
};

// The first Japanese input method of the group in use, in the user's order; nullopt
// when fcitx5 does not say.
std::optional<std::string> CurrentGroupJapaneseEngine(const Bus& bus) {
    ProgramResult group = bus.call("CurrentInputMethodGroup");
    std::vector<std::string> name = ReplyStrings(group.output);
    if (!group.succeeded() || name.size() != 1) return std::nullopt;
    ProgramResult info = bus.call("InputMethodGroupInfo", {"string:" + name.front()});
    std::vector<std::string> values = ReplyStrings(info.output);
    if (!info.succeeded() || values.empty()) return std::nullopt;
    // The default layout, then (input method, layout) pairs.
    for (std::size_t i = 1; i < values.size(); i += 2)
        if (IsJapaneseEngine(values[i])) return values[i];
    return std::string();
}

// The first Japanese input method in the user's saved groups, in the user's order.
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
    // fcitx5-remote itself would start fcitx5 over D-Bus when it is not running.
    std::string program = ProgramRunner::FindProgram("fcitx5-remote", env.path);
    if (program.empty()) return nullptr;
    std::string dbusSend = ProgramRunner::FindProgram("dbus-send", env.path);
    if (dbusSend.empty()) return nullptr;
    Bus bus(dbusSend, env.timeoutMs);
    if (!bus.fcitxRunning()) return nullptr;
    // Only an input method of the user's group: fcitx5 ignores "-s" for any other.
    std::string engine = CurrentGroupJapaneseEngine(bus).value_or(ConfiguredJapaneseEngine(env.configHome));
    return std::make_unique<Fcitx5Backend>(program, dbusSend, engine, env.programName, env.timeoutMs);
}

Fcitx5Backend::Fcitx5Backend(std::string program, std::string dbusSend, std::string japaneseEngine,
                             std::string programName, int timeoutMs)
    : program_(std::move(program)), dbusSend_(std::move(dbusSend)), japaneseEngine_(std::move(japaneseEngine)),
      programName_(std::move(programName)), timeoutMs_(timeoutMs) {}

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

// fcitx5's debug list names each input context's program and whether it has the focus:
//   "  IC [1f0c...] program:velmarine frontend:dbus cap:... focus:1"
std::optional<std::vector<std::string>> Fcitx5Backend::focusedContexts() {
    if (dbusSend_.empty() || programName_.empty()) return std::nullopt;
    ProgramResult r = Bus(dbusSend_, timeoutMs_).call("DebugInfo");
    // A list without the heading may be a format this does not read.
    if (!r.succeeded() || r.output.find("InputContext(s)") == std::string::npos) return std::nullopt;
    std::vector<std::string> focused;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        std::string t = Trimmed(line);
        if (t.rfind("IC [", 0) != 0) continue;
        std::string id = t.substr(4, t.find(']') - 4);
        std::istringstream words(t);
        std::string program, focus;
        for (std::string w; words >> w;) {
            if (w.rfind("program:", 0) == 0) program = w.substr(8);
            else if (w.rfind("focus:", 0) == 0) focus = w.substr(6);
        }
        if (program == programName_ && focus == "1") focused.push_back(id);
    }
    return focused;
}

} // namespace inputsource
