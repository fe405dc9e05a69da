// The typing aids, each on only while its setter says YES: spelling while typing
// (wavy red lines, suggestions in the menu), spelling correction, text
// replacement, smart quotes and dashes, smart insert and delete, link detection.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>

#include "platform/appkit/NSMenuItem.h"
#include "platform/appkit/SpellChecker.h"
#include "platform/appkit/SpellingLayer.h"
#include "platform/appkit/TypingAids.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using objc::NO;
using objc::YES;
using vmtest::TextToolsTest;

// Tests that drive the aids through the view's own setters and typed keys, then judge them by the
// resulting string, the character formats or the pixels drawn. An aid counts as proven only when
// the same input is also seen to come out differently, or unmarked, with the aid off.
class TypingAidsTest : public TextToolsTest {
protected:
    void aid(const char* setter, bool on) { send(view, setter, on ? YES : NO); }
    // Counts the red pixels in the lower half of the characters from..to (to is exclusive) and 4
    // pixels below them, where a spelling line is drawn. It reads what is shown at that moment, so
    // the range has to be scrolled into view first. Callers compare with 0 for no line and with
    // more than 6 for a line, which leaves the exact shape of the wave open.
    int redUnder(int from, int to) {
        QRect r = shownRect(from, to);
        r.setTop(r.center().y());
        r.setBottom(r.bottom() + 4);
        return vmtest::CountPixels(shown(), r, vmtest::IsRed);
    }
};

TEST_F(TypingAidsTest, DictionaryKnowsEnglishAndLeavesOtherScriptsAlone) {
    appkit::SpellChecker& s = appkit::SpellChecker::Shared();
    // Asserted first because without a dictionary every word passes as correct, and the checks for
    // bad words below would fail for a reason that has nothing to do with them.
    ASSERT_TRUE(s.hasDictionary());
    EXPECT_TRUE(s.isCorrect("house"));
    EXPECT_FALSE(s.isCorrect("hosue"));
    EXPECT_TRUE(s.suggestions("hosue").contains("house"));
    struct Case {
        QString text;
        std::vector<QString> bad;
    } cases[] = {
        {"the hosue is red", {"hosue"}},
        {"日本語の文章とwrnog", {}},   // glued to CJK: not an English word
        {"日本語 wrnog 文章", {"wrnog"}},
        {"see https://exmaple.cmo/pth or mial@exmaple.cmo", {}},
        {"don't can’t abc123", {}},
        {"Привет мир", {}},
    };
    for (const Case& c : cases) {
        std::vector<QString> found;
        // Turns the ranges back into words, so a wrong start or length shows up as a wrong word.
        // Comparing whole vectors also fixes the order and catches extra finds.
        for (const auto& r : s.misspellings(c.text)) found.push_back(c.text.mid(r.start, r.length));
        EXPECT_EQ(found, c.bad) << c.text.toStdString();
    }
}

// What the words were found to be belongs to the dictionaries of one folder.
TEST_F(TypingAidsTest, AnotherDictionaryFolderIsReadAfresh) {
    appkit::SpellChecker& s = appkit::SpellChecker::Shared();
    // Asks about the word before the folder changes, so that a verdict already exists which must
    // not outlive the switch. The same word then has to go from wrong to correct and back to
    // wrong.
    ASSERT_FALSE(s.isCorrect("hosue"));
    vmtest::TempDir empty;
    services->dictionaryFolder = empty.path();
    EXPECT_FALSE(s.hasDictionary());
    EXPECT_TRUE(s.isCorrect("hosue"));   // with no dictionary nothing is marked
    // Goes back to the folder a plain fw::Services() gives, and the checker has to pick it up
    // without being told: nothing but the field is changed here.
    services->dictionaryFolder = fw::Services().dictionaryFolder;
    EXPECT_TRUE(s.hasDictionary());
    EXPECT_FALSE(s.isCorrect("hosue"));
}

