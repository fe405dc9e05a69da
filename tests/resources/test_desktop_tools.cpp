// KeyBordOpen, DicRegistration and AcsessbilityOpen: the first installed tool
// opens, the running desktop's own first, and a clear message when there is none.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/resources/ToolRun.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::BundleResource;
using vmtest::RunTool;

// One row: the stubs put on PATH, the desktop named to the script, and the one stub that must run
// with exactly these arguments.
struct ToolCase {
    const char* script;
    std::vector<std::string> installed;
    const char* desktop;
    std::string expected;
    std::vector<std::string> expectedArgs;
};

class DesktopToolTest : public ::testing::Test {
protected:
    std::string stubs() const { return tmp.file("bin"); }
    vmtest::ToolResult Run(const std::string& script, const std::string& desktop) {
        // PATH holds the stub folder alone, so a tool really installed on the machine is not found
        // through it. An empty desktop removes XDG_CURRENT_DESKTOP, as RunTool does with empty
        // values.
        return RunTool(BundleResource(script), {}, {{"PATH", stubs()}, {"XDG_CURRENT_DESKTOP", desktop}});
    }
    vmtest::TempDir tmp;
};

TEST_F(DesktopToolTest, OpensTheFirstInstalledTool) {
    // The order in `installed` carries no meaning. In the first row florence is written first and
    // onboard still wins, so the choice is the script's. The last two rows differ only in the
    // desktop, which turns the choice round.
    const ToolCase cases[] = {
        {"KeyBordOpen.scpt", {"florence", "onboard"}, "", "onboard", {}},
        {"KeyBordOpen.scpt", {"florence"}, "", "florence", {}},
        {"DicRegistration.scpt", {"mozc_tool", "kasumi"}, "", "mozc_tool", {"--mode=word_register_dialog"}},
        {"DicRegistration.scpt", {"kasumi", "fcitx5-configtool"}, "", "kasumi", {}},
        {"AcsessbilityOpen.scpt", {"gnome-control-center", "systemsettings"}, "", "gnome-control-center",
         {"universal-access"}},
        {"AcsessbilityOpen.scpt", {"gnome-control-center", "systemsettings"}, "KDE", "systemsettings",
         {"kcm_access"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " -> " + c.expected);
        // Clears the stubs and records of the row before. Otherwise onboard from the first row
        // would still be there and win in the second, where only florence is meant to be
        // installed.
        QDir(QString::fromStdString(stubs())).removeRecursively();
        QDir().mkpath(QString::fromStdString(stubs()));
        for (const auto& name : c.installed) vmtest::WriteStub(stubs(), name);
        auto r = Run(c.script, c.desktop);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string record = stubs() + "/" + c.expected + ".ran";
        // The script may return before the tool has written its record. ASSERT stops here, as
        // reading a missing record would only give a confusing second failure.
        ASSERT_TRUE(vmtest::WaitForFile(record));
        // A record starts with the stub's own path, so the expected list does too: for mozc_tool
        // it is that path, then --mode=word_register_dialog.
        std::vector<std::string> expected{stubs() + "/" + c.expected};
        expected.insert(expected.end(), c.expectedArgs.begin(), c.expectedArgs.end());
        EXPECT_EQ(vmtest::Lines(vmtest::ReadFile(record)), expected);
    }
}

TEST_F(DesktopToolTest, SaysInJapaneseWhenNothingIsInstalled) {
    // An empty folder, so a search of PATH finds no tool at all.
    QDir().mkpath(QString::fromStdString(stubs()));
    const std::pair<const char*, const char*> cases[] = {
        {"KeyBordOpen.scpt", "スクリーンキーボードがインストールされていません。"},
        {"DicRegistration.scpt", "日本語入力の単語登録ツールがインストールされていません。"},
        {"AcsessbilityOpen.scpt", "アクセシビリティ設定を開くプログラムがインストールされていません。"},
    };
    for (const auto& [script, message] : cases) {
        // Mozc's tool is also looked for at its installed path, outside PATH.
        if (std::string(script) == "DicRegistration.scpt" &&
            (QFileInfo::exists("/usr/lib/mozc/mozc_tool") || QFileInfo::exists("/usr/libexec/mozc/mozc_tool") ||
             QFileInfo::exists("/usr/libexec/ibus-setup-anthy") || QFileInfo::exists("/usr/libexec/ibus-setup-kkc")))
            continue;
        auto r = Run(script, "");
        EXPECT_EQ(r.exitCode, 1) << script;
        // Looks for the message anywhere in the error output, so other text around it does no
        // harm.
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

} // namespace
