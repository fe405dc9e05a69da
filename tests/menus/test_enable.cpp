// The enable pass: items with automatic enabling off start every pass disabled; three of
// them follow the document window; the application's handler checks the chosen voice and
// enables the recent-files clear item while the submenu holds a recent file.
#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "menus/MenuHandlers.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using menutest::MenuTest;

class EnablePass : public MenuTest {
protected:
    std::vector<std::string> enabledAmongManual() {
        std::vector<std::string> on;
        bar->ForEach([&](fw::MenuItem& m) {
            if (&m != bar.get() && !m.AutoEnable() && m.Enabled())
                on.push_back(m.Name() + (m.Index() == fw::MenuItem::kNoIndex ? "" : "(" + std::to_string(m.Index()) + ")"));
        });
        return on;
    }
    int checkedVoice() {
        int found = -1, count = 0;
        for (int i = 0; i < 18; ++i)
            if (Items::Voice(i)->Checked()) { found = i; ++count; }
        EXPECT_LE(count, 1);
        return found;
    }
};

TEST_F(EnablePass, AutomaticEnablingOffStartsDisabledAndL16ItemsFollowTheDocumentWindow) {
    bar->ForEach([](fw::MenuItem& m) { m.SetEnabled(!m.AutoEnable()); });   // the opposite of the rule
    app->RunEnablePass(nullptr);
    EXPECT_TRUE(enabledAmongManual().empty());
    int disabledAuto = 0;
    bar->ForEach([&](fw::MenuItem& m) { disabledAuto += &m != bar.get() && m.AutoEnable() && !m.Enabled() && m.Name() != "EditFind"; });
    EXPECT_EQ(disabledAuto, 0);

    OpenWindow();
    app->RunEnablePass(nullptr);
    EXPECT_EQ(enabledAmongManual(), (std::vector<std::string>{"FileSaveAs", "FileText", "DisplayZoom(1)"}));

    // A window that is not a document window does not count.
    app->FrontWindowOfType(0)->Hide();
    app->RunEnablePass(nullptr);
    EXPECT_TRUE(enabledAmongManual().empty());
}

TEST_F(EnablePass, OpenRecentClearFollowsTheRecentSubmenu) {
    auto recent = Items::FileOpenRecent();
    app->RunEnablePass(nullptr);
    EXPECT_FALSE(Items::OpenRecentClear()->Enabled());
    recent->Insert(0, std::make_shared<fw::MenuItem>("report"));
    app->RunEnablePass(nullptr);
    EXPECT_TRUE(Items::OpenRecentClear()->Enabled());
    recent->Remove(0);
    app->RunEnablePass(nullptr);
    EXPECT_FALSE(Items::OpenRecentClear()->Enabled());
}

TEST_F(EnablePass, TheChosenVoiceIsCheckedWithoutRegardToCase) {
    struct Case { const char* stored; int checked; };
    const Case cases[] = {{"kyoko", 1}, {"TOMAS", 8}, {"Tom", 3}, {"tomas", 8}, {"Ting-Ting", 6},
                          {"Maged", 17}, {"Nobody", -1}, {"", -1}, {"Kyok", -1}};
    for (const auto& c : cases) {
        GlobalModule::selectVoice = c.stored;
        app->RunEnablePass(nullptr);
        EXPECT_EQ(checkedVoice(), c.checked) << c.stored;
        EXPECT_EQ(GlobalModule::selectVoice, c.stored);   // the name is kept as stored
    }
}

TEST_F(EnablePass, ChoosingAVoiceMovesTheCheckAndStays) {
    _ApplicationAddMenuHandlers();
    EXPECT_TRUE(app->DispatchMenuItem(*Items::Voice(8), nullptr));
    EXPECT_EQ(GlobalModule::selectVoice, "Tomas");
    EXPECT_EQ(checkedVoice(), 8);
    app->RunEnablePass(nullptr);
    EXPECT_EQ(checkedVoice(), 8);
    // Outside the table: the default voice, no member checked until the next pass.
    EXPECT_TRUE(app->App::_Voice_Action(99));
    EXPECT_EQ(GlobalModule::selectVoice, "Kyoko");
    EXPECT_EQ(checkedVoice(), -1);
    app->RunEnablePass(nullptr);
    EXPECT_EQ(checkedVoice(), 1);
}

} // namespace