TEST_F(TypingAidsTest, MisspeltWordIsUnderlinedOnlyWhileContinuousCheckingIsOn) {
    send(view, "setString:", "This sentense is wrong\nfine words");
    // Puts the caret at 0, away from the tested word, since a word still being typed at the caret
    // gets no line.
    select(0, 0);
    const int from = 5, to = 13;   // "sentense"
    EXPECT_EQ(redUnder(from, to), 0);
    aid("setContinuousSpellCheckingEnabled:", true);
    EXPECT_GT(redUnder(from, to), 6);
    EXPECT_EQ(redUnder(0, 4), 0);    // "This"
    EXPECT_EQ(redUnder(23, 33), 0);  // the second paragraph
    // Checks the layer's own list as well as the pixels. Starts count from the paragraph's first
    // character, which for the first paragraph is the same as the document position, here 5.
    const auto& bad = tools()->spelling().misspellings(doc()->firstBlock());
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].start, 5);
    aid("setContinuousSpellCheckingEnabled:", false);
    EXPECT_EQ(redUnder(from, to), 0);
    vmtest::SaveScreenshot(window->widget(), "typing_aids_spelling_off");
}

TEST_F(TypingAidsTest, TypedWordIsCheckedWhenItEndsAndAgainAfterAChange) {
    aid("setContinuousSpellCheckingEnabled:", true);
    type("a wrnog");
    // Still being typed: no line yet.
    EXPECT_EQ(redUnder(2, 7), 0);
    // The space ends the word, and only then is it checked. The word itself stays at 2 to 7.
    type(" ");
    EXPECT_GT(redUnder(2, 7), 6);
    vmtest::SaveScreenshot(window->widget(), "typing_aids_spelling_on");
    // Put right, the line goes.
    select(3, 4);
    // Replaces the selected "rnog" (3 to 6) and keeps the "w", giving "a wrong " with the caret
    // before the old space. The next space typed therefore makes two at the end.
    type("rong");
    type(" ");
    EXPECT_EQ(view->string(), "a wrong  ");
    EXPECT_EQ(redUnder(2, 7), 0);
}

TEST_F(TypingAidsTest, ContextMenuOffersGuessesThatReplaceTheWord) {
    aid("setContinuousSpellCheckingEnabled:", true);
    send(view, "setString:", "the hosue stands");
    QMenu menu;
    // Stands for an entry the menu already has. It must still be last afterwards, which shows that
    // the spelling entries go in front of it.
    menu.addAction("コピー");
    // Character 6 lies inside "hosue" (4 to 8). The word is chosen by the point given, not by the
    // selection.
    tools()->extendContextMenu(menu, shownMiddle(6));
    QStringList captions;
    QAction* house = nullptr;
    for (QAction* a : menu.actions()) {
        captions << a->text();
        if (a->text() == "house") house = a;
    }
    ASSERT_NE(house, nullptr) << captions.join(",").toStdString();
    EXPECT_TRUE(captions.contains("スペルを学習"));
    EXPECT_TRUE(captions.contains("スペルを無視"));
    EXPECT_EQ(captions.last(), "コピー");
    // Triggering the guess is what edits the text. It replaces the whole word, though only a point
    // inside it was given.
    house->trigger();
    EXPECT_EQ(view->string(), "the house stands");
    // A right word gets nothing added.
    QMenu plain;
    tools()->extendContextMenu(plain, shownMiddle(1));
    EXPECT_TRUE(plain.actions().isEmpty());
}

TEST_F(TypingAidsTest, AutomaticCorrectionPutsTheFirstGuessInAtTheWordsEndAsOneUndoStep) {
    // The control run: with correction not yet switched on, the same keys leave the word alone.
    type("teh ");
    EXPECT_EQ(view->string(), "teh ");
    send(view, "setString:", "");
    aid("setAutomaticSpellingCorrectionEnabled:", true);
    type("teh ");
    EXPECT_EQ(view->string(), "the ");
    // One undo takes back the correction but not the typing, so the misspelt word returns with its
    // space.
    view->undo();
    EXPECT_EQ(view->string(), "teh ");
    // Right words, CJK and addresses are left as typed.
    send(view, "setString:", "");
    type("good ");
    // The Japanese text arrives as an input method commit rather than as key presses, so this also
    // covers text that enters the view by the other route.
    QInputMethodEvent commit;
    commit.setCommitString("日本語");
    QApplication::sendEvent(editor(), &commit);
    type(" www.exmaple.cmo ");
    EXPECT_EQ(view->string(), "good 日本語 www.exmaple.cmo ");
}

