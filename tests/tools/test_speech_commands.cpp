// Reading aloud and speech files: which text, voice and file reach the Say, SaySave
// and StopSay scripts, and once for real with espeak-ng and sox.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <sys/stat.h>

#include "app/GlobalModule.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "tests/tools/DocumentFixture.h"
#include "tools/SpeechActivity.h"

namespace toolstest {
namespace {

// What the save sheet was shown with.
struct Sheet {
    // The folder stays empty when the dialog was given no initial folder.
    std::string title, prompt, suggested, folder, filter;
    fw::Window* parent = nullptr;
};

// Runs the speech commands with the scripts recorded instead of started, so a test compares the
// script names and parameters in scripts with the exact list it expects. Parameters are the text
// and the voice, and for SaySave the file path as a third.
class SpeechCommandTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        recordScripts();
        GlobalModule::selectVoice = "otoya";
    }
    // The sheet answers with a file of that name on the Desktop ("" cancels); `during`
    // runs while it is up.
    void answerSheet(const std::string& name, std::function<void()> during = {}) {
        // The name and the callback are captured by value because the service calls this lambda
        // long after answerSheet() has returned.
        fw::services().saveAsDialog =
            [this, name, during](const fw::SaveAsDialog& d, fw::Window* parent) -> fw::FolderItemPtr {
                sheets.push_back({d.Title, d.PromptText, d.SuggestedFileName,
                                  d.InitialFolder ? d.InitialFolder->NativePath() : "", d.Filter, parent});
                // Runs after the sheet's settings are stored and before the answer is given, so a
                // test can change the selection or the clipboard as a user could with the sheet
                // open.
                if (during) during();
                if (name.empty()) return nullptr;
                return fw::FolderItem::FromPath(desktop.file(name));
            };
    }
    std::vector<Sheet> sheets;
};

TEST_F(SpeechCommandTest, SpeakTakesTheSelectionElseTheWholeTextWithTheCurrentVoice) {
    area().SetText("hello world");
    area().SetSelection(6, 5);
    EXPECT_TRUE(choose("SpeachOn"));
    // A caret without a selection, even in the middle of the text, means the whole text. The new
    // voice shows that it is looked up at each command.
    area().SetSelection(3, 0);
    GlobalModule::selectVoice = "kyoko";
    EXPECT_TRUE(choose("SpeachOn"));
    area().SetText("");
    // With no text the handler still returns true but starts nothing, so the list below has two
    // runs and not three.
    EXPECT_TRUE(window->_SpeachOn_Action());
    EXPECT_EQ(scripts, (std::vector<ScriptRun>{{"Say", {"world", "otoya"}}, {"Say", {"hello world", "kyoko"}}}));
}

TEST_F(SpeechCommandTest, StopAlwaysRunsStopSayAndTheClipboardIsSpokenEvenWhenEmpty) {
    EXPECT_TRUE(choose("SpeachOff"));
    QApplication::clipboard()->setText("from the clipboard");
    EXPECT_TRUE(choose("SpeachCrip"));
    // An image carries no text, so Say is expected with an empty string, unlike the empty
    // document, which starts no script. The clipboard takes ownership of the object, so it is not
    // deleted here.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    EXPECT_TRUE(choose("SpeachCrip"));
    EXPECT_EQ(scripts, (std::vector<ScriptRun>{{"StopSay", {}},
                                               {"Say", {"from the clipboard", "otoya"}},
                                               {"Say", {"", "otoya"}}}));
}

TEST_F(SpeechCommandTest, SpeechFileOfTheDocumentAsksForAFileOnTheDesktop) {
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* title;          // the window's
        const char* answer;         // "" cancels
        const char* prompt;
        std::vector<ScriptRun> runs;
    };
    // The prompt depends on what would be spoken: a selection, the whole text, or nothing. The
    // third case cancels the sheet. In the last one the sheet still appears and is answered, yet
    // no script may run, because the document is empty.
    const Case cases[] = {
        {"one two", 4, 3, "Velmarine", "speech", "選択文で音声ファイル作成(.aiff)",
         {{"SaySave", {"two", "otoya", ""}}}},
        {"one two", 0, 0, "report", "speech.aiff", "書類全文で音声ファイル作成(.aiff)",
         {{"SaySave", {"one two", "otoya", ""}}}},
        {"one two", 0, 0, "report", "", "書類全文で音声ファイル作成(.aiff)", {}},
        {"", 0, 0, "Velmarine", "speech.aiff", "データーがありません。", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt + std::string(" ") + c.answer);
        // Both lists are emptied for each case, since the checks below expect exactly one sheet
        // and only this case's runs.
        scripts.clear();
        sheets.clear();
        window->SetTitle(c.title);
        area().SetText(c.text);
        area().SetSelection(c.selStart, c.selLength);
        answerSheet(c.answer);
        EXPECT_TRUE(choose("Speachfile"));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].prompt, c.prompt);
        EXPECT_EQ(sheets[0].suggested, c.title);
        EXPECT_EQ(sheets[0].title, "");
        EXPECT_EQ(sheets[0].filter, "");
        EXPECT_EQ(sheets[0].folder, desktop.path());
        EXPECT_EQ(sheets[0].parent, window);
        std::vector<ScriptRun> runs = c.runs;
        // The table leaves the path empty because the Desktop folder is known only at run time.
        // The answer "speech" must reach the script as it is, with no extension added.
        for (auto& r : runs) r.parameters[2] = desktop.file(c.answer);   // exactly as typed
        EXPECT_EQ(scripts, runs);
    }
}

