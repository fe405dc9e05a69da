// The stand-in open, reached as the shell reaches it: Resources/bin first on PATH.
#include <QDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/resources/ToolRun.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::RunTool;

class OpenTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(QString::fromStdString(stubs())); }
    std::string stubs() const { return tmp.file("bin"); }
    std::string stub(const std::string& name) const { return stubs() + "/" + name; }
    // Looks once without waiting, for programs that should not have run. RunOf is the one that
    // waits.
    bool ran(const std::string& name) const { return tmp.exists("bin/" + name + ".ran"); }

    // Runs one command line with /bin/sh, as the program's shell does.
    vmtest::ToolResult Shell(const std::string& commandLine) {
        return RunTool("/bin/sh", {"-c", commandLine},
                       {{"PATH", std::string(VM_BUNDLE_BIN) + "/../Resources/bin:" + stubs()},
                        {"XDG_CURRENT_DESKTOP", ""}});
    }

    // Gives an empty list when no record appears in time. Expected lists begin with the stub's
    // path, so that never passes for a run.
    std::vector<std::string> RunOf(const std::string& name) {
        if (!vmtest::WaitForFile(stub(name) + ".ran")) return {};
        return vmtest::Lines(vmtest::ReadFile(stub(name) + ".ran"));
    }

    vmtest::TempDir tmp;
};

struct AppCase {
    const char* commandLine;
    std::vector<std::string> installed;
    std::string expected;
    std::vector<std::string> expectedArgs;
};

TEST_F(OpenTest, ApplicationNamesStartAnInstalledLinuxProgram) {
    // Where two programs are installed, the winner is not always the first listed:
    // gnome-calculator comes before xcalc. The calculator.app row shows that letter case and the
    // ending do not matter. The last row has a file to open, and there xdg-open alone will do for
    // Preview.
    const AppCase cases[] = {
        {R"(open -a "Calculator")", {"kcalc", "xcalc"}, "kcalc", {}},
        {R"(open -a "Calculator")", {"xcalc", "gnome-calculator"}, "gnome-calculator", {}},
        {R"(open -a "Digital Color Meter")", {"kcolorchooser"}, "kcolorchooser", {}},
        {R"(open -a "Font Book")", {"kfontview", "font-manager"}, "font-manager", {}},
        {R"(open -a "Dictionary")", {"artha"}, "artha", {}},
        {R"(open -a "Preview")", {"okular", "xdg-open"}, "okular", {}},
        {R"(open -a "VoiceOver Utility")", {"orca", "gnome-control-center"}, "orca", {"--setup"}},
        {R"(open -a "VoiceOver Utility")", {"gnome-control-center"}, "gnome-control-center", {"universal-access"}},
        {R"(open -a calculator.app)", {"galculator"}, "galculator", {}},
        {R"(open -a "Preview" "/a folder/-b.pdf")", {"xdg-open"}, "xdg-open", {"/a folder/-b.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // Removes the records along with the stubs, so a program that ran in an earlier row is not
        // taken for one started in this row.
        QDir(QString::fromStdString(stubs())).removeRecursively();
        QDir().mkpath(QString::fromStdString(stubs()));
        for (const auto& name : c.installed) vmtest::WriteStub(stubs(), name);
        auto r = Shell(c.commandLine);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> expected{stub(c.expected)};
        expected.insert(expected.end(), c.expectedArgs.begin(), c.expectedArgs.end());
        EXPECT_EQ(RunOf(c.expected), expected);
        // Comes after RunOf has waited for the chosen program. The others are installed too, and
        // must not have been started beside it.
        for (const auto& name : c.installed) {
            if (name != c.expected) {
                EXPECT_FALSE(ran(name)) << name;
            }
        }
    }
}

TEST_F(OpenTest, SaysSoWhenNoProgramIsInstalled) {
    // SetUp made the stub folder but put nothing in it, so none of these names has a program to
    // start.
    for (const char* name : {"Calculator", "Digital Color Meter", "Font Book", "Dictionary", "Preview",
                             "VoiceOver Utility"}) {
        auto r = Shell(std::string("open -a \"") + name + "\"");
        EXPECT_NE(r.exitCode, 0) << name;
        EXPECT_NE(r.err.find(std::string("「") + name + "」"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("インストールされていません"), std::string::npos) << r.err;
    }
    // xdg-open alone opens files, not an empty viewer
    vmtest::WriteStub(stubs(), "xdg-open");
    // The same command with a file does start xdg-open, as the last row of the table above shows.
    // The missing file is what makes this one fail.
    EXPECT_NE(Shell(R"(open -a "Preview")").exitCode, 0);
    EXPECT_FALSE(ran("xdg-open"));

    // A name open does not know must fail as well and be repeated in the message, so the user sees
    // which one was meant.
    auto unknown = Shell(R"(open -a "No Such Thing")");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("「No Such Thing」"), std::string::npos) << unknown.err;
}

TEST_F(OpenTest, PathsGoToXdgOpenUnchanged) {
    vmtest::WriteStub(stubs(), "xdg-open");
    // The name has a space, a dash at the start and a command substitution: each would change if
    // some step split it, took it for an option or ran it through a shell again.
    tmp.write("a folder/-odd $(name).txt", "x");
    const std::string file = tmp.file("a folder/-odd $(name).txt");

    // Single quotes keep /bin/sh from touching the name, so open receives it letter for letter.
    // What happens to it after that is the script's doing.
    auto r = Shell("open '" + file + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(RunOf("xdg-open"), (std::vector<std::string>{stub("xdg-open"), file}));

    // Quoted because an unquoted & would end the command there and run it in the background.
    r = Shell("open 'https://example.org/a?b=c&d'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(RunOf("xdg-open"), (std::vector<std::string>{stub("xdg-open"), "https://example.org/a?b=c&d"}));

    ::unlink((stub("xdg-open") + ".ran").c_str());
    // The old record has just been deleted, so ran() below speaks of this call alone. A missing
    // file is refused by open itself and not passed on.
    r = Shell("open '" + tmp.file("missing.txt") + "'");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(ran("xdg-open"));
    // With no argument there is nothing to open, which counts as a failure.
    EXPECT_NE(Shell("open").exitCode, 0);
}

} // namespace
