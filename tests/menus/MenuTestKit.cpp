/*
 * Runs menu tests on the real menu bar while the recording application and window turn commands
 * into entries of one shared call list. SetUp resets the globals, installs the platform layer,
 * registers the application and hands it the bar, and the tests then read or clear the list.
 * TearDown deletes the windows while the application still exists, then lets go of the application
 * and the bar.
 */
#include "tests/menus/MenuTestKit.h"

#include <QCoreApplication>

#include "app/GlobalModule.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Install.h"
#include "platform/framework/TestHooks.h"

namespace menutest {

std::vector<Call>& Calls() {
    // One list serves the whole process, so entries stay until SetUp or a test clears them.
    static std::vector<Call> calls;
    return calls;
}

bool DesignedResult(const std::string& handler) {
    return handler != "MainWindow._FilePrint_Action" && handler != "App._FilePageSetup_Action" &&
           handler != "App._VoiceOverUtility_Action";
}

bool RecordingApp::record(const std::string& handler, int argument) {
    Calls().push_back({handler, this, argument});
    return DesignedResult(handler);
}

bool RecordingWindow::record(const std::string& handler, int argument) {
    Calls().push_back({handler, this, argument});
    return DesignedResult(handler);
}

void MenuTest::SetUp() {
    GlobalModule::ResetToInitialValues();
    fw::testing::SetExecutablePath(std::string(VM_BUNDLE_BIN) + "/velmarine");
    appkit::Install();
    app = std::make_unique<RecordingApp>();
    app->Register();
    app->MenuBar = MainMenuBar::Instance();
    bar = app->MenuBar;
    Calls().clear();
}

void MenuTest::TearDown() {
    for (auto* w : app->Windows()) delete w;
    // deleteLater only posts an event; with no event loop running here, the pending deletions have
    // to be flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    bar.reset();
}

RecordingWindow* MenuTest::OpenWindow() {
    auto* w = fw::NewWindow<RecordingWindow>();
    w->Show();
    return w;
}

fw::MenuItemPtr MenuTest::At(const std::string& path) const {
    fw::MenuItemPtr at = bar;
    size_t start = 0;
    // "EditMenu/EditFind" gives end 8, start 9, then end 17, start 18, which is past the size and
    // stops the loop.
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->Child(path.substr(start, end - start));
        start = end + 1;
    }
    return at;
}

} // namespace menutest