TEST_F(SpeechCommandTest, SpeechFileChoosesItsTextAgainWhenTheSheetCloses) {
    area().SetText("first second");
    area().SetSelection(0, 5);
    // The sheet opens with "first" selected and closes with "second" selected. The script gets
    // "second", so the text is read after the sheet and not before it.
    answerSheet("out", [this] { area().SetSelection(6, 6); });
    EXPECT_TRUE(choose("Speachfile"));
    EXPECT_EQ(sheets.at(0).prompt, "選択文で音声ファイル作成(.aiff)");
    EXPECT_EQ(scripts, (std::vector<ScriptRun>{{"SaySave", {"second", "otoya", desktop.file("out")}}}));
}

TEST_F(SpeechCommandTest, ClipboardSpeechFileTakesTheTextCopiedBeforeTheSheet) {
    window->SetTitle("report");
    QApplication::clipboard()->setText("copied before");
    // The reverse of the document command: the clipboard is read before the sheet opens, so a copy
    // made while it is up must not change what is spoken.
    answerSheet("clip", [] { QApplication::clipboard()->setText("copied while the sheet is up"); });
    EXPECT_TRUE(choose("SpeachCripfile"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].title, "クリップボードで音声ファイル作成");
    // A fixed name is suggested here, although the window's title was set to "report".
    EXPECT_EQ(sheets[0].suggested, "名称未設定");
    EXPECT_EQ(sheets[0].prompt, "");
    EXPECT_EQ(sheets[0].folder, desktop.path());
    EXPECT_EQ(scripts, (std::vector<ScriptRun>{{"SaySave", {"copied before", "otoya", desktop.file("clip")}}}));

    scripts.clear();
    answerSheet("");
    EXPECT_TRUE(choose("SpeachCripfile"));
    EXPECT_TRUE(scripts.empty());
}

TEST_F(SpeechCommandTest, WithoutADesktopFolderTheSpeechSheetsStartInTheCurrentBook) {
    vmtest::TempDir books;
    // The path is never created, so the Desktop lookup finds no folder and both commands have to
    // fall back to initialFolderItem. Cancelling is enough, as only the starting folder matters.
    fw::testing::SetDesktopFolder(desktop.file("no such folder"));
    GlobalModule::initialFolderItem = fw::FolderItem::FromPath(books.path());
    area().SetText("one two");
    QApplication::clipboard()->setText("copied");
    answerSheet("");
    EXPECT_TRUE(choose("Speachfile"));
    EXPECT_TRUE(choose("SpeachCripfile"));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].folder, books.path());
    EXPECT_EQ(sheets[1].folder, books.path());
}

// With the bundle's real scripts, espeak-ng and sox.
class RealSpeechTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // Skipping ends SetUp here, but TearDown still runs.
        if (QStandardPaths::findExecutable("espeak-ng").isEmpty() || QStandardPaths::findExecutable("sox").isEmpty())
            GTEST_SKIP() << "espeak-ng or sox is not installed";
        GlobalModule::selectVoice = "Alex";
    }
    void TearDown() override {
        // Speech runs in a process of its own and would go on after the test, so it is stopped
        // while the window still exists.
        if (window) window->_SpeachOff_Action();
        DocumentTest::TearDown();
    }
};

// Say's engine, standing in for espeak-ng (which needs a sound device to keep
// speaking): it takes the text from standard input and then "speaks" for a while.
class RunningSpeechTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        QDir().mkpath(QString::fromStdString(tmp.file("bin")));
        QDir().mkpath(QString::fromStdString(tmp.file("run")));
        ::chmod(tmp.file("run").c_str(), 0700);
        // The text is written to a temporary name and then moved, so once "heard" exists it is
        // complete. The exec lets sleep take over the shell's process number, so the process that
        // was started stays alive for up to 30 seconds.
        tmp.write("bin/espeak-ng", "#!/bin/sh\n/bin/cat > '" + tmp.file("heard.tmp") + "'\n/bin/mv '" +
                                      tmp.file("heard.tmp") + "' '" + tmp.file("heard") + "'\nexec /bin/sleep 30\n");
        ::chmod(tmp.file("bin/espeak-ng").c_str(), 0755);
        path = qgetenv("PATH");
        runtime = qgetenv("XDG_RUNTIME_DIR");
        // Kept apart from the value because qgetenv returns an empty array both for an unset
        // variable and for an empty one; TearDown needs to know which to restore.
        hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("PATH", QByteArray::fromStdString(tmp.file("bin") + ":/usr/bin:/bin"));
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(tmp.file("run")));
    }
    void TearDown() override {
        // Stopping comes before the environment is restored, so StopSay sees the same PATH and
        // runtime folder that Say had.
        if (window) window->_SpeachOff_Action();
        qputenv("PATH", path);
        if (hadRuntime) qputenv("XDG_RUNTIME_DIR", runtime);
        else qunsetenv("XDG_RUNTIME_DIR");
        DocumentTest::TearDown();
    }
    vmtest::TempDir tmp;
    QByteArray path, runtime;
    bool hadRuntime = false;
};

