// Search matching: widths, case and kana forms fold together; matches map back onto
// the page's own characters and never end inside a voiced kana.
#include <gtest/gtest.h>

#include "platform/tools/quorvane/SearchText.h"

namespace {

using quorvane::SearchText;
using quorvane::TextMatch;

struct FindCase {
    const char* text;
    const char* query;
    std::vector<TextMatch> expected;
};

class FindAllTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAllTest, MatchesMapBackOntoTheText) {
    const auto& c = GetParam();
    const QString word = SearchText::Fold(QString::fromUtf8(c.query));
    const auto found = SearchText::FindAll(QString::fromUtf8(c.text), word);
    EXPECT_EQ(std::vector<TextMatch>(found.begin(), found.end()), c.expected) << c.text << " / " << c.query;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindAllTest,
    ::testing::Values(
        FindCase{"Velmarine のヘルプ", "velmarine", {{0, 9}}},
        FindCase{"ＲＴＦで保存", "rtf", {{0, 3}}},                   // full-width letters
        FindCase{"RTF で保存", "ＲＴＦ", {{0, 3}}},                   // a full-width query
        FindCase{"ﾌｧｲﾙを開く", "ファイル", {{0, 4}}},                // half-width katakana
        FindCase{"ﾊﾞｽ", "バ", {{0, 2}}},                              // voiced mark as its own character
        FindCase{"バス", "ハ", {}},                                    // not the base of a voiced kana
        FindCase{"ﾊﾞｽ", "ハ", {}},
        FindCase{"ハバハ", "ハ", {{0, 1}, {2, 1}}},
        FindCase{"😀保存と保存", "保存", {{2, 2}, {5, 2}}},            // units after a surrogate pair
        FindCase{"aaaa", "aa", {{0, 2}, {2, 2}}},                      // no overlapping matches
        FindCase{"保存", "", {}},
        FindCase{"", "保存", {}}));

TEST(SearchWords, SplitOnAnySpaceAndFold) {
    EXPECT_EQ(SearchText::Words(QString::fromUtf8("保存　ＰＤＦ  Ctrl")),
              (QStringList{QString::fromUtf8("保存"), "pdf", "ctrl"}));
    EXPECT_TRUE(SearchText::Words(QString::fromUtf8(" 　 ")).isEmpty());
}

TEST(SearchWords, PageMustHoldEveryWord) {
    const QString page = SearchText::Fold(QString::fromUtf8("書類を PDF で保存します"));
    EXPECT_TRUE(SearchText::HoldsAll(page, SearchText::Words(QString::fromUtf8("保存 ｐｄｆ"))));
    EXPECT_FALSE(SearchText::HoldsAll(page, SearchText::Words(QString::fromUtf8("保存 html"))));
}

} // namespace
