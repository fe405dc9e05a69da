/*
 * Runs real child processes through the shell and script layers and checks what comes back:
 * output, exit codes, time-outs, parameters and exceptions. The fixture makes a temporary bundle
 * before a test, and the tests put small sh scripts into its Resources folder. Scripts started by
 * RunScript leave files there that the test reads afterwards, while shell commands are judged by
 * their collected output. The last test puts a callback into the shared services instead, so that
 * no process starts.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ScriptRunner.h"
#include "platform/framework/Shell.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

namespace {

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { fw::testing::MakeBundle(tmp.path()); }
    // Without a name this gives the Resources folder itself, with a trailing slash.
    std::string resources(const std::string& name = "") const { return tmp.file("Velmarine/Resources/" + name); }
    void executable(const std::string& relative, const std::string& text) {
        // The file has to exist before its mode can be changed, so the write comes first.
        tmp.write("Velmarine/Resources/" + relative, text);
        ::chmod(resources(relative).c_str(), 0755);
    }
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir tmp;
};

TEST_F(ProcessTest, ShellFindsTheBundleStandInsFirst) {
    executable("bin/open", "#!/bin/sh\necho \"stand-in open: $*\"\n");
    fw::Shell sh;
    sh.Execute("open -a Calculator");
    EXPECT_EQ(sh.ExitCode(), 0);
    EXPECT_EQ(sh.Result(), "stand-in open: -a Calculator\n");
    // rfind from position 0 is a "starts with" test; the colon makes sure that the whole first
    // entry is bin and not a longer name.
    EXPECT_EQ(fw::ChildSearchPath().rfind(resources("bin") + ":", 0), 0u);
}

TEST_F(ProcessTest, ShellCollectsBothStreamsAndTheExitCode) {
    fw::Shell sh;
    // The two streams are looked for separately below, so their order in the result does not
    // matter.
    sh.Execute("echo out; echo err 1>&2; exit 3");
    EXPECT_EQ(sh.ExitCode(), 3);
    EXPECT_NE(sh.Result().find("out\n"), std::string::npos);
    EXPECT_NE(sh.Result().find("err\n"), std::string::npos);

    // The same object runs again: the empty result also shows that the earlier output is gone.
    sh.Execute("cat");   // input is closed, so this ends at once
    EXPECT_EQ(sh.ExitCode(), 0);
    EXPECT_EQ(sh.Result(), "");
}

TEST_F(ProcessTest, ShellStopsACommandThatRunsTooLong) {
    fw::Shell sh;
    sh.TimeOutSeconds = 1;
    // exec puts sleep in the shell's own process, so there is no further child to outlive it. What
    // was written before the stop must still be in the result.
    sh.Execute("echo begun; exec sleep 30");
    EXPECT_EQ(sh.ExitCode(), -1);
    EXPECT_EQ(sh.Result(), "begun\n");
}

TEST_F(ProcessTest, QuotedArgumentsReachTheProgramUnchanged) {
    const std::vector<std::string> args = {
        "$(touch pwned)", "`touch pwned`", "it's", "\"double\"", "a; touch pwned", "two  blanks ", "", "*", "\\n",
        "日本語 /path/x.rtf", "$HOME", "'", "-n",
    };
    // The cd comes first so that a touch run by mistake would leave its file where the check below
    // looks. printf repeats its format for each argument, giving one line apiece, even for the
    // empty one.
    std::string line = "cd " + fw::Shell::Quote(tmp.path()) + " && printf '%s\\n'";
    for (const auto& a : args) line += " " + fw::Shell::Quote(a);
    fw::Shell sh;
    sh.Execute(line);
    ASSERT_EQ(sh.ExitCode(), 0) << sh.Result();
    std::string expected;
    for (const auto& a : args) expected += a + "\n";
    EXPECT_EQ(sh.Result(), expected);
    EXPECT_FALSE(tmp.exists("pwned"));
    // The quote is closed, an escaped quote added, and the quote opened again.
    EXPECT_EQ(fw::Shell::Quote("it's"), "'it'\\''s'");
}

TEST_F(ProcessTest, ScriptGetsItsParametersOnItsInputAndNoneAsArguments) {
    // The script finds its folder from $0, so its files land beside it whatever the working
    // directory is.
    executable("Say.scpt", "#!/bin/sh\nd=\"$(dirname \"$0\")\"\ncat > \"$d/input\"\necho \"$#:$VELMARINE_SCRIPT_PARAMETERS\" > \"$d/args\"\n"
                           "command -v open > \"$d/which\"\n");
    executable("bin/open", "#!/bin/sh\n");
    fw::RunScript(fw::FolderItem(resources("Say.scpt")), {"こんにちは; $(touch pwned)", "kyoko", "", "a b"});
    // Each parameter is its length, a colon and the text, with nothing between parameters. Lengths
    // are bytes, not characters: five kana of 3 bytes make 15, the ASCII rest 16, together 31. An
    // empty parameter is still sent, as "0:".
    EXPECT_EQ(tmp.read("Velmarine/Resources/input"), "31:こんにちは; $(touch pwned)5:kyoko0:3:a b");
    EXPECT_EQ(tmp.read("Velmarine/Resources/args"), "0:stdin\n");
    EXPECT_EQ(tmp.read("Velmarine/Resources/which"), resources("bin/open") + "\n");
    EXPECT_FALSE(tmp.exists("pwned"));
    EXPECT_FALSE(tmp.exists("Velmarine/Resources/pwned"));

    // A text far over the argument limit arrives whole.
    const std::string big(3 * 1024 * 1024, 'x');
    fw::RunScript(fw::FolderItem(resources("Say.scpt")), {big});
    EXPECT_EQ(tmp.read("Velmarine/Resources/input"), std::to_string(big.size()) + ":" + big);

    // No parameters give empty input, unlike one empty parameter.
    fw::RunScript(fw::FolderItem(resources("Say.scpt")), {});
    EXPECT_EQ(tmp.read("Velmarine/Resources/input"), "");
}

// A long speech takes a while to make: the windows go on painting (timers and paints run)
// meanwhile, and the time allowed grows with the text.
TEST_F(ProcessTest, WhileAScriptRunsTheProgramKeepsPaintingAndLongTextsGetLonger) {
    executable("Slow.scpt", "#!/bin/sh\nsleep 0.6\necho done > \"$(dirname \"$0\")/finished\"\n");
    bool ranDuring = false;
    // Due at 100 ms, well inside the script's 0.6 s. A blocked event loop could run it only after
    // the file exists, and the flag would stay false.
    QTimer::singleShot(100, [&] { ranDuring = !tmp.exists("Velmarine/Resources/finished"); });
    fw::RunScript(fw::FolderItem(resources("Slow.scpt")), {"text"});
    EXPECT_TRUE(tmp.exists("Velmarine/Resources/finished"));
    EXPECT_TRUE(ranDuring) << "the event loop stood still while the script ran";

    // A 3.6-hour speech is about 200 KB of text.
    EXPECT_EQ(fw::ScriptTimeOutMs({"short"}), 120 * 1000);
    EXPECT_GE(fw::ScriptTimeOutMs({std::string(200 * 1000, 'x'), "Kyoko", "/out.aiff"}), 5 * 60 * 1000);
}

TEST_F(ProcessTest, ScriptFailuresRaiseTheFrameworkExceptions) {
    // Gives 0 when nothing is thrown; an exception of another type leaves the lambda and fails the
    // test.
    auto errnoOf = [](const std::string& path) {
        try {
            fw::RunScript(fw::FolderItem(path), {});
        } catch (const fw::IOException& e) {
            return e.errorNumber();
        }
        return 0;
    };
    EXPECT_EQ(errnoOf(resources("Missing.scpt")), ENOENT);
    tmp.write("Velmarine/Resources/Plain.scpt", "#!/bin/sh\n");
    ::chmod(resources("Plain.scpt").c_str(), 0644);
    EXPECT_EQ(errnoOf(resources("Plain.scpt")), EACCES);
    EXPECT_EQ(errnoOf(resources()), EACCES) << "a folder cannot run";

    executable("Fail.scpt", "#!/bin/sh\necho 'espeak-ng is not installed' >&2\nexit 2\n");
    try {
        fw::RunScript(fw::FolderItem(resources("Fail.scpt")), {});
        FAIL() << "no exception";
    } catch (const fw::IOException&) {
        FAIL() << "a failing script is no I/O error";
    } catch (const fw::RuntimeException& e) {
        // The text is the script's error output without the newline that echo adds.
        EXPECT_STREQ(e.what(), "espeak-ng is not installed");
    }
}

TEST_F(ProcessTest, TestRunnerReplacesRealRuns) {
    std::vector<std::string> seen;
    std::string script;
    fw::services().scriptRunner = [&](const fw::FolderItem& f, const std::vector<std::string>& p) {
        script = f.Name();
        seen = p;
    };
    // The file does not exist, so a real run would throw ENOENT as in the test above.
    fw::RunScript(fw::FolderItem(resources("Missing.scpt")), {"a", "b"});
    EXPECT_EQ(script, "Missing.scpt");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

} // namespace
