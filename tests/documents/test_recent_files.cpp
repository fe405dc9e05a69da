// The recent-files list and its submenu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "documents/DocumentStrings.h"
#include "documents/RecentFiles.h"
#include "platform/framework/Application.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;
using GlobalModule::RecentOpenFile;
using GlobalModule::RecentOpenTitle;

// The captions and tags of the submenu's recent entries, which must match the two lists.
void ExpectSubmenuMatchesLists() {
    // A failed ASSERT in a helper ends only the helper, not the test that called it. The test then
    // goes on with its own checks, so one mismatch can bring several reports.
    auto menu = Items::FileOpenRecent();
    ASSERT_TRUE(menu);
    // The loop below indexes both lists with the same i, so their sizes must be equal before it
    // starts.
    ASSERT_EQ(RecentOpenFile.size(), RecentOpenTitle.size());
    // Two fixed items follow the entries: 20 entries need 22 items, and an empty list still needs
    // 2. This also makes the Count() - 2 below a valid index.
    ASSERT_EQ(size_t(menu->Count()), RecentOpenFile.size() + 2);
    for (size_t i = 0; i < RecentOpenFile.size(); ++i) {
        auto item = menu->Item(int(i));
        EXPECT_NE(dynamic_cast<RecentMenuItem*>(item.get()), nullptr) << i;
        EXPECT_EQ(item->Text(), RecentOpenTitle[i]) << i;
        EXPECT_EQ(item->Tag(), RecentOpenFile[i]) << i;
    }
    EXPECT_EQ(menu->Item(menu->Count() - 2)->Name(), "Separator0");
    EXPECT_EQ(menu->Item(menu->Count() - 1)->Name(), "OpenRecentClear");
}

// The enable pass has to run before the read, so that the answer reflects the list as it stands at
// this call and not at an earlier pass.
bool ClearEnabledAfterEnablePass(MainWindow& w) {
    fw::Application::Instance()->RunEnablePass(&w);
    return Items::OpenRecentClear()->Enabled();
}

TEST_F(DocumentTest, RecentFilesKeepTwentyNewestFirstAndOneEntryPerTitle) {
    EXPECT_FALSE(ClearEnabledAfterEnablePass(Window()));
    GlobalModule::FileOpenRecentAdd("/a/first.rtf", "first");
    ExpectSubmenuMatchesLists();
    EXPECT_TRUE(ClearEnabledAfterEnablePass(Window()));

    // i runs from 1 to 19, so with "first" the list reaches exactly 20 and nothing is dropped yet.
    // Each add goes to the front, which leaves "first" at the back.
    for (int i = 1; i < 20; ++i) GlobalModule::FileOpenRecentAdd("/a/f" + std::to_string(i) + ".rtf", "f" + std::to_string(i));
    ASSERT_EQ(RecentOpenFile.size(), 20u);
    EXPECT_EQ(RecentOpenTitle.back(), "first");

    // The 21st title drops the oldest entry, and only that one.
    GlobalModule::FileOpenRecentAdd("/a/new.rtf", "new");
    // The order is now new, f19, f18 and so on down to f1. "first" was at the back, so it is the
    // one that went.
    ASSERT_EQ(RecentOpenFile.size(), 20u);
    EXPECT_EQ(RecentOpenTitle.front(), "new");
    EXPECT_EQ(RecentOpenTitle.back(), "f1");
    ExpectSubmenuMatchesLists();

    // A title listed in another case moves to the top with the new path; the count stays.
    ASSERT_EQ(RecentOpenTitle[5], "f15");
    // Index 5 held f15 because new is at 0 and f19 to f16 fill 1 to 4. The add must take that
    // entry out and put F15 in front.
    GlobalModule::FileOpenRecentAdd("/elsewhere/F15.txt", "F15");
    ASSERT_EQ(RecentOpenFile.size(), 20u);
    EXPECT_EQ(RecentOpenTitle.front(), "F15");
    EXPECT_EQ(RecentOpenFile.front(), "/elsewhere/F15.txt");
    // std::count compares exactly, so this looks for the old spelling only. A zero means the
    // listed entry was replaced and not kept beside the new one.
    EXPECT_EQ(std::count(RecentOpenTitle.begin(), RecentOpenTitle.end(), "f15"), 0);
    // Taking out the listed title makes room for the new one: 20 - 1 + 1 = 20. Cutting to the
    // limit before removing the duplicate would have cost f1 its place.
    EXPECT_EQ(RecentOpenTitle.back(), "f1");   // nothing else went
    ExpectSubmenuMatchesLists();

    // Two files whose names start with "." share the empty title.
    GlobalModule::FileOpenRecentAdd("/a/.hidden", "");
    GlobalModule::FileOpenRecentAdd("/b/.other", "");
    // The second add replaces the first just as any repeated title does, so one entry is left and
    // it carries the later path.
    EXPECT_EQ(std::count(RecentOpenTitle.begin(), RecentOpenTitle.end(), ""), 1);
    EXPECT_EQ(RecentOpenFile.front(), "/b/.other");
    ExpectSubmenuMatchesLists();
}

