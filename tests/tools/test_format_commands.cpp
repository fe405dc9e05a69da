// The Format menu's size, font, style and colour commands chosen in a document window.
#include <QTimer>

#include "menus/FontName.h"
#include "app/MenuAccessors.h"
#include "dialogs/SizeWindow.h"
#include "platform/framework/SelectColor.h"
#include "platform/framework/TextArea.h"
#include "tests/tools/DocumentFixture.h"

namespace toolstest {
namespace {

// Picks Format menu items through the fixture's choose() and then reads back what changed: the
// selection's size, font, style and colour in the text area, and the check marks in the menu,
// which marked() returns as a list of item indexes. Each format test starts with "beta" selected
// in "alpha beta", so "alpha" shows whether text outside the selection was touched. Answers that
// would need a user come from a queued timer or a replaced selectColor service. The word count
// cases at the end use the same document window but no menu item.
class FormatCommandTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        area().SetText("alpha beta");
        area().SetSelection(6, 4);
    }
    double size() const { return area().SelTextSize(); }
};

TEST_F(FormatCommandTest, BiggerFiveTimesFromNineGivesNineteenAndNoSizeMark) {
    EXPECT_TRUE(choose("TextSize", 0));
    EXPECT_EQ(marked("TextSize", 14), std::vector<int>{0});
    // Item 12 adds 2 points a time: 9, 11, 13, 15, 17, 19. None of the steps may leave a mark, not
    // even on item 0, which was marked before.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(choose("TextSize", 12));
    EXPECT_FLOAT_EQ(size(), 19);
    EXPECT_TRUE(marked("TextSize", 14).empty());
    area().SetSelection(0, 5);
    EXPECT_FLOAT_EQ(size(), 14) << "the text area's own size";
}

TEST_F(FormatCommandTest, SmallerAtOnePointStaysAtOne) {
    area().SetSelTextSize(1);
    EXPECT_TRUE(choose("TextSize", 13));
    EXPECT_FLOAT_EQ(size(), 1);
    // 2 minus 2 would give 0, so the step is cut short at 1 point.
    area().SetSelTextSize(2);
    EXPECT_TRUE(choose("TextSize", 13));
    EXPECT_FLOAT_EQ(size(), 1);
}

