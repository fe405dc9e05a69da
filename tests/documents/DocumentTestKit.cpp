/*
 * Starts the application on a temporary bundle and answers its dialogs from queues that the test
 * fills beforehand. SetUp builds the folders and installs the service hooks, lets BeforeStart add
 * files, and only then runs the early startup and the open event. The dialog hooks record what
 * they were asked to show, then take the next answer from the front of their queue, and TearDown
 * fails the test if answers are left over. The free functions turn plain text into RTF or RTFD
 * input and read results back from disk.
 */
#include "tests/documents/DocumentTestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "app/Startup.h"
#include "documents/DocumentIO.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Application.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/OpenDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"
#include "window/MainWindow.h"

namespace doctest {

namespace {

// An empty queue records a failure but does not stop the test, so the caller still needs a result:
// it gets nullptr, the same as for a cancelled dialog.
fw::FolderItemPtr Answer(std::deque<std::string>& answers) {
    if (answers.empty()) {
        ADD_FAILURE() << "a dialog was shown that the test did not expect";
        return nullptr;
    }
    std::string path = answers.front();
    answers.pop_front();
    return path.empty() ? nullptr : fw::FolderItem::FromPath(path);
}

// Paragraphs end at "\n".
rt::Document DocumentOf(const std::string& text) {
    rt::DocumentBuilder b;
    // split keeps empty parts: "" gives one empty paragraph, and "a\n" gives two, the second one
    // empty.
    const QStringList paragraphs = QString::fromStdString(text).split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // The break goes in before each paragraph but the first, so "a\nb" ends one paragraph here
        // and leaves the last to finish.
        if (i > 0) b.endParagraph({});
        b.append(paragraphs[i]);
    }
    return b.finish({});
}

} // namespace

void DocumentTest::SetUp() {
    appkit::Install();
    // The globals outlive a test, so values from the previous one in this process would otherwise
    // carry over.
    GlobalModule::ResetToInitialValues();
    fw::testing::MakeBundle(root.path());
    // The pictures the build drew, under their exact names.
    const QString built = VM_BUNDLE_RESOURCES;
    const QString resources = QString::fromStdString(root.path() + "/Velmarine/Resources");
    for (const QString& name : QDir(built).entryList(QDir::Files))
        if (name.endsWith(".png")) QFile::link(built + "/" + name, resources + "/" + name);
    // The shell finds the bundle's textutil first.
    std::filesystem::create_directories(root.path() + "/Velmarine/Resources/bin");
    std::filesystem::create_symlink(std::string(VM_BUNDLE_RESOURCES) + "/bin/textutil",
                                    root.path() + "/Velmarine/Resources/bin/textutil");
    // These folders have to be redirected before the startup below, or the application would look
    // for its settings in the real ones.
    fw::testing::SetApplicationDataFolder(config.path());
    fw::testing::SetDesktopFolder(desktop.path());
    fw::testing::SetTrashFolder(trash.file("files"));
    fw::testing::SetTemporaryFolder(temporary.path());
    // Called for its side effect: the folder Books00 exists before the application starts.
    Book(0);

    services->saveAsDialog = [this](const fw::SaveAsDialog& d, fw::Window* parent) {
        // Recorded before the answer is taken, so a dialog that nobody expected can still be
        // examined.
        saveDialogs.push_back({d.Title, d.Filter, d.SuggestedFileName,
                               d.InitialFolder ? d.InitialFolder->NativePath() : "", parent, d.Choices});
        return Answer(saveAnswers);
    };
    services->openDialog = [this](const fw::OpenDialog& d, fw::Window* parent) {
        openDialogs.push_back({d.Title, d.Filter, "", d.InitialFolder ? d.InitialFolder->NativePath() : "", parent});
        return Answer(openAnswers);
    };
    // The answer is the address of one of the dialog's own buttons, so it is valid only as long as
    // the dialog d is.
    services->messageDialog = [this](fw::MessageDialog& d, fw::Window* parent) -> fw::MessageDialogButton* {
        prompts.push_back({d.Icon, d.Message, d.Explanation, d.ActionButton.Caption, d.AlternateActionButton.Caption,
                           d.CancelButton.Visible, d.AlternateActionButton.Visible, d.ActionButton.Default, parent});
        if (promptAnswers.empty()) {
            ADD_FAILURE() << "the save prompt was shown unexpectedly";
            return &d.CancelButton;
        }
        const auto answer = promptAnswers.front();
        promptAnswers.pop_front();
        switch (answer) {
        case SavePrompt::Answer::Save: return &d.ActionButton;
        case SavePrompt::Answer::DontSave: return &d.AlternateActionButton;
        case SavePrompt::Answer::Cancel: return &d.CancelButton;
        case SavePrompt::Answer::None: break;
        }
        return nullptr;
    };
    services->msgBox = [this](const std::string& text) { messages.push_back(text); };
    // keysHeld is read at each call, so a test can press or release keys between two commands.
    services->keyState = [this](int code) { return keysHeld.count(code) > 0; };
    services->inputBackend = std::make_shared<inputsource::RecordingBackend>();

    // The folders and hooks are in place and nothing has started yet, so files written here are
    // found by the startup.
    BeforeStart();
    _EarlyStartup();
    App::Current()->Event_Open();
    // Reading and writing go through the text area's text view.
    ASSERT_TRUE(GlobalModule::TextViewOf(Window().MainTextArea()));
}

void DocumentTest::Restart() {
    // Settings are written while the windows still exist, and not for an application that has
    // already closed.
    if (auto* app = App::Current(); app && !app->HasClosed()) app->SavePreferences();
    if (auto* app = fw::Application::Instance())
        for (auto* w : app->Windows()) delete w;
    // Deletions queued with deleteLater wait for the event loop. They are carried out here, before
    // the globals are reset and the second start begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GlobalModule::ResetToInitialValues();
    services->mainMenuBar = nullptr;
    _EarlyStartup();
    App::Current()->Event_Open();
}

void DocumentTest::TearDown() {
    if (auto* app = fw::Application::Instance())
        for (auto* w : app->Windows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(saveAnswers.empty()) << "save dialogs the test expected were not shown";
    EXPECT_TRUE(openAnswers.empty()) << "open dialogs the test expected were not shown";
    EXPECT_TRUE(promptAnswers.empty()) << "prompts the test expected were not shown";
}

MainWindow& DocumentTest::Window() const { return *fw::Implicit<MainWindow>(); }

std::string DocumentTest::Book(int book) const {
    // The digit is appended to a fixed "0": book 3 gives Books03. Asking again for a folder that
    // exists does no harm.
    const std::string path = root.path() + "/DataBase/Books0" + std::to_string(book);
    std::filesystem::create_directories(path);
    return path;
}

std::string TextOf(const MainWindow& w) { return w.MainTextArea()->Text(); }

void Edit(MainWindow& w, const std::string& text) {
    w.MainTextArea()->SetText(text);
    // The flag is set by hand, so the document counts as modified and commands that would lose its
    // text ask first.
    w.textChangFlag = true;
}

// A file that cannot be opened gives "", just like an empty one; Exists tells the two apart.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

std::string RtfOf(const std::string& text) {
    const QByteArray rtf = rt::WriteRTF(DocumentOf(text));
    return std::string(rtf.constData(), size_t(rtf.size()));
}

void MakePackage(const std::string& path, const std::string& text) {
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(rt::WriteRTFD(DocumentOf(text), QString::fromStdString(path)));
}

} // namespace doctest