struct SubstitutionCase {
    const char* setter;
    const char* typed;
    const char* on;    // what the text is with the aid on
};

class SubstitutionTest : public TypingAidsTest, public ::testing::WithParamInterface<SubstitutionCase> {};

// Types the same keys three times, with the aid off, on and off again, emptying the view in
// between. The last round shows that switching off really stops the substitution.
TEST_P(SubstitutionTest, ChangesTheTextOnlyWhileItsAidIsOn) {
    const SubstitutionCase& c = GetParam();
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(view->string(), QString::fromUtf8(c.typed)) << "off";
    send(view, "setString:", "");
    aid(c.setter, true);
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(view->string(), QString::fromUtf8(c.on));
    aid(c.setter, false);
    send(view, "setString:", "");
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(view->string(), QString::fromUtf8(c.typed)) << "off again";
}

// The last row guards the word boundary: "1/2" becomes a fraction when it stands alone, but not
// inside "x1/25". In the quotes row, the same straight mark turns into an apostrophe within "it's"
// and into an opening or closing quote around "so".
INSTANTIATE_TEST_SUITE_P(
    Aids, SubstitutionTest,
    ::testing::Values(
        SubstitutionCase{"setAutomaticDashSubstitutionEnabled:", "wait--what", "wait—what"},
        SubstitutionCase{"setAutomaticQuoteSubstitutionEnabled:", "say \"hi\" it's 'so'", "say “hi” it’s ‘so’"},
        SubstitutionCase{"setAutomaticTextReplacementEnabled:", "(c) 2024 (tm) wait... a->b 1/2 ", "© 2024 ™ wait… a→b ½ "},
        SubstitutionCase{"setAutomaticTextReplacementEnabled:", "x1/25 ", "x1/25 "}));

TEST_F(TypingAidsTest, DashSubstitutionIsUndoneByOneUndo) {
    aid("setAutomaticDashSubstitutionEnabled:", true);
    // The dash appears with the second hyphen, with no space needed to end a word. The
    // substitution is an undo step of its own, so undo gives back both hyphens and not "a-".
    type("a--");
    EXPECT_EQ(view->string(), "a—");
    view->undo();
    EXPECT_EQ(view->string(), "a--");
}

TEST_F(TypingAidsTest, TypedAddressBecomesALinkOnlyWithLinkDetection) {
    type("see https://example.org/page. ");
    EXPECT_FALSE(charAt(6).isAnchor());
    send(view, "setString:", "");
    aid("setAutomaticLinkDetectionEnabled:", true);
    type("see https://example.org/page. and www.example.com");
    QTest::keyClick(editor(), Qt::Key_Return);
    type("mail me@example.org ");
    // The address has 24 characters and starts at 4, so 4 and 27 are its first and last. Checking
    // both ends shows that the whole range is linked.
    EXPECT_EQ(charAt(4).anchorHref(), "https://example.org/page");
    EXPECT_EQ(charAt(27).anchorHref(), "https://example.org/page");
    EXPECT_FALSE(charAt(28).isAnchor());   // the full stop after it
    EXPECT_FALSE(charAt(29).isAnchor());
    EXPECT_EQ(charAt(36).anchorHref(), "http://www.example.com");
    // Looked up rather than counted, since the address is in the second paragraph.
    const int mail = int(view->string().indexOf("me@"));
    EXPECT_EQ(charAt(mail).anchorHref(), "mailto:me@example.org");
    EXPECT_FALSE(charAt(0).isAnchor());
}

