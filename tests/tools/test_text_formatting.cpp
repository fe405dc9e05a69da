// The size, style, colour and font commands' work on a styled text area and the
// check marks they move in the shared menu bar.
#include <optional>

#include "platform/framework/SelectColor.h"
#include "platform/framework/TextArea.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/TextFormatting.h"

namespace toolstest {
namespace {

using TextFormatting::ApplySize;
using TextFormatting::MoveMark;

// Works on a text area and menu bar without a document window: each test calls the TextFormatting
// functions directly, first the one that changes the text and then, where marks matter, MoveMark.
// The selection is "beta" in a 9-point text, so "alpha" in front of it serves as the untouched
// part. Derived parameterised classes run the same two steps over tables of sizes and colours.
class FormattingTest : public AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        area->SetTextSize(9);
        area->SetText("alpha beta gamma");
        area->SetSelection(6, 4);   // "beta"
    }
    // The size command as the window runs it: the text, then the marks of 0..11.
    void size(int index) {
        ApplySize(*area, index);
        // Only items 0 to 11 are fixed sizes that can hold a mark. An index outside that range,
        // such as 12 or -1, clears the old mark and sets none.
        MoveMark(*bar, "TextSize", 11, index, 11);
    }
};

struct SizeCase {
    std::vector<int> choices;
    double size;                 // of the selection afterwards
    std::vector<int> marks;      // TextSize members 0..14 marked afterwards
};

class SizeSequenceTest : public FormattingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeSequenceTest, GivesTheSelectionItsSizeAndMarksOnlyTheLastFixedSize) {
    // The choices build on each other. {4, 12} goes to 18 and then 20 points, and the mark set by
    // item 4 is gone again; {12, 0} steps to 11 and comes back to 9 with item 0 marked.
    for (int i : GetParam().choices) size(i);
    EXPECT_FLOAT_EQ(area->SelTextSize(), GetParam().size);
    EXPECT_EQ(marked("TextSize", 14), GetParam().marks);
    // The text around the selection keeps its size.
    area->SetSelection(0, 5);
    EXPECT_FLOAT_EQ(area->SelTextSize(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeSequenceTest,
    ::testing::Values(SizeCase{{0}, 9, {0}}, SizeCase{{1}, 10, {1}}, SizeCase{{5}, 24, {5}},
                      SizeCase{{11}, 192, {11}}, SizeCase{{12}, 11, {}}, SizeCase{{12, 12, 12, 12, 12}, 19, {}},
                      SizeCase{{4, 12}, 20, {}}, SizeCase{{12, 0}, 9, {0}}, SizeCase{{4, 13}, 16, {}},
                      SizeCase{{3, 7}, 48, {7}},
                      // An index the set lacks changes nothing but clears the marks.
                      SizeCase{{6, 15}, 36, {}}, SizeCase{{2, -1}, 12, {}}));

TEST_F(FormattingTest, SmallerStopsAtOnePointAndBiggerHasNoBound) {
    struct Case { double from; int index; double to; };
    // Smaller takes off 2 points but never goes below 1, so 3, 2, 1.5 and 1 all end at 1. Bigger
    // adds 2 however large the size already is, as 4000 to 4002 shows.
    const Case cases[] = {{3, 13, 1}, {2, 13, 1}, {1, 13, 1}, {1.5, 13, 1}, {1637, 12, 1639}, {1638, 12, 1640},
                          {4000, 12, 4002}};
    for (const Case& c : cases) {
        area->SetSelTextSize(c.from);
        ApplySize(*area, c.index);
        EXPECT_FLOAT_EQ(area->SelTextSize(), c.to) << c.from << " index " << c.index;
    }
}

TEST_F(FormattingTest, BiggerOnMixedSizesStartsFromTheSizeReportedForTheSelection) {
    area->SetSelection(0, 5);
    area->SetSelTextSize(30);
    area->SetSelection(0, 10);   // 30-point "alpha", 9-point " beta"
    // Read before the command, because afterwards the mixture is gone: the whole selection gets
    // one size, the reported one plus 2. If 30 is reported, all ten characters end at 32.
    const double reported = area->SelTextSize();
    ApplySize(*area, 12);
    // Positions 0 and 4 were 30 points and 5 and 9 were 9 points, so both former parts are sampled
    // at their ends.
    for (int at : {0, 4, 5, 9}) {
        area->SetSelection(at, 1);
        EXPECT_FLOAT_EQ(area->SelTextSize(), reported + 2) << at;
    }
}

TEST_F(FormattingTest, StyleItemsChangeTheSelectionOrOnlyTakeTheMark) {
    struct Case { int index; bool bold, italic, underline; };
    // Applied one after another on "beta".
    const Case cases[] = {{1, true, false, false}, {2, true, true, false}, {3, true, true, true},
                          {4, true, true, true},   {5, true, true, true},  {6, true, true, true},
                          {7, true, true, true},   {1, false, true, true}, {0, false, false, false},
                          {3, false, false, true}, {3, false, false, false}};
    for (const Case& c : cases) {
        TextFormatting::ApplyStyle(*area, c.index);
        MoveMark(*bar, "TextStyle", 7, c.index, 7);
        EXPECT_EQ(area->SelBold(), c.bold) << c.index;
        EXPECT_EQ(area->SelItalic(), c.italic) << c.index;
        EXPECT_EQ(area->SelUnderline(), c.underline) << c.index;
        // The mark shows the item chosen last and not the style in force: the final row switches
        // underline off and item 3 is still marked.
        EXPECT_EQ(marked("TextStyle", 7), std::vector<int>{c.index});
    }
    EXPECT_EQ(area->Text(), "alpha beta gamma");
    area->SetSelection(0, 5);
    EXPECT_FALSE(area->SelBold() || area->SelItalic() || area->SelUnderline());
}

struct ColourCase {
    int index;
    std::optional<uint32_t> picked;   // the stubbed picker's answer; nullopt cancels
    // Without a value the selection must keep the colour it had before the command; the same holds
    // for the background below.
    std::optional<uint32_t> text;     // the selection's colour afterwards
    std::optional<uint32_t> background;
    std::vector<int> marks;
    std::string prompt = "";          // "" when no picker is shown
    // Compared only when a prompt is given, since otherwise no picker may open.
    uint32_t start = 0;               // the colour the picker starts from
};

class ColourTest : public FormattingTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, ColourItemsAndPickers) {
    const ColourCase& c = GetParam();
    std::vector<std::pair<std::string, fw::Color>> asked;
    fw::services().selectColor = [&](fw::Color initial, const std::string& prompt) -> std::optional<fw::Color> {
        asked.emplace_back(prompt, initial);
        if (!c.picked) return std::nullopt;
        return fw::Color::FromHex(*c.picked);
    };
    const fw::Color green = fw::Color::FromHex(0x123456);
    area->SetSelTextColor(green);
    // Almost white but not quite, so a picker that started from the current background could be
    // told from one that starts at 0xFFFFFF. In the same way the selection's 0x123456 differs from
    // the black that the text picker starts with.
    area->SetBackgroundColor(fw::Color::FromHex(0xFFFEFE));
    // A mark from an earlier choice that the command must move.
    MoveMark(*bar, "TextColor", 12, 2, 12);

