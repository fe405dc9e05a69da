/*
 * Builds the surroundings of one document window and takes them down again. The globals, the
 * bundle, the folders and the injected services are all in place before the application is made
 * and the window opened, so that both start on them. At the end the windows go before the
 * application.
 */
#include "tests/window/WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "app/GlobalModule.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Install.h"
#include "platform/framework/TestHooks.h"
#include "platform/inputsource/RecordingBackend.h"

namespace windowtest {

void WindowTest::SetUp() {
    appkit::Install();
    GlobalModule::ResetToInitialValues();
    fw::testing::MakeBundle(bundle.path());
    // The pictures the build drew, under their exact names.
    const QString built = VM_BUNDLE_RESOURCES;
    const QString resources = QString::fromStdString(bundle.file("Velmarine/Resources"));
    // The pictures are linked, not copied; "Link" has no extension and needs its own test.
    for (const QString& name : QDir(built).entryList(QDir::Files))
        if (name.endsWith(".png") || name == "Link") QFile::link(built + "/" + name, resources + "/" + name);
    fw::testing::SetApplicationDataFolder(config.path());
    fw::testing::SetDesktopFolder(desktop.path());
    services->fonts = {"Alpha Serif", "Beta Sans"};
    services->clock = [this] { return ticks; };
    auto recording = std::make_shared<inputsource::RecordingBackend>();
    // The plain pointer is taken before the move; from then on the services hold the backend.
    inputSources = recording.get();
    services->inputBackend = std::move(recording);

    app = std::make_unique<App>();
    app->MenuBar = MainMenuBar::Instance();
    app->Register();
    window = open();
}

void WindowTest::TearDown() {
    if (app)
        for (auto* w : app->Windows()) delete w;
    // Deferred deletions are sent explicitly because processEvents does not deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    app.reset();
}

void WindowTest::settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::string WindowTest::bookFolder(const std::string& book) const { return bundle.file("DataBase/" + book); }

void WindowTest::addPackage(const std::string& book, const std::string& name) {
    QDir().mkpath(QString::fromStdString(bookFolder(book) + "/" + name));
}

} // namespace windowtest
