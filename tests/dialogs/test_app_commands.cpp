// The application-level commands: about panel, help viewer, preferences, the system
// utilities' command lines as the shell hands them to `open`, and the accessibility script.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QThread>

#include "app/Scripts.h"
#include "platform/appkit/NSApplication.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ScriptRunner.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::DialogTest;

// Polls up to 100 times with 50 ms between tries, so it gives up after about five seconds. It
// returns as soon as the file exists, which can be before the writer has finished its content, so
// a caller may rely on existence only.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        if (QFile::exists(QString::fromStdString(path))) return true;
        QThread::msleep(50);
    }
    return false;
}

// A bundle in a temporary folder whose Resources/bin/open writes down each call.
class AppCommandsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fw::testing::MakeBundle(root.path());
        // Each run appends one line to open.calls beside the script: the number of arguments, then
        // every argument after a bar. Running it with -a and "Font Book" gives "2|-a|Font Book",
        // and the 2 proves that the name with a space arrived as one argument.
        root.write("Velmarine/Resources/bin/open",
                   "#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/open.calls\"\n"
                   "printf '%s' \"$#\" >> \"$out\"\n"
                   "for a in \"$@\"; do printf '|%s' \"$a\" >> \"$out\"; done\n"
                   "printf '\\n' >> \"$out\"\n");
        makeExecutable("Velmarine/Resources/bin/open");
    }
    // setPermissions replaces the whole set of flags, so read and write are listed again beside
    // the execute flag.
    void makeExecutable(const std::string& name) {
        QFile::setPermissions(QString::fromStdString(root.file(name)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Reads the record and deletes it, so each call returns only the runs since the last one, and
    // "" when open was not run. Two runs would give two lines, so an exact comparison also catches
    // a double launch.
    std::string takeCalls() {
        const std::string name = "Velmarine/Resources/bin/open.calls";
        if (!root.exists(name)) return "";
        std::string calls = root.read(name);
        QFile::remove(QString::fromStdString(root.file(name)));
        return calls;
    }
    vmtest::TempDir root;
};

TEST_F(AppCommandsTest, EachUtilityRunsItsOpenLine) {
    // The return value and the command line are separate expectations: VoiceOverUtility returns
    // false and still runs its open line.
    struct Case { const char* item; bool (App::*handler)(); const char* args; bool result; };
    const Case cases[] = {
        {"Caluculator", &App::_Caluculator_Action, "2|-a|Calculator\n", true},
        {"Calculator", &App::_Calculator_Action, "2|-a|Calculator\n", true},
        {"ColorMeter", &App::_ColorMeter_Action, "2|-a|Digital Color Meter\n", true},
        {"iBooks", &App::_iBooks_Action, "2|-a|Font Book\n", true},
        {"FontBook", &App::_FontBook_Action, "2|-a|Font Book\n", true},
        {"MacDictionary", &App::_MacDictionary_Action, "2|-a|Dictionary\n", true},
        {"Preview", &App::_Preview_Action, "2|-a|Preview\n", true},
        {"VoiceOverUtility", &App::_VoiceOverUtility_Action, "2|-a|VoiceOver Utility\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ((app.get()->*c.handler)(), c.result);
        // Read straight after the handler with no waiting, so the test requires open to have
        // finished by the time the handler returns.
        EXPECT_EQ(takeCalls(), c.args);
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(AppCommandsTest, HelpLaunchesTheViewerFromTheBundlesResources) {
    // This viewer writes its working directory to a file named launched in its own folder; the
    // test only checks that the file appears.
    root.write("Velmarine/Resources/Quorvane.app/run", "#!/bin/sh\npwd > \"$(dirname \"$0\")/launched\"\n");
    makeExecutable("Velmarine/Resources/Quorvane.app/run");
    vmtest::TempDir elsewhere;
    const QString cwd = QDir::currentPath();
    // From an unrelated working directory a relative path to the viewer would not resolve, so the
    // handler has to start from the bundle's location.
    QDir::setCurrent(QString::fromStdString(elsewhere.path()));
    EXPECT_TRUE(app->_Help_Action());
    // The directory belongs to the whole process and is put back before the ASSERT below, which
    // would leave the test early on failure.
    QDir::setCurrent(cwd);
    // The viewer may still be starting when the handler returns, hence the wait.
    ASSERT_TRUE(waitForFile(root.file("Velmarine/Resources/Quorvane.app/launched")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AppCommandsTest, HelpWithoutTheViewerSaysSo) {
    // The handler returns true without a viewer too; the failure shows only as the one message.
    EXPECT_TRUE(app->_Help_Action());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Quorvane.app"), std::string::npos);
}

TEST_F(AppCommandsTest, AboutShowsTheNameAndVersion) {
    EXPECT_TRUE(app->_About_Action());
    QWidget* panel = appkit::AboutPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->findChild<QLabel*>("AboutName")->text(), "Velmarine");
    // Only the number is looked for, so the label may carry other words around it.
    EXPECT_TRUE(panel->findChild<QLabel*>("AboutVersion")->text().contains("1.0.0"));
    panel->close();
}

TEST_F(AppCommandsTest, AccessibilityRunsItsScriptWithNoParameters) {
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    // The replacement runner records the script and its parameters and starts nothing. It holds a
    // reference to the local runs, so it must be removed before this test ends, and that is done
    // ahead of the first ASSERT.
    fw::services().scriptRunner = [&](const fw::FolderItem& script, const std::vector<std::string>& p) {
        runs.emplace_back(script.NativePath(), p);
    };
    EXPECT_TRUE(app->_Acssebility_Action());
    fw::services().scriptRunner = nullptr;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, root.file("Velmarine/Resources/AcsessbilityOpen.scpt"));
    EXPECT_TRUE(runs[0].second.empty());
    EXPECT_TRUE(app->_TemplateDelete_Action());
}

TEST_F(AppCommandsTest, AUtilityThatCannotStartShowsWhatOpenSaid) {
    // Replaces the recording script with one that complains on standard error and exits with 1. $2
    // is the application's name, because $1 is -a.
    root.write("Velmarine/Resources/bin/open",
               "#!/bin/sh\n"
               "echo \"open: 「$2」の代わりになるプログラムがインストールされていません。\" >&2\n"
               "echo \"open: 次のどれかのパッケージをインストールしてください: x11-apps\" >&2\n"
               "exit 1\n");
    makeExecutable("Velmarine/Resources/bin/open");
    const std::pair<bool (App::*)(), const char*> commands[] = {
        {&App::_Calculator_Action, "Calculator"},       {&App::_ColorMeter_Action, "Digital Color Meter"},
        {&App::_iBooks_Action, "Font Book"},            {&App::_FontBook_Action, "Font Book"},
        {&App::_MacDictionary_Action, "Dictionary"},    {&App::_Preview_Action, "Preview"},
        {&App::_VoiceOverUtility_Action, "VoiceOver Utility"}};
    for (const auto& [handler, name] : commands) {
        SCOPED_TRACE(name);
        // Cleared for each command, so that a size of 1 means one message from this command alone.
        messages.clear();
        (app.get()->*handler)();
        ASSERT_EQ(messages.size(), 1u);
        // The expected text is both lines from standard error, each without its "open: " prefix,
        // joined by one line break and with none at the end.
        EXPECT_EQ(messages[0], std::string("「") + name +
                                   "」の代わりになるプログラムがインストールされていません。\n"
                                   "次のどれかのパッケージをインストールしてください: x11-apps");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AppCommandsTest, AScriptThatFailsShowsItsOwnMessageAndNoExceptionName) {
    // The bundle has no AcsessbilityOpen.scpt: the real runner cannot find it.
    EXPECT_TRUE(app->_Acssebility_Action());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("AcsessbilityOpen.scpt"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("見つかりません"), std::string::npos) << messages[0];

    // A script that ends with a complaint: that complaint is what the user reads.
    root.write("Velmarine/Resources/AcsessbilityOpen.scpt",
               "#!/bin/sh\necho 'アクセシビリティ設定を開くプログラムがインストールされていません。' >&2\nexit 1\n");
    // Despite its .scpt name this is a shell script, started through its #! line, so it needs the
    // execute flag.
    makeExecutable("Velmarine/Resources/AcsessbilityOpen.scpt");
    messages.clear();
    EXPECT_TRUE(app->_Acssebility_Action());
    ASSERT_EQ(messages.size(), 1u);
    // An exact comparison: the line break that echo adds must be gone, and nothing may be put
    // before the script's own words.
    EXPECT_EQ(messages[0], "アクセシビリティ設定を開くプログラムがインストールされていません。");
    EXPECT_TRUE(errors.empty());
    for (const auto& m : messages) EXPECT_EQ(m.find("Exception"), std::string::npos) << m;
}

} // namespace
