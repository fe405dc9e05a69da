/*
 * Starts the application with one shown document window for each test and takes it down
 * afterwards. SetUp prepares temporary folders and replaces services before it makes the App, then
 * takes the implicit instance as `window`; item(), marked() and choose() work on that window's
 * menu items. Messages and recorded script runs collect in vectors for the tests to compare.
 * TearDown deletes the windows before the application object and resets the global module last.
 */
#include "tests/tools/DocumentFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

#include "app/GlobalModule.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Application.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "platform/inputsource/RecordingBackend.h"

namespace toolstest {

void DocumentTest::SetUp() {
    GlobalModule::ResetToInitialValues();
    fw::testing::MakeBundle(bundle.path());
    // The pictures and script items the build made, under their exact names.
    const QString built = VM_BUNDLE_RESOURCES;
    const QString resources = QString::fromStdString(bundle.file("Velmarine/Resources"));
    // Folders are linked along with files, each under its own name, so lookups in the temporary
    // bundle reach what the build made.
    for (const QString& name : QDir(built).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::link(built + "/" + name, resources + "/" + name);
    fw::testing::SetApplicationDataFolder(config.path());
    fw::testing::SetDesktopFolder(desktop.path());
    services->fonts = {"Alpha Serif", "Beta Sans"};
    services->inputBackend = std::make_shared<inputsource::RecordingBackend>();
    services->msgBox = [this](const std::string& m) { messages.push_back(m); };
    appkit::Install();
    QApplication::clipboard()->clear();

    app = std::make_unique<App>();
    app->MenuBar = MainMenuBar::Instance();
    app->Register();
    window = fw::Implicit<MainWindow>();
    window->Show();
    settle();
}

void DocumentTest::TearDown() {
    // A sheet goes with the window it is attached to, so the list is asked again after each.
    if (app)
        while (!app->Windows().empty()) delete app->Windows().front();
    // processEvents() alone does not deliver DeferredDelete events, so objects handed to
    // deleteLater() are freed here, while the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    app.reset();
    GlobalModule::ResetToInitialValues();
}

void DocumentTest::settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

fw::MenuItem& DocumentTest::item(const std::string& name, int index) const {
    // kNoIndex asks for an item by name alone; another index asks for that member of an item set.
    fw::MenuItemPtr found = index == fw::MenuItem::kNoIndex ? window->MenuItemNamed(name)
                                                            : window->MenuItemNamed(name, index);
    if (!found) throw std::runtime_error("no menu item " + name);
    return *found;
}

std::vector<int> DocumentTest::marked(const std::string& name, int last) const {
    std::vector<int> on;
    // `last` is included, and item() throws when a member is missing, so a set that is too short
    // fails the test instead of giving a shorter list.
    for (int i = 0; i <= last; ++i)
        if (item(name, i).Checked()) on.push_back(i);
    return on;
}

bool DocumentTest::choose(const std::string& name, int index, MainWindow* in) {
    bool handled = false;
    const bool result = app->DispatchMenuItem(item(name, index), in ? in : window, &handled);
    EXPECT_TRUE(handled) << name << " " << index;
    return result;
}

void DocumentTest::recordScripts() {
    services->scriptRunner = [this](const fw::FolderItem& script, const std::vector<std::string>& p) {
        std::string name = script.Name();
        const std::string ending = ".scpt";
        // The name must be longer than the ending: "Speak.scpt" (10 characters) is cut to "Speak"
        // (5), while a bare ".scpt" stays as it is.
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            name.resize(name.size() - ending.size());
        scripts.push_back({name, p});
    };
}

void DocumentTest::guarded(const std::function<void()>& f) { fw::Guard(f); }

} // namespace toolstest
