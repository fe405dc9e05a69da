// Finding fcitx5 or IBus, with stub programs on a search path of our own, and
// what each backend runs to select a source.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/inputsource/BackendDetector.h"
#include "platform/inputsource/Fcitx5Backend.h"
#include "platform/inputsource/IBusBackend.h"
#include "platform/inputsource/NoneBackend.h"
#include "platform/inputsource/TextInputSources.h"
#include "tests/platform/inputsource/StubDetection.h"

using namespace inputsource;
using Lines = std::vector<std::string>;

namespace {

// Runs detection and source switching against stub shell scripts, then compares the calls they
// logged with the expected ones. A test writes its stubs and reply files first, since detection
// reads them; detectAndInstall then puts the backend it found into the shared services, where the
// TIS calls reach it. Each logged call reads "program [arg] [arg]", so argument boundaries are
// checked too. Some tests question a backend directly, and the last one checks how the search
// folders and config folder are derived from environment variables.
constexpr const char* kIBusList =
    "language: English\n"
    "  xkb:us::eng - English (US)\n"
    "  xkb:gb:extd:eng - English (UK, extended)\n"
    "language: Japanese\n"
    "  xkb:jp::jpn - Japanese\n"
    "  anthy - Anthy\n"
    "  mozc-jp - Mozc\n";

// Replies live in files that the dbus-send stub reads at each call, so a test can change or delete
// one after detection without writing the stub again.
class BackendDetectionTest : public StubDetectionTest {
protected:
    void profile(const std::string& items) { dir.write("config/fcitx5/profile", items); }
    // A dbus-send that answers each method with the file "dbus/<method>", and fails without one.
    void dbusSend() {
        // The last argument that names a known method decides the file. cat runs last, so a
        // missing file makes the whole call fail; with no known method it is given the folder
        // itself and fails as well.
        stub("dbus-send",
             "m=\n"
             "for a in \"$@\"; do case \"$a\" in\n"
             "  *.NameHasOwner) m=NameHasOwner ;;\n"
             "  *.CurrentInputMethodGroup) m=CurrentInputMethodGroup ;;\n"
             "  *.InputMethodGroupInfo) m=InputMethodGroupInfo ;;\n"
             "  *.DebugInfo) m=DebugInfo ;;\n"
             "esac; done\n"
             "cat '" + dir.file("dbus/") + "'\"$m\" 2>/dev/null");
    }
    void answer(const std::string& method, const std::string& reply) { dir.write("dbus/" + method, reply); }
    // fcitx5 running with the given input methods in its current group "Default".
    void fcitxRunning(const Lines& group) {
        stub("fcitx5-remote", "exit 0");
        dbusSend();
        answer("NameHasOwner", "method return\n   boolean true\n");
        answer("CurrentInputMethodGroup", "method return\n   string \"Default\"\n");
        // The "us" ahead of the array is not an input method and must not be taken for one. An
        // empty group leaves an array without structs.
        std::string info = "method return\n   string \"us\"\n   array [\n";
        for (const auto& im : group) info += "      struct {\n         string \"" + im + "\"\n         string \"\"\n      }\n";
        answer("InputMethodGroupInfo", info + "   ]\n");
    }
    // The log's lines of one program.
    Lines log(const std::string& program) const {
        Lines out;
        // The space after the name keeps out programs whose names merely begin with this one.
        for (const auto& line : log())
            if (line == program || line.rfind(program + " ", 0) == 0) out.push_back(line);
        return out;
    }
    using StubDetectionTest::log;
    // Detects, installs the result and runs the caller's copy, select, release.
    std::string detectAndInstall() {
        auto backend = BackendDetector::Detect(env);
        // The name is read before the move, which leaves the local pointer empty.
        std::string name = backend->name();
        services->inputBackend = std::move(backend);
        return name;
    }
    // Mode 0 takes the ASCII source, any other value the Japanese one. The source must exist:
    // tests that expect none call the copy function themselves. The copy is owned here and
    // therefore released.
    static void select(int mode) {
        TISInputSourceRef source = mode == 0 ? TISCopyCurrentASCIICapableKeyboardInputSource()
                                             : TISCopyInputSourceForLanguage(CFSTR("ja"));
        TISSelectInputSource(source);
        CFRelease(source);
    }
};

} // namespace