TEST_F(FormatCommandTest, OtherSizeShowsTheSheetOnThisWindowAndLeavesNoMark) {
    EXPECT_TRUE(choose("TextSize", 4));
    bool shown = false;
    // Queued before the item is chosen, because the lambda has to run from the event loop while
    // the sheet is up; shown is read only after choose() has returned.
    QTimer::singleShot(0, [&] {
        SizeWindow* sheet = fw::Implicit<SizeWindow>();
        shown = sheet->Visible();
        sheet->TextSize()->SetText("18");   // a listed size: still no mark afterwards
        sheet->PB(1)->Push();
    });
    EXPECT_TRUE(choose("TextSize", 14));
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(size(), 18);
    EXPECT_TRUE(marked("TextSize", 14).empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FormatCommandTest, FontMarksFollowEachWindowsLastChoice) {
    Items::FontName(0)->SetText("Alpha Serif");
    FontName::Make()->SetText("Beta Sans");
    FontName::Make()->SetText("Gamma Mono");

    EXPECT_TRUE(choose("FontName", 1));
    EXPECT_EQ(area().SelTextFont(), "Beta Sans");
    EXPECT_EQ(marked("FontName", 2), std::vector<int>{1});
    // Choosing the marked font again must leave it marked, so the old mark has to be cleared
    // before the new one is set.
    EXPECT_TRUE(choose("FontName", 1));
    EXPECT_EQ(marked("FontName", 2), std::vector<int>{1});

    // A second window clears the mark of its own last choice (item 0 at first), not the first window's.
    MainWindow* second = open();
    EXPECT_TRUE(choose("FontName", 2, second));
    EXPECT_EQ(marked("FontName", 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(second->selectFontNo, 2);
    EXPECT_EQ(window->selectFontNo, 1);
    // With nothing selected the whole text takes the font.
    second->MainTextArea()->SetText("one two");
    second->MainTextArea()->SetSelection(3, 0);
    // The second window's last choice was item 2, so that mark goes and item 0 gets one. Item 1
    // stays marked for the first window, which gives {0, 1}.
    EXPECT_TRUE(choose("FontName", 0, second));
    second->MainTextArea()->SetSelection(0, 7);
    EXPECT_EQ(second->MainTextArea()->SelTextFont(), "Alpha Serif");
    EXPECT_EQ(marked("FontName", 2), (std::vector<int>{0, 1}));
}

TEST_F(FormatCommandTest, StyleAndColourItemsActOnTheSelectionOfTheirWindow) {
    EXPECT_TRUE(choose("TextStyle", 1));
    EXPECT_TRUE(area().SelBold());
    // Item 5 takes the mark but changes no style, so the bold from item 1 has to survive it.
    EXPECT_TRUE(choose("TextStyle", 5));
    EXPECT_TRUE(area().SelBold());
    EXPECT_EQ(marked("TextStyle", 7), std::vector<int>{5});

    EXPECT_TRUE(choose("TextColor", 8));
    EXPECT_EQ(area().SelTextColor(), fw::Color::FromHex(0x8000FF));
    EXPECT_EQ(marked("TextColor", 14), std::vector<int>{8});

    std::string prompt;
    fw::services().selectColor = [&](fw::Color, const std::string& p) -> std::optional<fw::Color> {
        prompt = p;
        return fw::Color::FromHex(0xF0E0D0);
    };
    // Item 14 colours the background through the picker: the text keeps its 0x8000FF, and the mark
    // on item 8 is cleared without a new one.
    EXPECT_TRUE(choose("TextColor", 14));
    EXPECT_EQ(prompt, "バックカラー選択");
    EXPECT_EQ(area().BackgroundColor(), fw::Color::FromHex(0xF0E0D0));
    EXPECT_EQ(area().SelTextColor(), fw::Color::FromHex(0x8000FF));
    EXPECT_TRUE(marked("TextColor", 14).empty());
}

TEST_F(FormatCommandTest, TheHandlersNoMenuItemReaches) {
    std::string prompt;
    fw::services().selectColor = [&](fw::Color initial, const std::string& p) -> std::optional<fw::Color> {
        prompt = p;
        EXPECT_EQ(initial, fw::Color::FromHex(0x000000));
        return fw::Color::FromHex(0x00AA00);
    };
    EXPECT_TRUE(window->_OpenColorPanel_Action());
    EXPECT_EQ(prompt, "Select a color");
    EXPECT_EQ(area().SelTextColor(), fw::Color::FromHex(0x00AA00));

    window->SetFontSize(30);
    area().SetSelection(0, 10);
    EXPECT_FLOAT_EQ(size(), 30);

    const bool smart = window->SmartFlag;
    EXPECT_TRUE(window->_EditSmert_Action());
    EXPECT_NE(window->SmartFlag, smart);
    EXPECT_TRUE(window->_OpenRecent_Action());
    EXPECT_TRUE(window->_FileDaving_Action());
    EXPECT_TRUE(window->_HelpAbout_Action());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct WordCase {
    const char* text;
    int64_t words;
};

// A word counts only once a character that is no letter or digit follows it: "one" gives 0 and
// "one " gives 1. In the mixed Japanese case only "abc" counts, so kanji are not taken as letters.
class WordCountTest : public DocumentTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordCountTest, CountsRunsOfLettersAndDigitsThatAnotherCharacterEnds) {
    area().SetText(GetParam().text);
    EXPECT_EQ(window->WordCount(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Texts, WordCountTest,
                         ::testing::Values(WordCase{"", 0}, WordCase{"one", 0}, WordCase{"one ", 1},
                                           WordCase{"one two three.", 3}, WordCase{"Hello, World!", 2},
                                           WordCase{"a1 b2\n", 2}, WordCase{"日本語 abc 漢字", 1},
                                           WordCase{"  -- ", 0}));

} // namespace
} // namespace toolstest