TEST_F(RunningSpeechTest, SpeakingGoesOnAfterTheCommandAndStopEndsIt) {
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
    // The leading "-v", the quotes, the $() and the line break would each change or split the text
    // if it passed through a shell or an option parser; it has to arrive byte for byte.
    area().SetText("-v read \"this\" $(aloud)\nplease");
    area().SetSelection(0, 0);
    EXPECT_TRUE(choose("SpeachOn"));
    EXPECT_TRUE(SpeechActivity::IsSpeaking()) << "the command came back while the speech goes on";
    // Waits at most 200 times 10 ms, about two seconds, for the engine to finish reading; if it
    // never does, the comparison below fails.
    for (int i = 0; i < 200 && !QFile::exists(QString::fromStdString(tmp.file("heard"))); ++i) QThread::msleep(10);
    settle();
    EXPECT_EQ(tmp.read("heard"), "-v read \"this\" $(aloud)\nplease");
    EXPECT_TRUE(choose("SpeachOff"));
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RealSpeechTest, TheSpeechFileIsAiffAndHostileTextIsSpokenAsText) {
    // This file would appear only if one of the two touch commands in the text were run by a
    // shell.
    const std::string marker = desktop.file("ran");
    area().SetText("--help -v \"quoted\" 'single' $(touch " + marker + ") `touch " + marker + "`\nsecond line");
    area().SetSelection(0, 0);
    fw::services().saveAsDialog = [&](const fw::SaveAsDialog&, fw::Window*) {
        return fw::FolderItem::FromPath(desktop.file("speech"));
    };
    EXPECT_TRUE(choose("Speachfile"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));

    // The file name has no extension, so soxi has to recognise the format from the contents.
    QProcess soxi;
    soxi.start("soxi", {"-t", QString::fromStdString(desktop.file("speech"))});
    ASSERT_TRUE(soxi.waitForFinished(10000));
    EXPECT_EQ(soxi.readAllStandardOutput().trimmed(), "aiff");
    QProcess duration;
    // With -D soxi prints the length in seconds. Text cut off early, or "--help" taken as an
    // option, would not be expected to give more than a second of sound.
    duration.start("soxi", {"-D", QString::fromStdString(desktop.file("speech"))});
    ASSERT_TRUE(duration.waitForFinished(10000));
    EXPECT_GT(duration.readAllStandardOutput().trimmed().toDouble(), 1.0) << "the whole text was spoken";
}

TEST_F(RealSpeechTest, AMissingEngineIsReportedAndTheWindowGoesOn) {
    const QByteArray path = qgetenv("PATH");
    vmtest::TempDir empty;
    // With only an empty folder to search, no engine can be found.
    qputenv("PATH", QByteArray::fromStdString(empty.path()));
    area().SetText("nothing to hear");
    guarded([&] { window->_SpeachOn_Action(); });
    // Put back before the first ASSERT, which would leave the test early and keep the broken PATH
    // for the tests after it.
    qputenv("PATH", path);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(messages.size(), 1u);
    // The user should read which program is missing, and not the name of an exception.
    EXPECT_NE(messages[0].find("espeak-ng"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Exception"), std::string::npos) << messages[0];
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
    EXPECT_EQ(area().Text(), "nothing to hear");
    // An ordinary command after the failure shows that the window still works.
    EXPECT_TRUE(choose("TextStyle", 1));
}

TEST_F(RunningSpeechTest, WithNoSoundDeviceSpeakSaysSo) {
    // As espeak-ng does when no sound output opens: complains and ends at once, with status 0.
    tmp.write("bin/espeak-ng", "#!/bin/sh\n/bin/cat > /dev/null\n"
                               "echo 'ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default' >&2\n"
                               "echo 'error: No such file or directory' >&2\nexit 0\n");
    area().SetText("nobody hears this");
    EXPECT_TRUE(choose("SpeachOn"));
    // The engine ends with status 0, so success cannot be judged by the status alone. Exactly one
    // message is due, and it must not be counted among the errors.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("音声を再生できるサウンド機器がありません。"), std::string::npos) << messages[0];
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
    EXPECT_EQ(area().Text(), "nobody hears this");
}

} // namespace
} // namespace toolstest