TEST_F(BackendDetectionTest, NothingOnThePathRunsNothing) {
    stub("fcitx5-remote", "echo 1", /*executable=*/false);   // not a program
    EXPECT_EQ(detectAndInstall(), "none");
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("ja")), nullptr);
    EXPECT_EQ(TISCopyCurrentASCIICapableKeyboardInputSource(), nullptr);
    // A stub logs its call when it runs, so a missing log shows that no program was started.
    EXPECT_FALSE(dir.exists("log"));
}

TEST_F(BackendDetectionTest, Fcitx5SwitchesToTheFirstJapaneseEngineOfTheCurrentGroup) {
    // "keyboard-us" is passed over and "anthy" comes before "mozc", so anthy is expected although
    // the profile names mozc.
    fcitxRunning({"keyboard-us", "anthy", "mozc"});
    profile("[Groups/0/Items/0]\nName=mozc\n");   // what fcitx5 says wins over the saved file
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    select(1);
    select(0);
    // Going back to ASCII uses "-c" and names no input method.
    EXPECT_EQ(log("fcitx5-remote"), (Lines{"fcitx5-remote [-s] [anthy]", "fcitx5-remote [-c]"}));
    Lines bus = log("dbus-send");
    // The calls are the owner check, the current group and that group's contents; the "Default"
    // answered by the second is the argument of the third.
    ASSERT_EQ(bus.size(), 3u);
    EXPECT_NE(bus[0].find("[org.freedesktop.DBus.NameHasOwner] [string:org.fcitx.Fcitx5]"), std::string::npos);
    EXPECT_NE(bus[2].find("[org.fcitx.Fcitx.Controller1.InputMethodGroupInfo] [string:Default]"), std::string::npos);
}

TEST_F(BackendDetectionTest, Fcitx5ThatIsNotRunningIsNeverStarted) {
    // fcitx5-remote would start fcitx5 over D-Bus: only the bus itself is asked.
    stub("fcitx5-remote", "exit 0");
    dbusSend();
    answer("NameHasOwner", "method return\n   boolean false\n");
    EXPECT_EQ(detectAndInstall(), "none");
    ::unlink(dir.file("bin/dbus-send").c_str());
    EXPECT_EQ(detectAndInstall(), "none");   // nobody to ask: not used either
    EXPECT_EQ(log("fcitx5-remote"), Lines{});
    // The stub was gone before the second detection, so only the first one could log a call.
    EXPECT_EQ(log("dbus-send").size(), 1u);
}

TEST_F(BackendDetectionTest, Fcitx5UsesOnlyEnginesOfTheUsersGroup) {
    // fcitx5 ignores "-s" for an input method of no group, so nothing is switched.
    fcitxRunning({"keyboard-us", "pinyin"});
    profile("[Groups/1/Items/0]\nName=mozc\n");   // another group: "-s mozc" would be ignored
    // Being in use does not depend on a Japanese engine: fcitx5 is still chosen, and only the
    // Japanese source is missing.
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("ja")), nullptr);
    select(0);
    EXPECT_EQ(log("fcitx5-remote"), Lines{"fcitx5-remote [-c]"});
}

TEST_F(BackendDetectionTest, Fcitx5ReadsTheSavedGroupsWhenItDoesNotSay) {
    // With the group reply deleted below, the call for the current group fails and the saved
    // profile has to supply the engines.
    fcitxRunning({});
    ::unlink(dir.file("dbus/CurrentInputMethodGroup").c_str());
    // The items are taken in order: the keyboard layout is skipped, and kkc comes before mozc.
    profile("[Groups/0]\nName=Default\nDefault Layout=us\n\n"
            "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
            "[Groups/0/Items/1]\nName=kkc\n\n"
            "[Groups/0/Items/2]\nName=mozc\n\n"
            "[GroupOrder]\n0=Default\n");
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    select(1);
    EXPECT_EQ(log("fcitx5-remote"), Lines{"fcitx5-remote [-s] [kkc]"});
}

