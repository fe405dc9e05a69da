// Finding fcitx5 or IBus, with stub programs on a search path of our own, and
// what each backend runs to select a source.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
#include "tests/support/TempDir.h"

using namespace inputsource;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kIBusList =
    "language: English\n"
    "  xkb:us::eng - English (US)\n"
    "  xkb:gb:extd:eng - English (UK, extended)\n"
    "language: Japanese\n"
    "  xkb:jp::jpn - Japanese\n"
    "  anthy - Anthy\n"
    "  mozc-jp - Mozc\n";

class BackendDetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.path = {dir.file("bin")};
        env.configHome = dir.file("config");
        env.timeoutMs = 2000;
        dir.write("bin/.keep", "");
    }
    void TearDown() override { SetBackendForTesting(std::make_unique<NoneBackend>()); }

    // A program that logs its arguments, one line per run, then runs `body`.
    void stub(const std::string& name, const std::string& body, bool executable = true) {
        std::string script = "#!/bin/sh\n"
                             "{ printf '%s' '" + name + "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" +
                             dir.file("log") + "'\n" + body + "\n";
        dir.write("bin/" + name, script);
        ::chmod(dir.file("bin/" + name).c_str(), executable ? 0755 : 0644);
    }
    void profile(const std::string& items) { dir.write("config/fcitx5/profile", items); }
    Lines log() const {
        Lines lines;
        std::istringstream in(dir.read("log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Detects, installs the result and runs the caller's copy, select, release.
    std::string detectAndInstall() {
        auto backend = BackendDetector::Detect(env);
        std::string name = backend->name();
        SetBackendForTesting(std::move(backend));
        return name;
    }
    static void select(int mode) {
        TISInputSourceRef source = mode == 0 ? TISCopyCurrentASCIICapableKeyboardInputSource()
                                             : TISCopyInputSourceForLanguage(CFSTR("ja"));
        TISSelectInputSource(source);
        CFRelease(source);
    }

    vmtest::TempDir dir;
    DetectionEnvironment env;
};

const char* kFcitxRunning =
    "case \"$1\" in\n"
    "  '') echo 1 ;;\n"
    "esac\n"
    "exit 0";

} // namespace

TEST_F(BackendDetectionTest, NothingOnThePathRunsNothing) {
    stub("fcitx5-remote", "echo 1", /*executable=*/false);   // not a program
    EXPECT_EQ(detectAndInstall(), "none");
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("ja")), nullptr);
    EXPECT_EQ(TISCopyCurrentASCIICapableKeyboardInputSource(), nullptr);
    EXPECT_FALSE(dir.exists("log"));
}

TEST_F(BackendDetectionTest, Fcitx5SwitchesToTheConfiguredJapaneseEngine) {
    stub("fcitx5-remote", kFcitxRunning);
    profile("[Groups/0]\nName=Default\nDefault Layout=us\n\n"
            "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
            "[Groups/0/Items/1]\nName=anthy\n\n"
            "[Groups/0/Items/2]\nName=mozc\n\n"
            "[GroupOrder]\n0=Default\n");
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    select(1);
    select(0);
    // The profile's order wins: anthy comes before mozc there.
    EXPECT_EQ(log(), (Lines{"fcitx5-remote", "fcitx5-remote [-s] [anthy]", "fcitx5-remote [-c]"}));
}

TEST_F(BackendDetectionTest, Fcitx5TakesAnInstalledEngineWhenNoneIsConfigured) {
    stub("fcitx5-remote",
         "case \"$1\" in\n"
         "  '') echo 2 ;;\n"
         "  -m) [ \"$2\" = kkc ] && echo kkc ;;\n"
         "esac\n"
         "exit 0");
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    select(1);
    EXPECT_EQ(log(), (Lines{"fcitx5-remote", "fcitx5-remote [-m] [mozc]", "fcitx5-remote [-m] [anthy]",
                            "fcitx5-remote [-m] [kkc]", "fcitx5-remote [-s] [kkc]"}));
}

TEST_F(BackendDetectionTest, Fcitx5WithoutAJapaneseEngineStillTurnsOff) {
    stub("fcitx5-remote", kFcitxRunning);
    profile("[Groups/0/Items/0]\nName=keyboard-us\n[Groups/0/Items/1]\nName=pinyin\n");
    EXPECT_EQ(detectAndInstall(), "fcitx5");
    select(1);   // nothing to select
    select(0);
    Lines l = log();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "fcitx5-remote [-c]");
    for (const auto& line : l) EXPECT_EQ(line.find("[-s]"), std::string::npos) << line;
}

TEST_F(BackendDetectionTest, IBusWhenFcitx5IsNotRunning) {
    stub("fcitx5-remote", "exit 1");
    stub("ibus",
         "case \"$1\" in\n"
         "  list-engine) echo \"LC_ALL=$LC_ALL\" >> '" + dir.file("log") + "'; printf '" + std::string(kIBusList) + "' ;;\n"
         "  engine) [ $# -eq 1 ] && echo 'xkb:gb:extd:eng' ;;\n"
         "esac\n"
         "exit 0");
    EXPECT_EQ(detectAndInstall(), "ibus");
    select(1);
    select(0);   // the layout in use
    EXPECT_EQ(log(), (Lines{"fcitx5-remote", "ibus [list-engine]", "LC_ALL=C", "ibus [engine] [mozc-jp]",
                            "ibus [engine]", "ibus [engine] [xkb:gb:extd:eng]"}));
}

TEST_F(BackendDetectionTest, IBusWithoutJapaneseFallsBackToUSLayoutForASCII) {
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

TEST_F(BackendDetectionTest, EngineNamesReachTheProgramAsOneArgumentUnexpanded) {
    std::string hostile = "$(touch " + dir.file("PWNED") + ");`touch " + dir.file("PWNED2") + "`";
    stub("ibus",
         "case \"$1\" in\n"
         "  list-engine) cat '" + dir.file("list") + "' ;;\n"
         "esac\n"
         "exit 0");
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
        std::string fcitx;   // "" for no stub
        std::string ibus;
    };
    const std::vector<Case> cases = {
        {"both fail", "exit 1", "echo 'Can not connect to IBus.' >&2; exit 1"},
        {"fcitx5 answers nonsense", "echo hello", ""},
        {"fcitx5 hangs", "exec sleep 30", ""},
        {"ibus hangs", "", "exec sleep 30"},
    };
    env.timeoutMs = 200;
    for (const auto& c : cases) {
        ::unlink(dir.file("bin/fcitx5-remote").c_str());
        ::unlink(dir.file("bin/ibus").c_str());
        if (!c.fcitx.empty()) stub("fcitx5-remote", c.fcitx);
        if (!c.ibus.empty()) stub("ibus", c.ibus);
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(BackendDetector::Detect(env)->name(), "none") << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name;
    }
}

TEST_F(BackendDetectionTest, AFailedSwitchIsReported) {
    stub("fcitx5-remote",
         "case \"$1\" in\n"
         "  '') echo 1 ;;\n"
         "  -s) exit 3 ;;\n"
         "esac\n"
         "exit 0");
    profile("[Groups/0/Items/0]\nName=mozc\n");
    detectAndInstall();
    TISInputSourceRef source = TISCopyInputSourceForLanguage(CFSTR("ja"));
    ASSERT_NE(source, nullptr);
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
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char* path;
        const char* config;   // nullptr: unset
        std::vector<std::string> folders;
        std::string configHome;
    };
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
    for (const auto& s : saved) {
        if (s.value) ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else ::unsetenv(s.name.c_str());
    }
}