    TextFormatting::ApplyTextColor(*area, c.index);
    // Items 13 and 14 lie above the last markable item, 12, so they only clear the mark on item 2,
    // even when the picker is cancelled.
    MoveMark(*bar, "TextColor", 12, c.index, 12);

    EXPECT_EQ(area->SelTextColor(), c.text ? fw::Color::FromHex(*c.text) : green);
    EXPECT_EQ(area->BackgroundColor(), fw::Color::FromHex(c.background.value_or(0xFFFEFE)));
    EXPECT_EQ(marked("TextColor", 14), c.marks);
    if (c.prompt.empty()) {
        EXPECT_TRUE(asked.empty());
    } else {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, c.prompt);
        EXPECT_EQ(asked[0].second, fw::Color::FromHex(c.start));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourTest,
    ::testing::Values(ColourCase{0, {}, 0x000000, {}, {0}}, ColourCase{1, {}, 0xFF0000, {}, {1}},
                      ColourCase{7, {}, 0x0080FF, {}, {7}}, ColourCase{9, {}, 0x996633, {}, {9}},
                      ColourCase{10, {}, 0xFF7F00, {}, {10}}, ColourCase{11, {}, 0x333333, {}, {11}},
                      ColourCase{12, {}, 0x666666, {}, {12}},
                      ColourCase{13, 0xABCDEF, 0xABCDEF, {}, {}, "テキストカラー選択", 0x000000},
                      ColourCase{13, std::nullopt, {}, {}, {}, "テキストカラー選択", 0x000000},
                      // The background picker starts at white whatever the background is.
                      ColourCase{14, 0xCCFFCC, {}, 0xCCFFCC, {}, "バックカラー選択", 0xFFFFFF},
                      ColourCase{14, std::nullopt, {}, {}, {}, "バックカラー選択", 0xFFFFFF}));

TEST_F(FormattingTest, TheFontGoesToTheSelectionOrWithNoneToTheWholeText) {
    TextFormatting::ApplyFont(*area, "Beta Sans");
    EXPECT_EQ(area->SelTextFont(), "Beta Sans");
    area->SetSelection(0, 5);
    EXPECT_NE(area->SelTextFont(), "Beta Sans");

    // A selected space is still a selection: only that character changes, and the letter before it
    // keeps its font.
    area->SetSelection(5, 1);   // only the space
    TextFormatting::ApplyFont(*area, "Gamma Mono");
    area->SetSelection(5, 1);
    EXPECT_EQ(area->SelTextFont(), "Gamma Mono");
    area->SetSelection(4, 1);
    EXPECT_NE(area->SelTextFont(), "Gamma Mono");

    area->SetSelection(3, 0);
    TextFormatting::ApplyFont(*area, "Alpha Serif");
    // The text has 16 characters, so 15 is the last. Positions 5 and 7 held Gamma Mono and Beta
    // Sans until now, which shows that earlier fonts are replaced too.
    for (int at : {0, 5, 7, 15}) {
        area->SetSelection(at, 1);
        EXPECT_EQ(area->SelTextFont(), "Alpha Serif") << at;
    }
}

TEST_F(FormattingTest, MarksOfAMissingMemberRaiseTheNilObjectException) {
    // A set name the menu bar lacks must raise an exception instead of being passed over silently.
    EXPECT_THROW(MoveMark(*bar, "NoSuchSet", 3, 0, 3), std::exception);
}

} // namespace
} // namespace toolstest