TEST_F(BackendDetectionTest, Fcitx5ListsOurInputContextsThatHaveTheFocus) {
    fcitxRunning({"mozc"});
    env.programName = "velmarine";
    auto backend = Fcitx5Backend::Detect(env);
    ASSERT_TRUE(backend);
    const std::string head = "method return\n   string \"Group [x11::1] has 2 InputContext(s)\n";
    const std::string tail = "Input Context without group\n\"\n";
    struct Case {
        const char* what;
        std::optional<std::string> reply;   // nullopt: the call fails
        // An empty list means that none of our contexts has the focus; nullopt means that the
        // answer could not be had or read. Callers need the two kept apart.
        std::optional<Lines> focused;
    };
    const std::vector<Case> cases = {
        {"ours has it", head + "  IC [0a1b] program:gedit frontend:dbus cap:0 focus:0\n"
                              "  IC [2c3d] program:velmarine frontend:dbus cap:0 focus:1\n" + tail, Lines{"2c3d"}},
        {"another has it", head + "  IC [0a1b] program:gedit frontend:dbus cap:0 focus:1\n"
                                  "  IC [2c3d] program:velmarine frontend:dbus cap:0 focus:0\n" + tail, Lines{}},
        {"none yet", "method return\n   string \"Group [x11::1] has 0 InputContext(s)\n" + tail, Lines{}},
        {"a name that only begins with ours", head + "  IC [2c3d] program:velmarine2 frontend:dbus focus:1\n" + tail,
         Lines{}},
        {"a list this cannot read", "method return\n   string \"something else\"\n", std::nullopt},
        {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The backend is detected once, but every focusedContexts call asks again, so replacing
        // the file is enough for the next case.
        if (c.reply) answer("DebugInfo", *c.reply);
        else ::unlink(dir.file("dbus/DebugInfo").c_str());
        EXPECT_EQ(backend->focusedContexts(), c.focused) << c.what;
    }
}

TEST_F(BackendDetectionTest, IBusWhenFcitx5IsNotRunning) {
    stub("fcitx5-remote", "exit 1");
    dbusSend();
    answer("NameHasOwner", "method return\n   boolean false\n");
    // "engine" alone reports the current engine, while with a second argument it sets one; "$#"
    // tells them apart. The closing "exit 0" keeps a false test from making the set call look
    // failed. The list holds no percent sign, so printf can take it as its format.
    stub("ibus",
         "case \"$1\" in\n"
         "  list-engine) echo \"LC_ALL=$LC_ALL\" >> '" + dir.file("log") + "'; printf '" + std::string(kIBusList) + "' ;;\n"
         "  engine) [ $# -eq 1 ] && echo 'xkb:gb:extd:eng' ;;\n"
         "esac\n"
         "exit 0");
    EXPECT_EQ(detectAndInstall(), "ibus");
    select(1);
    select(0);   // the layout in use
    // Neither says it starts in kana: Mozc, the first of them, is taken.
    EXPECT_EQ(log("fcitx5-remote"), Lines{});
    // The engine list is read once, at detection. The ASCII selection first asks for the current
    // engine and, as that is a plain layout, selects the same one again.
    EXPECT_EQ(log("ibus"), (Lines{"ibus [list-engine]", "ibus [engine] [mozc-jp]", "ibus [engine]",
                                  "ibus [engine] [xkb:gb:extd:eng]"}));
    Lines all = log();
    // The C locale keeps headings such as "language: Japanese" untranslated.
    EXPECT_NE(std::find(all.begin(), all.end(), "LC_ALL=C"), all.end());
}

TEST_F(BackendDetectionTest, IBusWithoutJapaneseFallsBackToUSLayoutForASCII) {
    // The current engine is pinyin, which does not count as ASCII, so the listed US layout is
    // selected instead.
    stub("ibus",
         "case \"$1\" in\n"
         "  list-engine) printf 'language: English\\n  xkb:us::eng - English (US)\\nlanguage: Chinese\\n  pinyin - Pinyin\\n' ;;\n"
         "  engine) [ $# -eq 1 ] && { echo pinyin; exit 0; } ;;\n"
         "esac\n"
         "exit 0");
    EXPECT_EQ(detectAndInstall(), "ibus");
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("ja")), nullptr);
    select(0);
    EXPECT_EQ(log(), (Lines{"ibus [list-engine]", "ibus [engine]", "ibus [engine] [xkb:us::eng]"}));
}

