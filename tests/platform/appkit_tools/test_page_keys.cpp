// Page Up and Page Down move the caret by a page and the view with it, Shift
// extending the selection, in horizontal and vertical text; at the ends of the text
// they go to its start and its end.
#include <QScrollBar>

#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

class PageKeysTest : public TextToolsTest {
protected:
    void SetUp() override {
        TextToolsTest::SetUp();
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("行%1 ").arg(i, 3, 10, QChar(u'0')) + QString(8, QChar(0x3042)) + u'\n';
        text.chop(1);
        send(view, "setString:", text.toStdString());
        select(0, 0);
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        view->focus();
        QTest::keyClick(editor(), k, m);
        QApplication::processEvents();
    }
    int caretLine() const { return view->textCursor().blockNumber(); }
    // Where the caret is in the viewport.
    QPoint caretShown() {
        const int at = view->textCursor().position();
        return shownRect(at, at).center();
    }
    void vertical(bool on) {
        send(view, "setLayoutOrientation:", objc::NSInteger(on ? 1 : 0));
        QApplication::processEvents();
    }
};

TEST_F(PageKeysTest, APageKeyMovesTheCaretAPageAndTheViewWithIt) {
    for (bool turned : {false, true}) {
        vertical(turned);
        select(0, 0);
        QApplication::processEvents();
        QScrollBar* bar = turned ? editor()->horizontalScrollBar() : editor()->verticalScrollBar();
        const int start = bar->value();
        key(Qt::Key_PageDown);
        key(Qt::Key_PageDown);
        const int down = caretLine();
        // A page holds some lines (columns); two pages go well past the first screen.
        EXPECT_GT(down, 8) << (turned ? "vertical" : "horizontal");
        EXPECT_LT(down, 150) << (turned ? "vertical" : "horizontal");
        EXPECT_NE(bar->value(), start) << "the view stays where it was";
        // The caret stays on the screen, where it was after the first page.
        const QPoint shown = caretShown();
        EXPECT_TRUE(editor()->viewport()->rect().contains(shown)) << shown.x() << "," << shown.y();
        key(Qt::Key_PageDown);
        EXPECT_GT(caretLine(), down);
        EXPECT_LE((caretShown() - shown).manhattanLength(), 30) << "the caret moved on the screen";
        // Back up as many pages: to the first line, in the column it was in.
        for (int i = 0; i < 3; ++i) key(Qt::Key_PageUp);
        EXPECT_EQ(view->textCursor().position(), 0) << (turned ? "vertical" : "horizontal");
    }
}

TEST_F(PageKeysTest, ShiftExtendsTheSelectionAndTheEndsOfTheTextAreReached) {
    select(5, 0);
    key(Qt::Key_PageDown, Qt::ShiftModifier);
    const objc::NSRange r = selection();
    EXPECT_EQ(r.location, 5u);
    EXPECT_GT(r.length, 40u);
    // The next keys go on from the caret, not from where it was before the page.
    const int caret = view->textCursor().position();
    key(Qt::Key_Right);
    EXPECT_FALSE(view->textCursor().hasSelection());
    key(Qt::Key_Right);
    EXPECT_EQ(view->textCursor().position(), caret + 1);
    for (int i = 0; i < 80; ++i) key(Qt::Key_PageDown);
    EXPECT_EQ(view->textCursor().position(), int(view->length()));
    for (int i = 0; i < 80; ++i) key(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(selection(), objc::NSMakeRange(0, objc::NSUInteger(view->length())));
    // A text that cannot be edited keeps the toolkit's page keys: the view scrolls, the caret stays.
    send(view, "setEditable:", objc::NO);
    select(0, 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(view->textCursor().position(), 0);
}

} // namespace