TEST_F(DocumentTest, ClearEmptiesListAndSubmenuAndTheNextAddStartsAgain) {
    for (const char* t : {"a", "b", "c"}) GlobalModule::FileOpenRecentAdd(std::string("/x/") + t, t);
    ASSERT_TRUE(App::Current()->_OpenRecentClear_Action());
    EXPECT_TRUE(RecentOpenFile.empty());
    EXPECT_TRUE(RecentOpenTitle.empty());
    // With both lists empty the loop in the helper does not run, and the submenu must be down to
    // its two fixed items.
    ExpectSubmenuMatchesLists();
    EXPECT_FALSE(ClearEnabledAfterEnablePass(Window()));

    GlobalModule::FileOpenRecentAdd("/x/d", "d");
    ExpectSubmenuMatchesLists();
    EXPECT_TRUE(ClearEnabledAfterEnablePass(Window()));

    // Cleared and restarted: an empty list, not one empty entry.
    ASSERT_TRUE(App::Current()->_OpenRecentClear_Action());
    Restart();
    // The helper alone would accept a single blank entry, provided lists and submenu agreed on it.
    // Only this check tells an empty list from that.
    EXPECT_TRUE(RecentOpenFile.empty());
    ExpectSubmenuMatchesLists();
}

TEST_F(DocumentTest, TheListSurvivesARestartInItsOrder) {
    // The comma in the title and path would split the entry in two if the lists were stored as
    // plain comma-separated text.
    GlobalModule::FileOpenRecentAdd("/x/one, with comma.rtf", "one, with comma");
    GlobalModule::FileOpenRecentAdd("/x/two.rtf", "two");
    Restart();
    // The later add comes first, and a restart must neither reverse nor sort the order.
    EXPECT_EQ(RecentOpenTitle, (std::vector<std::string>{"two", "one, with comma"}));
    EXPECT_EQ(RecentOpenFile, (std::vector<std::string>{"/x/two.rtf", "/x/one, with comma.rtf"}));
    ExpectSubmenuMatchesLists();
}

// Starts the program on settings with three paths but only two titles, so the last path has no
// title to go with it.
class RecentFromUnequalLists : public DocumentTest {
    void BeforeStart() override {
        // An ofstream does not create missing folders. Without this step the write would fail
        // silently and the test would start with no stored lists.
        std::filesystem::create_directories(config.path() + "/Velmarine");
        std::ofstream(SettingsPath()) << R"({"RecentOpenFile":["/p/a.rtf","/p/b.rtf","/p/c.rtf"],)"
                                      << R"("RecentOpenTitle":["a","b"]})";
    }
};

// Three paths and two titles must give two entries. The helper also requires both lists to have
// the same size, so the surplus path may not stay behind in RecentOpenFile.
TEST_F(RecentFromUnequalLists, TheBuildPairsWhatBothListsHoldAndAddsKeepThemInStep) {
    ExpectSubmenuMatchesLists();
    EXPECT_EQ(RecentOpenTitle, (std::vector<std::string>{"a", "b"}));
    GlobalModule::FileOpenRecentAdd("/q/B.rtf", "B");
    // "B" matches the stored "b" without regard to case, so it replaces that entry and moves to
    // the front, and "a" slides to second place.
    EXPECT_EQ(RecentOpenTitle, (std::vector<std::string>{"B", "a"}));
    ExpectSubmenuMatchesLists();
}

// Stores 25 matching pairs, five more than the list keeps once an entry is added.
class RecentFromALongList : public DocumentTest {
    void BeforeStart() override {
        std::filesystem::create_directories(config.path() + "/Velmarine");
        std::string files, titles;
        for (int i = 0; i < 25; ++i) {
            // The comma goes before each element except the first, which keeps the JSON arrays
            // free of a trailing comma.
            files += std::string(i ? "," : "") + "\"/p/t" + std::to_string(i) + ".rtf\"";
            titles += std::string(i ? "," : "") + "\"t" + std::to_string(i) + "\"";
        }
        std::ofstream(SettingsPath()) << "{\"RecentOpenFile\":[" << files << "],\"RecentOpenTitle\":[" << titles << "]}";
    }
};