// With every automatic aid on, addresses and paths come out as typed, while the
// misspelt word typed with them is still put right.
TEST_F(TypingAidsTest, AddressesAndPathsAreNeverCorrected) {
    for (const char* setter : {"setAutomaticSpellingCorrectionEnabled:", "setAutomaticTextReplacementEnabled:",
                               "setAutomaticDashSubstitutionEnabled:", "setAutomaticQuoteSubstitutionEnabled:"})
        aid(setter, true);
    // Each row hides something an aid would change elsewhere: "->" and "1/2" in a web address,
    // "--", "teh" and an apostrophe in paths. Words outside an address are still corrected, as
    // after the comma in the mail row. The last row is the counterpart: a colon alone does not
    // make "teh:" an address, so all the ordinary changes apply.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"see https://example.com/page teh ", "see https://example.com/page the "},
        {"see http://example.com/a->b/1/2 ", "see http://example.com/a->b/1/2 "},
        {"mail mailto:me@exmaple.com or me@exmaple.com, teh ", "mail mailto:me@exmaple.com or me@exmaple.com, the "},
        {"open ~/notes/teh--draft or /usr/lib/wrnog or ../teh's ", "open ~/notes/teh--draft or /usr/lib/wrnog or ../teh's "},
        {"C:\\teh\\wrnog ftp://files.example.org ", "C:\\teh\\wrnog ftp://files.example.org "},
        {"example.com/teh--x www.exmaple.cmo ", "example.com/teh--x www.exmaple.cmo "},
        {"teh: fine -- \"quoted\" ", "the: fine — “quoted” "},
    };
    for (const auto& c : cases) {
        send(view, "setString:", "");
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(view->string(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(TypingAidsTest, SmartDeleteTakesAWordWithOneOfItsSpaces) {
    aid("setSmartInsertDeleteEnabled:", false);
    send(view, "setString:", "one two three");
    select(4, 3);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_Backspace);
    // Both spaces around the removed word stay while the aid is off.
    EXPECT_EQ(view->string(), "one  three");
    aid("setSmartInsertDeleteEnabled:", true);
    send(view, "setString:", "one two three");
    select(4, 3);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(view->string(), "one three");
    send(view, "setString:", "one two.");
    select(4, 3);
    QTest::keyClick(editor(), Qt::Key_Delete);
    // No space follows the word here, so the one before it goes. Otherwise a space would be left
    // in front of the full stop.
    EXPECT_EQ(view->string(), "one.");
    // Part of a word is only that part.
    send(view, "setString:", "one two");
    // Selects "tw" of "two". As the selection is not a whole word, the space before it must
    // survive even with the aid on.
    select(4, 2);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(view->string(), "one o");
}

TEST_F(TypingAidsTest, SmartInsertPutsSpacesBetweenPastedAndTouchingWords) {
    aid("setSmartInsertDeleteEnabled:", true);
    send(view, "setString:", "onethree");
    QApplication::clipboard()->setText("two");
    select(3, 0);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    // Letters touch the caret on both sides, so a space is added on each. The clipboard is left as
    // it is and serves the second paste with the aid off.
    EXPECT_EQ(view->string(), "one two three");
    aid("setSmartInsertDeleteEnabled:", false);
    send(view, "setString:", "onethree");
    select(3, 0);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->string(), "onetwothree");
}

TEST_F(TypingAidsTest, DataDetectionAndGrammarAreKeptAsSettings) {
    // Only the round trip from setter to getter is checked for these two; no effect on the text is
    // expected here.
    for (const auto& [setter, getter] : {std::pair{"setAutomaticDataDetectionEnabled:", "isAutomaticDataDetectionEnabled"},
                                         std::pair{"setGrammarCheckingEnabled:", "isGrammarCheckingEnabled"}}) {
        aid(setter, true);
        EXPECT_TRUE(send<objc::BOOL>(view, getter));
        aid(setter, false);
        EXPECT_FALSE(send<objc::BOOL>(view, getter));
    }
    // The toggles flip them, as the menu items do.
    send(view, "toggleContinuousSpellChecking:", static_cast<objc::id>(nullptr));
    // The toggle must reach both the view's getter and the layer that draws the lines, so both are
    // asked.
    EXPECT_TRUE(send<objc::BOOL>(view, "isContinuousSpellCheckingEnabled"));
    EXPECT_TRUE(tools()->spelling().isEnabled());
    send(view, "toggleContinuousSpellChecking:", static_cast<objc::id>(nullptr));
    EXPECT_FALSE(tools()->spelling().isEnabled());
    // Their menu items are told the state as a check mark.
    objc::Ref<appkit::NSMenuItem> item = objc::Ref<appkit::NSMenuItem>::adopt(new appkit::NSMenuItem());
    // The action is what tells validateMenuItem: which setting the item stands for; the item has
    // no other link to it.
    item->action = objc::sel("toggleAutomaticDashSubstitution:");
    aid("setAutomaticDashSubstitutionEnabled:", true);
    EXPECT_TRUE(send<objc::BOOL>(view, "validateMenuItem:", static_cast<objc::id>(item.get())));
    EXPECT_EQ(send<objc::NSInteger>(item.get(), "state"), 1);
    aid("setAutomaticDashSubstitutionEnabled:", false);
    // Called for its effect on the item's state, so the answer is not looked at. A stale check
    // mark would stay at 1.
    send(view, "validateMenuItem:", static_cast<objc::id>(item.get()));
    EXPECT_EQ(send<objc::NSInteger>(item.get(), "state"), 0);
}

// The search goes on from the current selection: first 4 to 8, then across the paragraph break to
// 20, then round to the start. Continuous checking is never switched on here, so the command has
// to work without it.
TEST_F(TypingAidsTest, CheckSpellingSelectsTheNextMisspeltWordAndGoesRound) {
    send(view, "setString:", "one wrnog two\nthree mistak");
    select(0, 0);
    send(view, "checkSpelling:", static_cast<objc::id>(nullptr));
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 5));
    send(view, "checkSpelling:", static_cast<objc::id>(nullptr));
    EXPECT_EQ(selection(), objc::NSMakeRange(20, 6));
    send(view, "checkSpelling:", static_cast<objc::id>(nullptr));
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 5));
}

