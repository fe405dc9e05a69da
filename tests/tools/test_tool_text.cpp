// Equality without regard to case and cuts in characters, as the commands' decisions use them.
#include <gtest/gtest.h>

#include "tools/ToolText.h"

namespace {

TEST(ToolText, SameTextDisregardsLetterCaseInEveryScriptWithCases) {
    struct Case { const char* a; const char* b; bool same; };
    const Case cases[] = {{"", "", true},           {"abc", "ABC", true},        {"ToolItem4", "toolitem4", true},
                          {"Ärger", "äRGER", true}, {"ＡＢＣ", "ａｂｃ", true}, {"Σοφία", "ΣΟΦΊΑ", true},
                          {"白", "白", true},       {"白", "黒", false},         {"abc", "abcd", false},
                          {"abc", "ab", false},     {"a\nb", "A\nB", true},      {"😀", "😁", false}};
    for (const Case& c : cases) EXPECT_EQ(ToolText::SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(ToolText, LengthsAndCutsCountCharacters) {
    EXPECT_EQ(ToolText::CharacterCount("abc"), 3);
    EXPECT_EQ(ToolText::CharacterCount("日本語"), 3);
    EXPECT_EQ(ToolText::CharacterCount("a😀b"), 3);
    EXPECT_EQ(ToolText::CharacterCount(std::string("a\xff" "b")), 3);   // a stray byte counts once
    EXPECT_EQ(ToolText::LeftCharacters("a😀b", 2), "a😀");
    EXPECT_EQ(ToolText::LeftCharacters("日本語", 5), "日本語");
    EXPECT_EQ(ToolText::LeftCharacters("日本語", 0), "");
    // A sequence cut short at the end of the text is one stray byte per byte.
    EXPECT_EQ(ToolText::CharacterCount(std::string("\xe6\x97")), 2);
}

} // namespace
