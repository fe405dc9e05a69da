// The clipboard history: ticks of the clipboard timer feed GlobalModule::ClipBordTexts
// and rebuild the menu "コピー履歴".
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "platform/framework/TextArea.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/ClipBordHistory.h"
#include "tools/ClipBordMenuItem.h"

namespace toolstest {
namespace {

using Texts = std::vector<std::string>;

// Checks how ticks of the clipboard build the history list and its menu. A test puts content on
// the Qt clipboard, calls ClipBordHistory::Tick itself, then compares GlobalModule::ClipBordTexts,
// the last text taken (ClipBordText) and the menu's items. The list is global, and the tests count
// on finding it empty at their start. Captions have their own table, which needs no clipboard.
class HistoryTest : public ToolsTest {
protected:
    // The clipboard belongs to the application and outlives a test, so text left by one test would
    // be taken by the first tick of the next.
    void SetUp() override {
        ToolsTest::SetUp();
        QApplication::clipboard()->clear();
    }
    void copy(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }
    // One tick with the text on the clipboard.
    void tick(const std::string& text) {
        copy(text);
        ClipBordHistory::Tick();
    }
    fw::MenuItem& menu() const { return *Items::ClipbordMenu(); }
    Texts captions() const {
        Texts out;
        for (int i = 0; i < menu().Count(); ++i) out.push_back(menu().Item(i)->Text());
        return out;
    }
};

struct TickCase {
    const char* name;
    Texts copies;     // one tick each
    Texts history;    // GlobalModule::ClipBordTexts afterwards
};

class TickTest : public HistoryTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, KeepsTheDistinctTextsNewestFirst) {
    for (const auto& t : GetParam().copies) tick(t);
    EXPECT_EQ(GlobalModule::ClipBordTexts, GetParam().history);
    // Captions equal the entries here only because every text in the table has fewer than 14
    // characters; longer ones are shortened.
    EXPECT_EQ(captions(), GetParam().history);
}

// A text that differs from the newest entry only in case is ignored, so "abc", "ABC" leaves "abc".
// If it matches an older entry, that entry goes and the new spelling comes to the front: "abc",
// "x", "ABC" gives "ABC", "x". The last case shows the same folding for accented and full-width
// letters.
INSTANTIATE_TEST_SUITE_P(
    Ticks, TickTest,
    ::testing::Values(TickCase{"OneText", {"A"}, {"A"}}, TickCase{"TheSameTextTwice", {"A", "A"}, {"A"}},
                      TickCase{"AnOlderTextMovesToTheFront", {"A", "B", "A"}, {"A", "B"}},
                      TickCase{"OtherCaseIsTheSameText", {"abc", "ABC"}, {"abc"}},
                      TickCase{"OtherCaseOfAnOlderEntryReplacesIt", {"abc", "x", "ABC"}, {"ABC", "x"}},
                      TickCase{"CaseOutsideAscii", {"Ärger", "äRGER", "ＡＢ", "ａｂ"}, {"ＡＢ", "Ärger"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, TheEleventhTextPushesOutTheOldest) {
    for (int i = 1; i <= 11; ++i) tick("entry " + std::to_string(i));
    // Ten entries at most. The ASSERT also guards front() and back(), which must not be called on
    // an empty list.
    ASSERT_EQ(GlobalModule::ClipBordTexts.size(), 10u);
    EXPECT_EQ(GlobalModule::ClipBordTexts.front(), "entry 11");
    EXPECT_EQ(GlobalModule::ClipBordTexts.back(), "entry 2");
    ASSERT_EQ(menu().Count(), 10);
    for (int i = 0; i < 10; ++i) {
        auto entry = std::dynamic_pointer_cast<ClipBordMenuItem>(menu().Item(i));
        ASSERT_TRUE(entry) << i;
        EXPECT_EQ(entry->Shortcut(), "Cmd-" + std::to_string(i));
        // Newest first: item 0 holds entry 11 and item 9 holds entry 2, with the shortcuts Cmd-0
        // and Cmd-9.
        EXPECT_EQ(entry->Tag(), "entry " + std::to_string(11 - i));
        EXPECT_TRUE(entry->Icon()) << i;
    }
}

TEST_F(HistoryTest, ALongStoredListShrinksByOneEntryPerRebuild) {
    for (int i = 0; i < 13; ++i) GlobalModule::ClipBordTexts.push_back("stored " + std::to_string(i));
    GlobalModule::ClipBordTexts.push_back("STORED 0");   // a later copy of the newest goes at once
    // The list starts with 14 entries. The first tick drops "STORED 0" as a duplicate and one more
    // from the end, which leaves 12; the next two drop one each, and at 10 the shrinking stops.
    const size_t expected[] = {12, 11, 10, 10};
    for (size_t n : expected) {
        ClipBordHistory::Tick();   // nothing on the clipboard
        EXPECT_EQ(GlobalModule::ClipBordTexts.size(), n);
        EXPECT_EQ(size_t(menu().Count()), n);
        EXPECT_EQ(menu().Item(int(n) - 1)->Shortcut(), "Cmd-" + std::to_string(n - 1));
    }
    EXPECT_EQ(GlobalModule::ClipBordTexts.front(), "stored 0");
    EXPECT_EQ(GlobalModule::ClipBordTexts.back(), "stored 9");
}

TEST_F(HistoryTest, TheFirstTickOfARunTakesTheClipboardEvenWhenItIsTheNewestStoredEntry) {
    // Nothing has been taken yet in this run, so "kept" counts as a new copy although it already
    // heads the list. Taking it removes its later copies in any case: five entries become three.
    GlobalModule::ClipBordTexts = {"kept", "older", "KEPT", "middle", "kept"};
    tick("kept");
    EXPECT_EQ(GlobalModule::ClipBordText, "kept");
    EXPECT_EQ(GlobalModule::ClipBordTexts, (Texts{"kept", "older", "middle"}));
}

TEST_F(HistoryTest, AnEmptyHistoryLeavesTheMenuAlone) {
    auto placed = std::make_shared<fw::MenuItem>("placed");
    menu().Append(placed);
    ClipBordHistory::Tick();   // no text on the clipboard
    EXPECT_TRUE(GlobalModule::ClipBordTexts.empty());
    ASSERT_EQ(menu().Count(), 1);
    // Compares the pointer and not the caption, so a rebuild that made an equal item would fail
    // too.
    EXPECT_EQ(menu().Item(0), placed);
}

TEST_F(HistoryTest, TicksThatChangeNothingKeepTheItemsAnOpenMenuShows) {
    tick("one");
    tick("two");
    // Holding the pointer keeps the old item alive, so a new item cannot get the same address and
    // the comparisons below are reliable.
    const fw::MenuItemPtr shown = menu().Item(0);
    ClipBordHistory::Tick();
    tick("two");
    EXPECT_EQ(menu().Item(0), shown);
    tick("three");
    EXPECT_NE(menu().Item(0), shown);
    EXPECT_EQ(captions(), (Texts{"three", "two", "one"}));
}

TEST_F(HistoryTest, SecretsAndNonTextAreNotTaken) {
    tick("visible");
    // The clipboard takes ownership of the data, so the test does not delete it.
    auto* secret = new QMimeData;
    secret->setText("hunter2");
    // The text is present as usual; this hint alone marks it as not to be taken.
    secret->setData("x-kde-passwordManagerHint", "secret");
    QApplication::clipboard()->setMimeData(secret);
    ClipBordHistory::Tick();
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    ClipBordHistory::Tick();
    // The list, the last text taken and the menu must all still show the tick before the two
    // refused ones.
    EXPECT_EQ(GlobalModule::ClipBordTexts, Texts{"visible"});
    EXPECT_EQ(GlobalModule::ClipBordText, "visible");
    EXPECT_EQ(captions(), Texts{"visible"});
}

struct CaptionCase {
    std::string entry;
    std::string caption;
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, ShowsFifteenCharactersAndTheEllipsisFromFourteen) {
    EXPECT_EQ(ClipBordHistory::Caption(GetParam().entry), GetParam().caption);
}

// 13 characters stay as they are, 14 get the ellipsis though nothing is cut, and 20 are cut to 15
// plus the ellipsis. Characters are counted, not bytes or UTF-16 units: 13 emoji take 26 units and
// stay whole. A line break counts as one character: "line one", the break and "line t" make 8 + 1
// + 6 = 15.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTest,
    ::testing::Values(CaptionCase{"", ""}, CaptionCase{"abcdefghijklm", "abcdefghijklm"},
                      CaptionCase{"abcdefghijklmn", "abcdefghijklmn..."},
                      CaptionCase{"abcdefghijklmno", "abcdefghijklmno..."},
                      CaptionCase{"abcdefghijklmnopqrst", "abcdefghijklmno..."},
                      CaptionCase{"あいうえおかきくけこさしすせそたちつてと", "あいうえおかきくけこさしすせそ..."},
                      CaptionCase{"😀😁😂🤣😃😄😅😆😉😊😋😎😍", "😀😁😂🤣😃😄😅😆😉😊😋😎😍"},
                      CaptionCase{"😀😁😂🤣😃😄😅😆😉😊😋😎😍😘😗😙", "😀😁😂🤣😃😄😅😆😉😊😋😎😍😘😗..."},
                      CaptionCase{"line one\nline two\nline three", "line one\nline t..."}));

TEST_F(HistoryTest, ChoosingAnEntryWithNoDocumentWindowInFrontChangesNothing) {
    tick("a text longer than its caption");
    auto entry = std::dynamic_pointer_cast<ClipBordMenuItem>(menu().Item(0));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->HasOwnAction());
    // Returns true even though there is no document to write into, and raises no error.
    EXPECT_TRUE(entry->Action());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace toolstest