TEST_F(BackendDetectionTest, IBusChoosesAnEngineThatStartsInKana) {
    struct Case {
        const char* engines;      // the Japanese section of "ibus list-engine"
        const char* mozcConfig;   // ibus_config.textproto, or nullptr
        const char* anthyMode;    // what gsettings says, or nullptr for no gsettings
        const char* chosen;
    };
    const char* mozcOff = "engines {\n  name : \"mozc-jp\"\n}\nactive_on_launch: False\n";
    const char* mozcOn = "engines {\n  name : \"mozc-jp\"\n}\nactive_on_launch : True\n";
    // An engine known to start in kana beats an earlier one that does not: with Mozc off, anthy
    // wins at mode 0, but at mode 3 the choice moves on to kkc. If none qualifies, mozc-jp is
    // still taken, whereas "mozc-off" and the plain layout "xkb:jp::jpn" never are, which leaves
    // "".
    const std::vector<Case> cases = {
        {"mozc-jp mozc-on mozc-off anthy", nullptr, "0", "mozc-on"},
        {"mozc-jp anthy", mozcOn, "0", "mozc-jp"},
        {"mozc-jp anthy kkc", mozcOff, "0", "anthy"},
        {"mozc-jp anthy kkc", mozcOff, "uint32 3", "kkc"},
        {"mozc-jp anthy", nullptr, "3", "mozc-jp"},   // neither: in direct input until the user turns it on
        {"anthy", nullptr, nullptr, "anthy"},
        {"mozc-off skk", nullptr, nullptr, "skk"},
        {"mozc-off xkb:jp::jpn", nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        std::string list = "language: English\n  xkb:us::eng - English (US)\nlanguage: Japanese\n";
        std::istringstream names(c.engines);
        for (std::string n; names >> n;) list += "  " + n + " - " + n + "\n";
        dir.write("list", list);
        ::unlink(dir.file("config/mozc/ibus_config.textproto").c_str());
        // Files of the previous row are deleted first, so a nullptr column really means absent.
        if (c.mozcConfig) dir.write("config/mozc/ibus_config.textproto", c.mozcConfig);
        ::unlink(dir.file("bin/gsettings").c_str());
        // The stub answers only this exact schema and key; any other query fails.
        if (c.anthyMode)
            stub("gsettings", std::string("[ \"$*\" = 'get org.freedesktop.ibus.engine.anthy.common input-mode' ] && "
                                          "echo '") + c.anthyMode + "'");
        stub("ibus", "[ \"$1\" = list-engine ] && cat '" + dir.file("list") + "'\nexit 0");
        auto backend = IBusBackend::Detect(env);
        ASSERT_TRUE(backend) << c.engines;
        EXPECT_EQ(backend->japaneseEngine(), c.chosen) << c.engines << " / " << (c.anthyMode ? c.anthyMode : "-");
    }
}

TEST_F(BackendDetectionTest, EngineNamesReachTheProgramAsOneArgumentUnexpanded) {
    // If a shell expanded the name, either substitution would create its file. The name also
    // contains spaces, so splitting it would show in the log as several brackets.
    std::string hostile = "$(touch " + dir.file("PWNED") + ");`touch " + dir.file("PWNED2") + "`";
    stub("ibus",
         "case \"$1\" in\n"
         "  list-engine) cat '" + dir.file("list") + "' ;;\n"
         "esac\n"
         "exit 0");
    // The stub prints the name from a file, so its own script never contains the text to expand.
    dir.write("list", "language: Japanese\n  " + hostile + " - Odd\n");
    EXPECT_EQ(detectAndInstall(), "ibus");
    select(1);
    EXPECT_EQ(log(), (Lines{"ibus [list-engine]", "ibus [engine] [" + hostile + "]"}));
    EXPECT_FALSE(dir.exists("PWNED"));
    EXPECT_FALSE(dir.exists("PWNED2"));
}

TEST_F(BackendDetectionTest, FrameworksThatDoNotAnswerGiveNone) {
    struct Case {
        const char* name;
        // This is the body of dbus-send; fcitx5-remote itself simply succeeds whenever this is
        // set.
        std::string fcitx;   // "" for no stub
        std::string ibus;
    };
    const std::vector<Case> cases = {
        {"both fail", "exit 1", "echo 'Can not connect to IBus.' >&2; exit 1"},
        {"the bus answers nonsense", "echo hello", ""},
        {"the bus hangs", "exec sleep 30", ""},
        {"ibus hangs", "", "exec sleep 30"},
    };
    // The hanging stubs sleep for 30 seconds. The limit of 200 ms must cut them off, and the
    // 10-second bound below leaves room for a slow machine while still failing if a sleep is
    // waited out.
    env.timeoutMs = 200;
    for (const auto& c : cases) {
        ::unlink(dir.file("bin/fcitx5-remote").c_str());
        ::unlink(dir.file("bin/dbus-send").c_str());
        ::unlink(dir.file("bin/ibus").c_str());
        if (!c.fcitx.empty()) {
            stub("fcitx5-remote", "exit 0");
            stub("dbus-send", c.fcitx);
        }
        if (!c.ibus.empty()) stub("ibus", c.ibus);
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(BackendDetector::Detect(env)->name(), "none") << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name;
    }
}

TEST_F(BackendDetectionTest, AFailedSwitchIsReported) {
    fcitxRunning({"mozc"});
    // Replaces the stub from fcitxRunning: only "-s" fails, so detection still succeeds and the
    // error comes from the switch alone.
    stub("fcitx5-remote", "[ \"$1\" = -s ] && exit 3\nexit 0");
    detectAndInstall();
    TISInputSourceRef source = TISCopyInputSourceForLanguage(CFSTR("ja"));
    ASSERT_NE(source, nullptr);
    // The id carries the framework's name in front of the engine's.
    EXPECT_EQ(source->info().id, "fcitx5:mozc");
    EXPECT_EQ(TISSelectInputSource(source), ioErr);
    CFRelease(source);
}

TEST(DetectionEnvironmentTest, ReadsAbsoluteSearchFoldersAndTheConfigFolder) {
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"PATH", "XDG_CONFIG_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // The value is copied because setenv may invalidate the pointer from getenv; nullopt keeps
        // unset apart from empty.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char* path;
        const char* config;   // nullptr: unset
        std::vector<std::string> folders;
        std::string configHome;
    };
    // "/a::.:bin:/b:" also holds empty and relative entries, and only "/a" and "/b" remain. A
    // relative XDG_CONFIG_HOME is treated like an unset one, giving ".config" under HOME.
    const std::vector<Case> cases = {
        {"/usr/bin:/bin", "/cfg", {"/usr/bin", "/bin"}, "/cfg"},
        {"/a::.:bin:/b:", nullptr, {"/a", "/b"}, "/home/u/.config"},
        {"", "relative/cfg", {}, "/home/u/.config"},
    };
    ::setenv("HOME", "/home/u", 1);
    for (const auto& c : cases) {
        ::setenv("PATH", c.path, 1);
        if (c.config) ::setenv("XDG_CONFIG_HOME", c.config, 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        DetectionEnvironment env = DetectionEnvironment::FromProcess();
        EXPECT_EQ(env.path, c.folders) << c.path;
        EXPECT_EQ(env.configHome, c.configHome) << c.path;
    }
    // The environment belongs to the whole process, so later tests need the old values back; a
    // variable that was unset is removed again, not left empty.
    for (const auto& s : saved) {
        if (s.value) ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else ::unsetenv(s.name.c_str());
    }
}