TEST_F(RecentFromALongList, TheFirstAddCutsListAndSubmenuAlike) {
    ExpectSubmenuMatchesLists();
    GlobalModule::FileOpenRecentAdd("/q/new.rtf", "new");
    // Only the upper limit is required here. What matters is that the lists and the submenu are
    // cut to the same length.
    ASSERT_LE(RecentOpenFile.size(), 20u);
    EXPECT_EQ(RecentOpenTitle.front(), "new");
    ExpectSubmenuMatchesLists();
    // t3 was fourth in the stored list and stands at index 4 after the add above, so a cut at the
    // far end leaves it listed.
    GlobalModule::FileOpenRecentAdd("/q/t3.rtf", "T3");   // a listed title moves up
    EXPECT_EQ(RecentOpenTitle.front(), "T3");
    ExpectSubmenuMatchesLists();
}

TEST_F(DocumentTest, ChoosingARecentEntryOpensItInAFurtherWindow) {
    const std::string path = outside.file("Letter.final.rtf");
    outside.write("Letter.final.rtf", doctest::RtfOf("日本😀\nsecond line"));
    GlobalModule::FileOpenRecentAdd(path, "Letter");
    // This file is not written anywhere. Being added last, it takes item 0 and pushes "Letter" to
    // item 1.
    GlobalModule::FileOpenRecentAdd(outside.file("gone.rtf"), "gone");

    auto* app = fw::Application::Instance();
    const int before = app->WindowCount();
    auto letter = Items::FileOpenRecent()->Item(1);
    ASSERT_EQ(letter->Text(), "Letter");
    bool handled = false;
    app->DispatchMenuItem(*letter, &Window(), &handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(app->WindowCount(), before + 1);

    // The window just opened is expected at index 0, and the check against Window() makes sure it
    // is not the one the test began with.
    auto* opened = dynamic_cast<MainWindow*>(app->WindowAt(0));
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, &Window());
    EXPECT_TRUE(opened->Visible());
    EXPECT_EQ(doctest::TextOf(*opened), "日本😀\nsecond line");
    // The title stays as it is in a fresh window and does not become "Letter".
    EXPECT_EQ(opened->Title(), "Velmarine");
    EXPECT_FALSE(opened->textChangFlag);
    // 日本😀 counts as 3, the line break as 1 and "second line" as 11, which makes 15. Counting
    // UTF-16 units would give 16, because the emoji takes two.
    EXPECT_EQ(opened->BarText(3)->Text(), "15");
    EXPECT_EQ(opened->BarText(5)->Text(), "2");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(doctest::TextOf(Window()), "");   // the first window is not touched

    // A file that has gone: the message, an empty new window, and the entry stays.
    auto gone = Items::FileOpenRecent()->Item(0);
    app->DispatchMenuItem(*gone, &Window(), &handled);
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kRecentMissing}));
    // The window opened for the missing file counts too: one for "Letter" and one for this, so
    // before + 2.
    EXPECT_EQ(app->WindowCount(), before + 2);
    EXPECT_EQ(RecentOpenTitle.front(), "gone");
    // Every window the program made is shown.
    for (int i = 0; i < app->WindowCount(); ++i) EXPECT_TRUE(app->WindowAt(i)->Visible()) << i;
}

TEST_F(DocumentTest, TitlesThatDifferOnlyInCaseAreOneEntryInEveryScript) {
    struct Case { const char* listed; const char* added; bool same; };
    const Case cases[] = {
        {"Été", "été", true},
        {"Ｍｅｍｏ", "ｍｅｍｏ", true},             // full-width Latin
        {"Straße", "STRASSE", true},              // folds to more than one letter
        {"ΣΟΦΊΑ", "σοφία", true},
        {"Привет", "ПРИВЕТ", true},
        {"メモ", "ﾒﾓ", false},                     // half-width kana is another text, not another case
        {"résumé", "resume", false},
        {"日記", "日記2", false},
    };
    // The two paths differ in every case, so the title alone decides whether the entries merge.
    // Each round needs the empty list that the clear at its end leaves, otherwise the sizes would
    // add up.
    for (const Case& c : cases) {
        GlobalModule::FileOpenRecentAdd("/a/listed", c.listed);
        GlobalModule::FileOpenRecentAdd("/a/added", c.added);
        EXPECT_EQ(RecentOpenTitle.size(), c.same ? 1u : 2u) << c.listed << " / " << c.added;
        // The added spelling and path win in both outcomes, whether they replaced an entry or were
        // put in front of it.
        EXPECT_EQ(RecentOpenTitle.front(), c.added);
        EXPECT_EQ(RecentOpenFile.front(), "/a/added");
        ExpectSubmenuMatchesLists();
        App::Current()->_OpenRecentClear_Action();
        ASSERT_TRUE(RecentOpenTitle.empty());
    }
}

} // namespace