TEST_F(TypingAidsTest, LongParagraphIsCheckedAroundTheChangeOnly) {
    aid("setContinuousSpellCheckingEnabled:", true);
    QString words;
    while (words.size() < 6000) words += "plain words wrnog here ";
    // Each run of words has 23 characters, so the loop stops at 261 runs, or 6003 characters, with
    // one misspelling in each.
    send(view, "setString:", words.toStdString());
    const auto& before = tools()->spelling().misspellings(doc()->firstBlock());
    // Copied out before the edit, because "before" is a reference and may follow the layer's list
    // as it changes.
    const size_t count = before.size();
    ASSERT_GT(count, 200u);
    // A misspelling typed in the middle shifts the ones after it, and joins them.
    QTextCursor c(doc());
    // Position 2990 is the boundary before a run, so the inserted word splits no other word and
    // adds exactly one misspelling.
    c.setPosition(23 * 130);   // the start of a run of the words
    c.insertText("zzqqx ");
    const auto& after = tools()->spelling().misspellings(doc()->firstBlock());
    EXPECT_EQ(after.size(), count + 1);
    const QString text = doc()->firstBlock().text();
    // Reads every range back from the new text. The later ranges must have moved by the 6
    // characters inserted: one left behind would cover "words" instead of "wrnog".
    for (const auto& r : after) {
        const QString w = text.mid(r.start, r.length);
        EXPECT_TRUE(w == "wrnog" || w == "zzqqx") << w.toStdString() << " at " << r.start;
    }
    // Shown in the middle of the paragraph, the misspellings there are underlined, and
    // the words between them are not.
    const auto& shownBad = after[after.size() / 2];
    // The red pixels are counted on what is shown, and the middle of so long a paragraph may be
    // out of sight. Both misspelt words have 5 letters, so the fixed length fits whichever one is
    // picked.
    send(view, "scrollRangeToVisible:", objc::NSMakeRange(objc::NSUInteger(shownBad.start), 5));
    QApplication::processEvents();
    EXPECT_GT(redUnder(shownBad.start, shownBad.start + shownBad.length), 6);
    EXPECT_EQ(redUnder(shownBad.start - 12, shownBad.start - 7), 0);   // "words"
}

} // namespace
