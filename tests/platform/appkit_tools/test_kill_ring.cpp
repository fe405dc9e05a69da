// Control+K (Meta+K here) and the desktop's Ctrl+K kill to the end of the paragraph
// into the kill buffer; yank: puts it back.
#include "platform/appkit/NSMenuItem.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using objc::id;
using vmtest::TextToolsTest;

class KillRingTest : public TextToolsTest {
protected:
    // Focuses the view again before each key; a row of these calls must still gather into one
    // kill, so taking the focus anew may not end the row.
    void kill() {
        view->focus();
        QTest::keyClick(editor(), Qt::Key_K, Qt::MetaModifier);
    }
    void yank() { send(view, "yank:", static_cast<id>(nullptr)); }
    // NothingToKillOrYankChangesNothing and YankIsValidatedByWhatTheBufferHolds need this shared
    // buffer empty when they start; text left in it by another test would fail them.
    appkit::KillRing& ring() { return appkit::KillRing::Shared(); }
};

TEST_F(KillRingTest, KillTakesTheRestOfTheParagraphAndYankPutsItBack) {
    send(view, "setString:", "first line\nsecond line");
    // Offset 6 is just after "first ", so the kill takes the four characters up to the break and
    // leaves the break itself.
    select(6, 0);
    kill();
    EXPECT_EQ(view->string(), "first \nsecond line");
    EXPECT_EQ(ring().text(), "line");
    select(0, 0);
    yank();
    EXPECT_EQ(view->string(), "linefirst \nsecond line");
    // The caret lands behind the four characters put in, which is why the second yank gives
    // "lineline" in front of "first".
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 0));
    // Yanking again puts the same in again.
    yank();
    EXPECT_EQ(view->string(), "linelinefirst \nsecond line");
}

TEST_F(KillRingTest, KillsInARowGatherAndTheParagraphBreakGoesAtTheEnd) {
    send(view, "setString:", "ab\ncd\nef");
    select(1, 0);
    kill();   // "b"
    kill();   // the break
    kill();   // "cd"
    // Step by step the text goes from "ab\ncd\nef" to "a\ncd\nef", then "acd\nef", then "a\nef".
    EXPECT_EQ(view->string(), "a\nef");
    EXPECT_EQ(ring().text(), "b\ncd");
    // Something else in between starts the buffer afresh.
    type("Z");
    // The caret stands after "aZ", right before the break, so this kill takes the break alone; had
    // typing not ended the row, the buffer would read "b\ncd\n".
    kill();
    EXPECT_EQ(ring().text(), "\n");
    EXPECT_EQ(view->string(), "aZef");
}

TEST_F(KillRingTest, CtrlKKillsAsMetaKDoesAndMixedKillsInARowJoin) {
    send(view, "setString:", "ab\ncd\nef");
    select(1, 0);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier);   // "b"
    EXPECT_EQ(view->string(), "a\ncd\nef");
    EXPECT_EQ(ring().text(), "b");
    kill();                                                       // the break
    QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier);   // "cd"
    EXPECT_EQ(view->string(), "a\nef");
    EXPECT_EQ(ring().text(), "b\ncd");
    // Each kill is one undo step.
    view->undo();
    // The undo gives back "cd" but leaves the buffer alone, so the yank at 1 still puts in the
    // whole "b\ncd".
    EXPECT_EQ(view->string(), "acd\nef");
    select(1, 0);
    yank();
    EXPECT_EQ(view->string(), "ab\ncdcd\nef");
    // With nothing left to kill the key changes nothing and the buffer stays.
    select(int(view->length()), 0);
    QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(view->string(), "ab\ncdcd\nef");
    EXPECT_EQ(ring().text(), "b\ncd");
}

TEST_F(KillRingTest, KillKeepsTheLookAndIsOneUndoStep) {
    send(view, "setString:", "keep bold");
    QTextCursor c(doc());
    c.setPosition(5);
    c.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    c.mergeCharFormat(f);
    select(5, 0);
    kill();
    EXPECT_EQ(view->string(), "keep ");
    view->undo();
    EXPECT_EQ(view->string(), "keep bold");
    select(5, 0);
    // The action is sent by name this time, not by the key, and must fill the buffer with the bold
    // format as well as the text.
    send(view, "deleteToEndOfParagraph:", static_cast<id>(nullptr));
    select(0, 0);
    yank();
    EXPECT_EQ(view->string(), "boldkeep ");
    EXPECT_EQ(charAt(0).fontWeight(), QFont::Bold);
    // Position 4 is the "k" of "keep": the bold of the yanked word must not spread to the text
    // behind it.
    EXPECT_NE(charAt(4).fontWeight(), QFont::Bold);
    view->undo();
    EXPECT_EQ(view->string(), "keep ");
}

TEST_F(KillRingTest, NothingToKillOrYankChangesNothing) {
    send(view, "setString:", "end");
    select(3, 0);
    kill();
    EXPECT_EQ(view->string(), "end");
    EXPECT_TRUE(ring().isEmpty());
    yank();
    EXPECT_EQ(view->string(), "end");
    // A read-only view keeps its text.
    select(0, 0);
    send(view, "setEditable:", objc::NO);
    kill();
    EXPECT_EQ(view->string(), "end");
}

TEST_F(KillRingTest, YankIsValidatedByWhatTheBufferHolds) {
    objc::Ref<appkit::NSMenuItem> item = objc::Ref<appkit::NSMenuItem>::adopt(new appkit::NSMenuItem());
    item->action = objc::sel("yank:");
    // No kill has happened yet in this test, so the item is refused; the same item is accepted
    // once "xy" has been killed.
    EXPECT_FALSE(send<objc::BOOL>(view, "validateMenuItem:", static_cast<id>(item.get())));
    send(view, "setString:", "xy");
    select(0, 0);
    kill();
    EXPECT_TRUE(send<objc::BOOL>(view, "validateMenuItem:", static_cast<id>(item.get())));
}

} // namespace
