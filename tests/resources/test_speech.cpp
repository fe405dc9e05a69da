// Say, StopSay and SaySave: the text reaches the engine on standard input and
// never as shell text, StopSay stops Say's process and only it, SaySave writes AIFF.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/FolderItem.h"
#include "platform/framework/ScriptRunner.h"
#include "tests/resources/ToolRun.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::BundleResource;
using vmtest::ReadFile;
using vmtest::RunTool;

// Alive, and not a zombie waiting to be reaped.
bool ProcessRuns(pid_t pid) {
    // The state letter follows the program's name, which stands in parentheses and may hold some
    // itself, so the search is for the last ')'. In "12 (a) b) S 1" that finds the S. Text without
    // a ')' counts as not running.
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return false;
    char state = stat[close + 2];
    return state != 'Z' && state != 'X';
}

bool WaitUntilGone(pid_t pid) {
    // Polls for about 3 seconds, far less than the stub's 30-second sleep, so a stub that goes in
    // this time was stopped and did not just end.
    for (int i = 0; i < 300 && ProcessRuns(pid); ++i) QThread::msleep(10);
    return !ProcessRuns(pid);
}

class SpeechTest : public ::testing::Test {
protected:
    // The stub copies its input to a .tmp name and then renames it, so a test that sees the .stdin
    // file reads the whole text. `exec` lets sleep take over the shell's pid, so stopping that one
    // process ends the stub.
    void SetUp() override {
        QDir().mkpath(QString::fromStdString(stubs()));
        QDir().mkpath(QString::fromStdString(runtime()));
        ::chmod(runtime().c_str(), 0700);
        // The stub engine keeps its standard input and then speaks for a while.
        vmtest::WriteStub(stubs(), "espeak-ng",
                          "/bin/cat > '" + engine() + ".stdin.tmp'\n"
                          "/bin/mv '" + engine() + ".stdin.tmp' '" + engine() + ".stdin'\n"
                          "exec /bin/sleep 30");
    }
    // Ends a stub that still sleeps, before `tmp` is destroyed. It needs the same env() as Say,
    // since the pid record lies under XDG_RUNTIME_DIR.
    void TearDown() override { RunTool(BundleResource("StopSay.scpt"), {}, env()); }

    std::string stubs() const { return tmp.file("bin"); }
    std::string runtime() const { return tmp.file("run"); }
    std::string engine() const { return stubs() + "/espeak-ng"; }
    std::string pidFile() const { return runtime() + "/velmarine/say.pid"; }
    // PATH holds the stub folder alone, so an installed espeak-ng is not found by name.
    std::map<std::string, std::string> env() const { return {{"PATH", stubs()}, {"XDG_RUNTIME_DIR", runtime()}}; }

    // Call it before each run whose files are awaited: those of an earlier run would end the wait
    // at once and be read as the new result.
    void ForgetEngineRun() {
        ::unlink((engine() + ".ran").c_str());
        ::unlink((engine() + ".stdin").c_str());
    }

    // Runs Say and returns what the engine was given: its argument vector and input.
    std::pair<std::vector<std::string>, std::string> Say(const std::string& text, const std::string& voice) {
        ForgetEngineRun();
        auto r = RunTool(BundleResource("Say.scpt"), {text, voice}, env());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The stub writes .ran before it touches its input, so once .stdin is there both files can
        // be read. On a timeout the result is an empty pair, which the callers' comparisons turn
        // into a failure.
        if (!vmtest::WaitForFile(engine() + ".stdin")) return {};
        return {vmtest::Lines(ReadFile(engine() + ".ran")), ReadFile(engine() + ".stdin")};
    }

    // atol reads the leading digits and ignores what follows, so "123 456" gives 123. An empty or
    // unreadable record gives 0.
    pid_t RecordedPid() const { return static_cast<pid_t>(std::atol(ReadFile(pidFile()).c_str())); }

    vmtest::TempDir tmp;
};

