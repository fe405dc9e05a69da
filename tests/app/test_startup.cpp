// Start-up on a temporary bundle and shut-down.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "app/Startup.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Install.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/TestHooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"
#include "window/MainWindow.h"

namespace {

// Runs the program's start-up on a temporary bundle and settings folder, then checks the globals,
// menus and window it leaves behind, and what shut-down writes. Each test puts its fonts or stored
// settings in place before it calls start(), because they are taken up during that call.
// Afterwards it looks at the App, its windows and the menu items. TearDown deletes the windows
// that are still open, so that none reaches the next test.
class Startup : public ::testing::Test {
protected:
    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir bundle, config;
    vmtest::ReportedErrors errors;
    void SetUp() override {
        GlobalModule::ResetToInitialValues();
        fw::testing::MakeBundle(bundle.path());
        fw::testing::SetApplicationDataFolder(config.path());
        appkit::Install();   // as the program's start does before the start-up runs
    }
    void TearDown() override {
        if (auto* app = fw::Application::Instance())
            for (auto* w : app->Windows()) delete w;
        // Objects released with deleteLater wait for an event loop, and none is running here, so
        // their deletion is carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    App& start() {
        // The early start-up has to come first: the open event then goes to the object that
        // App::Current() gives.
        _EarlyStartup();
        App::Current()->Event_Open();
        return *App::Current();
    }
};

TEST_F(Startup, FirstStartKeepsDefaultsCreatesNothingAndShowsTheWindow) {
    fw::services().fonts = {"Alpha", "Beta", "Gamma"};
    App& app = start();
    EXPECT_EQ(app.Version.major, 1);
    EXPECT_EQ(app.Version.minor, 0);
    EXPECT_EQ(app.Version.stage, 0);
    EXPECT_EQ(GlobalModule::selectVoice, "kyoko");
    EXPECT_FALSE(config.exists("Velmarine"));
    EXPECT_FALSE(bundle.exists("DataBase"));
    ASSERT_TRUE(GlobalModule::initialFolderItem);
    // The path is set although the check above found no DataBase folder, so start-up names the
    // folder without creating it.
    EXPECT_EQ(GlobalModule::initialFolderItem->NativePath(), bundle.file("DataBase/Books00"));
    EXPECT_EQ(GlobalModule::filepath, bundle.file("DataBase/Books00"));

    auto* w = app.FrontWindowOfType(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Title(), "Velmarine");
    EXPECT_EQ(w->MenuBar(), app.MenuBar);

    // The recent-files submenu holds only its separator and the clear item.
    EXPECT_EQ(Items::FileOpenRecent()->Count(), 2);
}

TEST_F(Startup, TheFontSubmenuListsEachFamilyOnceWhateverTheWindowsOpened) {
    fw::services().fonts = {"Alpha", "Beta", "Gamma"};
    start();
    fw::MenuItem* menu = Items::FontName(0)->Parent();
    ASSERT_NE(menu, nullptr);
    auto count = [&](const std::string& caption) {
        int n = 0;
        for (int i = 0; i < menu->Count(); ++i) n += menu->Item(i)->Text() == caption;
        return n;
    };
    // Taken before the second window exists, so font items added by opening a window would change
    // the total.
    const int items = menu->Count();
    for (const char* family : {"Alpha", "Beta", "Gamma"}) EXPECT_EQ(count(family), 1) << family;
    auto* further = fw::NewWindow<MainWindow>();
    further->Show();
    EXPECT_EQ(menu->Count(), items);
    for (const char* family : {"Alpha", "Beta", "Gamma"}) EXPECT_EQ(count(family), 1) << family;
}

TEST_F(Startup, TheFontSetHoldsOneMemberPerInstalledFontInTheirOrder) {
    // One name stands at both index 0 and index 2, and the list is not sorted. Merging equal names
    // or sorting them would therefore break the match between FontName(i) and fonts[i].
    const std::vector<std::string> fonts = {"Noto Serif CJK JP", "DejaVu Sans", "Noto Serif CJK JP", "A"};
    fw::services().fonts = fonts;
    start();
    for (size_t i = 0; i < fonts.size(); ++i) {
        auto item = Items::FontName(int(i));
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->Text(), fonts[i]);
        EXPECT_EQ(item->Parent(), Items::FontName(0)->Parent());
    }
    // Four fonts fill the indexes 0 to 3, so index 4 has to give an empty item.
    EXPECT_FALSE(Items::FontName(int(fonts.size())));
}

TEST_F(Startup, WithOneFontOnlyTheDesignersItemChanges) {
    fw::services().fonts = {"Only"};
    start();
    EXPECT_EQ(Items::FontName(0)->Text(), "Only");
    EXPECT_FALSE(Items::FontName(1));
}

TEST_F(Startup, StoredRecentFilesFillTheSubmenuNewestFirst) {
    config.write("Velmarine/Velmarine.json",
                 "{\"RecentOpenFile\":[\"/a/new.rtf\",\"/a/old.rtf\"],\"RecentOpenTitle\":[\"new\",\"old\"]}");
    start();
    auto recent = Items::FileOpenRecent();
    // Two files, the separator and the clear item make four. The caption shows the stored title,
    // while the tag carries the full path.
    ASSERT_EQ(recent->Count(), 4);
    EXPECT_EQ(recent->Item(0)->Text(), "new");
    EXPECT_EQ(recent->Item(0)->Tag(), "/a/new.rtf");
    EXPECT_EQ(recent->Item(1)->Text(), "old");
    EXPECT_TRUE(recent->Item(2)->IsSeparator());
}

TEST_F(Startup, QuittingWritesTheSettingsOnce) {
    App& app = start();
    GlobalModule::zoomValue = 1.5;
    app.Quit();
    EXPECT_TRUE(app.HasClosed());
    ASSERT_TRUE(config.exists("Velmarine/Velmarine.json"));
    EXPECT_NE(config.read("Velmarine/Velmarine.json").find("\"zoomValue\":1.5"), std::string::npos);
    // With the file removed, a second write would show: the next Quit must not save again once the
    // application has closed.
    std::remove(config.file("Velmarine/Velmarine.json").c_str());
    app.Quit();
    EXPECT_FALSE(config.exists("Velmarine/Velmarine.json"));
}

TEST_F(Startup, ClosingTheDocumentWindowQuitsTheApplication) {
    App& app = start();
    // Quit is not called here, so closing this window must itself lead to the shut-down, including
    // the write of the settings.
    app.FrontWindowOfType(0)->Close();
    EXPECT_TRUE(app.HasClosed());
    EXPECT_TRUE(config.exists("Velmarine/Velmarine.json"));
}

} // namespace