TEST_F(SpeechTest, TextReachesTheEngineVerbatimOnStandardInput) {
    // A shell that evaluated one of the texts would create this file; the check at the end looks
    // for it.
    const std::string marker = tmp.file("touched");
    const std::string texts[] = {
        "-n",
        "a\"b",
        "$(touch " + marker + ")",
        "line1\nline2",
        "`touch " + marker + "`; 'quoted' & echo \\ --stdin",
        "日本語の文章です。\n",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        auto [args, input] = Say(text, "Kyoko");
        // Newlines count too: the last text ends in one, which must not be lost, and the others
        // must not gain one.
        EXPECT_EQ(input, text);
        // the text is no argument: only the fixed options reach the engine
        EXPECT_EQ(args, (std::vector<std::string>{engine(), "-b", "1", "-v", "ja+f3", "--stdin"}));
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker)));
}

// Run by the program, Say takes its parameters on standard input: a text far over the
// argument limit is spoken whole, and no text stands in the process list.
TEST_F(SpeechTest, AnyTextRunByTheProgramReachesTheEngine) {
    std::string text;
    // Numbered sentences make a lost, repeated or reordered piece show up, and each carries quotes
    // and a command substitution.
    for (int i = 0; text.size() < 600 * 1024; ++i) text += "第" + std::to_string(i) + "文。 $(touch x) '\"\n";
    // RunScript is given no environment here, so the test changes its own and puts it back. The
    // values are copied first, because setenv may invalidate what getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    ::setenv("PATH", stubs().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    ForgetEngineRun();
    // The error is only kept here and is checked after the environment is restored: a failing
    // ASSERT leaves the test at once and would pass the stub PATH on to later tests.
    std::string error;
    try {
        fw::RunScript(fw::FolderItem(BundleResource("Say.scpt")), {text, "Kyoko"});
    } catch (const std::exception& e) {
        error = e.what();
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    // `oldRuntime` now tells only whether the variable was set; its text is taken from the copy.
    if (oldRuntime) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(error, "");
    ASSERT_TRUE(vmtest::WaitForFile(engine() + ".stdin"));
    // Compared inside EXPECT_TRUE so that a failure does not print 600 KB of text twice.
    EXPECT_TRUE(ReadFile(engine() + ".stdin") == text);
    EXPECT_EQ(vmtest::Lines(ReadFile(engine() + ".ran")),
              (std::vector<std::string>{engine(), "-b", "1", "-v", "ja+f3", "--stdin"}));
}

TEST_F(SpeechTest, VoiceNamesChooseAnEngineVoiceOfTheirLanguageAndSex) {
    // Case does not matter ("kyoko", "ALEX"), and an unknown or empty name falls back to the
    // Japanese female voice.
    const std::pair<const char*, const char*> cases[] = {
        {"kyoko", "ja+f3"},       {"Otoya", "ja+m3"},     {"ALEX", "en-us+m3"},  {"Samansa", "en-us+f3"},
        {"Ting-Ting", "cmn+f3"},  {"Yuna", "ko+f3"},      {"Audrey", "fr-fr+f3"}, {"Markus", "de+m3"},
        {"Alice", "it+f3"},       {"Jorge", "es+m3"},     {"Joana", "pt+f3"},    {"Milena", "ru+f3"},
        {"Maged", "ar+m3"},       {"Nobody", "ja+f3"},    {"", "ja+f3"},
    };
    for (const auto& [name, voice] : cases) {
        auto [args, input] = Say("x", name);
        // Stops before args[4] is read when the engine never ran and the vector is empty. The
        // voice is at index 4, after the program's path, "-b", "1" and "-v".
        ASSERT_EQ(args.size(), 6u) << name;
        EXPECT_EQ(args[4], voice) << name;
    }
}

TEST_F(SpeechTest, SayReturnsWhileSpeakingAndStopSayStopsThatProcess) {
    Say("long text", "Kyoko");
    pid_t pid = RecordedPid();
    // 0 would mean that no pid was recorded, and 1 is init, which is always alive and would make
    // the next check pass for nothing.
    ASSERT_GT(pid, 1);
    EXPECT_TRUE(ProcessRuns(pid));   // Say came back, the speech goes on
    struct stat st {};
    ASSERT_EQ(::stat((runtime() + "/velmarine").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto r = RunTool(BundleResource("StopSay.scpt"), {}, env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(WaitUntilGone(pid));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pidFile())));

    // Nothing running: still a quiet success.
    EXPECT_EQ(RunTool(BundleResource("StopSay.scpt"), {}, env()).exitCode, 0);
}

TEST_F(SpeechTest, NewSpeechStopsTheOneBefore) {
    Say("first", "Kyoko");
    // Read before the second Say, which replaces the record.
    pid_t first = RecordedPid();
    Say("second", "Kyoko");
    pid_t second = RecordedPid();
    EXPECT_NE(first, second);
    EXPECT_TRUE(WaitUntilGone(first));
    EXPECT_TRUE(ProcessRuns(second));
}

TEST_F(SpeechTest, StopSayLeavesOtherProcessesAlone) {
    // A child of the test itself: if StopSay killed it, it would stay a zombie until reaped, and
    // ProcessRuns counts that as not running.
    QProcess other;
    other.start("/bin/sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    const std::string pid = std::to_string(other.processId());
    // No Say has run in this test, so the folder for the record must be made by hand.
    QDir().mkpath(QString::fromStdString(runtime() + "/velmarine"));
    // the pid of another process (as after a reuse: its start time differs), then rubbish
    for (const std::string& record : std::vector<std::string>{pid + " 1\n", "rubbish\n", pid + "\n"}) {
        std::FILE* f = std::fopen(pidFile().c_str(), "w");
        std::fputs(record.c_str(), f);
        std::fclose(f);
        EXPECT_EQ(RunTool(BundleResource("StopSay.scpt"), {}, env()).exitCode, 0) << record;
        EXPECT_TRUE(ProcessRuns(static_cast<pid_t>(other.processId()))) << record;
    }
    other.kill();
    other.waitForFinished();
}

TEST_F(SpeechTest, EmptyTextStartsNothing) {
    ForgetEngineRun();
    auto r = RunTool(BundleResource("Say.scpt"), {"", "Kyoko"}, env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // That nothing starts can only be shown by waiting, here 300 ms. The .ran file is the one to
    // watch, because the stub writes it first, before it reads any input.
    EXPECT_FALSE(vmtest::WaitForFile(engine() + ".ran", 300));
}

TEST_F(SpeechTest, MissingEngineIsReportedInJapanese) {
    // This PATH names a folder that is never created, so even the stub engine cannot be found.
    const std::map<std::string, std::string> noEngine{{"PATH", tmp.file("empty")}, {"XDG_RUNTIME_DIR", runtime()}};
    const std::pair<const char*, std::vector<std::string>> runs[] = {
        {"Say.scpt", {"テキスト", "Kyoko"}},
        {"SaySave.scpt", {"テキスト", "Kyoko", tmp.file("out.aiff")}},
    };
    for (const auto& [script, args] : runs) {
        auto r = RunTool(BundleResource(script), args, noEngine);
        EXPECT_NE(r.exitCode, 0) << script;
        EXPECT_NE(r.err.find("音声エンジン espeak-ng がインストールされていません。"), std::string::npos) << r.err;
    }
    // The failed SaySave must not leave an empty or partial file under the target's name.
    EXPECT_FALSE(tmp.exists("out.aiff"));
}

// ---- SaySave with the real engine and sox -----------------------------------

class SaySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Looked up on the test's own PATH. The full path is kept because a later test links to
        // the engine from a folder without sox.
        espeak = QStandardPaths::findExecutable("espeak-ng").toStdString();
        if (espeak.empty() || QStandardPaths::findExecutable("sox").isEmpty() ||
            QStandardPaths::findExecutable("soxi").isEmpty())
            GTEST_SKIP() << "espeak-ng or sox is not installed";
        QDir().mkpath(QString::fromStdString(tmp.file("run")));
        ::chmod(tmp.file("run").c_str(), 0700);
        QDir().mkpath(QString::fromStdString(tmp.file("out")));
    }

    vmtest::ToolResult SaySave(const std::string& text, const std::string& path,
                               std::map<std::string, std::string> extra = {}) {
        // emplace keeps an XDG_RUNTIME_DIR the caller has already put in `extra`; otherwise the
        // private folder is used.
        extra.emplace("XDG_RUNTIME_DIR", tmp.file("run"));
        return RunTool(BundleResource("SaySave.scpt"), {text, "Kyoko", path}, extra);
    }

    std::string SoundType(const std::string& path) {
        auto r = RunTool("soxi", {"-t", path});
        // soxi's first output line is the type. A failure gives a text that equals no type, so the
        // comparison fails and shows the reason.
        return r.exitCode == 0 ? r.out.substr(0, r.out.find('\n')) : "error: " + r.err;
    }

    QStringList Entries(const std::string& dir) {
        // Hidden entries are listed too, so a leftover temporary whose name starts with a dot is
        // also counted.
        return QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::string espeak;
    vmtest::TempDir tmp;
};

TEST_F(SaySaveTest, WritesAiffWhateverThePathEndsWith) {
    // The last name is as long as a name can be: the temporaries beside it must still fit.
    for (const std::string name : std::vector<std::string>{"speech.aiff", "speech without ending", "-dash.wav", "",
                                                         std::string(250, 'n') + ".aiff"}) {
        SCOPED_TRACE(name);
        const std::string text = name.empty() ? "" : "こんにちは。-n \"$(x)\"";
        const std::string path = tmp.file("out/" + (name.empty() ? std::string("empty text") : name));
        auto r = SaySave(text, path);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(SoundType(path), "aiff");
    }
    // nothing left beside the files or in the private folder
    EXPECT_EQ(Entries(tmp.file("out")).size(), 5);
    EXPECT_TRUE(Entries(tmp.file("run/velmarine")).isEmpty()) << Entries(tmp.file("run/velmarine")).join(",").toStdString();
}

TEST_F(SaySaveTest, ReplacesAnOldFileOnlyWhenTheNewOneIsWhole) {
    const std::string path = tmp.file("out/old.aiff");
    tmp.write("out/old.aiff", "old contents");

    // sox missing: the engine runs, the conversion cannot, the old file stays
    const std::string onlyEngine = tmp.file("engine-only");
    QDir().mkpath(QString::fromStdString(onlyEngine));
    // Only the engine is linked into this folder, so with it as PATH the speech can be made but
    // not converted.
    ASSERT_EQ(::symlink(espeak.c_str(), (onlyEngine + "/espeak-ng").c_str()), 0);
    auto failed = SaySave("テスト", path, {{"PATH", onlyEngine}});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_NE(failed.err.find("音声変換ツール sox がインストールされていません。"), std::string::npos) << failed.err;
    EXPECT_EQ(tmp.read("out/old.aiff"), "old contents");

    // The same call with sox in reach must now replace the old file and leave no temporary beside
    // it.
    auto r = SaySave("テスト", path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(SoundType(path), "aiff");
    EXPECT_EQ(Entries(tmp.file("out")), QStringList{"old.aiff"});
}

TEST_F(SaySaveTest, UnwritableTargetIsReported) {
    // The parent folder does not exist, so no file can be created there, whoever runs the test.
    auto r = SaySave("テスト", tmp.file("no such folder/x.aiff"));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("音声ファイルを書き込めませんでした"), std::string::npos) << r.err;
}

// espeak-ng ends with success when the disk fills under it: a file-size limit stands for the
// full disk here (the limit's signal ignored, as ENOSPC raises none).
TEST_F(SaySaveTest, ASpeechCutShortByAFullDiskIsReportedAndTheOldFileStays) {
    const std::string path = tmp.file("out/long.aiff");
    tmp.write("out/long.aiff", "old contents");
    std::string text;
    // 2000 characters make speech far longer than the limit allows: 256 KiB hold about 6 seconds
    // of 16-bit mono sound at 22050 Hz.
    for (int i = 0; i < 200; ++i) text += "これは長い文章です。";
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Limit and ignored signal are set in the test process, because the programs it starts inherit
    // both. A write past the limit then fails with EFBIG and does not kill the writer.
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one keeps its old value, since a process without
    // privileges could not raise it again afterwards.
    const rlimit limit{256 * 1024, old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto r = SaySave(text, path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are both back before the first check, so later tests and the test's own
    // output are not affected.
    std::signal(SIGXFSZ, handler);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("音声ファイルを最後まで書き込めませんでした。"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_EQ(tmp.read("out/long.aiff"), "old contents");
    EXPECT_EQ(Entries(tmp.file("out")), QStringList{"long.aiff"}) << "a temporary was left";
}

} // namespace
