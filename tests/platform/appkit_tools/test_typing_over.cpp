// Text typed over a selection takes the look of the selection's first character,
// whichever way the selection was made and whichever end the caret is at; the
// typing colour still goes over it, and the replacement is one undo step.
#include <QInputMethodEvent>

#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

class TypingOverTest : public TextToolsTest {
protected:
    // "plain " then "STYLED" in the look, then " tail" plain again.
    void styledText(const QTextCharFormat& look) {
        send(view, "setString:", "plain STYLED tail");
        // The text goes in in the typing style, which the last case may have left styled.
        QTextCursor c(doc());
        c.select(QTextCursor::Document);
        c.setCharFormat(QTextCharFormat());
        c.setPosition(6);
        c.setPosition(12, QTextCursor::KeepAnchor);
        c.mergeCharFormat(look);
        select(0, 0);
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        view->focus();
        QTest::keyClick(editor(), k, m);
    }
    // Selects [from, to) with Shift+arrows, the caret ending at `to` (which may be before from).
    void shiftSelect(int from, int to) {
        select(from, 0);
        for (int i = from; i != to; i += to > from ? 1 : -1)
            key(to > from ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    }
};

struct Look {
    const char* name;
    QTextCharFormat format;
    bool (*has)(const QTextCharFormat&);
};

std::vector<Look> looks() {
    QTextCharFormat bold, italic, underline, size;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    underline.setFontUnderline(true);
    size.setFontPointSize(30);
    return {{"bold", bold, [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
            {"italic", italic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
            {"underline", underline, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
            {"size", size, [](const QTextCharFormat& f) { return f.fontPointSize() == 30; }}};
}

TEST_F(TypingOverTest, TypedTextTakesTheLookOfTheFirstSelectedCharacter) {
    for (const Look& look : looks()) {
        struct Way {
            const char* name;
            std::function<void()> select;
            bool styled;   // whether the first selected character has the look
        };
        const Way ways[] = {
            {"double-click",
             [&] { QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, {}, shownMiddle(8)); }, true},
            {"shift+right", [&] { shiftSelect(6, 12); }, true},
            {"shift+left", [&] { shiftSelect(12, 6); }, true},
            // Starting in the look and ending in plain text, and the other way round.
            {"into plain", [&] { shiftSelect(10, 15); }, true},
            {"from plain", [&] { shiftSelect(15, 3); }, false},
        };
        for (const Way& way : ways) {
            styledText(look.format);
            view->focus();
            way.select();
            ASSERT_TRUE(view->textCursor().hasSelection()) << way.name;
            const int at = view->textCursor().selectionStart();
            QTest::keyClicks(editor(), "ab");
            EXPECT_EQ(look.has(charAt(at)), way.styled) << look.name << " by " << way.name;
            EXPECT_EQ(look.has(charAt(at + 1)), way.styled) << look.name << " by " << way.name;
            EXPECT_FALSE(look.has(charAt(0))) << look.name << " by " << way.name;
        }
    }
}

TEST_F(TypingOverTest, TheTypingColourGoesOverTheLookAndTheReplacementIsOneUndoStep) {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0, 0, 200));
    styledText(bold);
    select(6, 6);
    // As the window does at every selection change: the default colour is for what is typed next.
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    view->mergeTypingFormat(red);
    EXPECT_EQ(charAt(6).foreground().color(), QColor(0, 0, 200)) << "the selection itself is not recoloured";
    type("new");
    EXPECT_EQ(view->string(), "plain new tail");
    EXPECT_EQ(charAt(6).fontWeight(), QFont::Bold);
    EXPECT_EQ(charAt(6).foreground().color(), QColor(200, 0, 0));
    view->undo();
    EXPECT_EQ(view->string(), "plain STYLED tail");
    EXPECT_EQ(charAt(6).fontWeight(), QFont::Bold);
    EXPECT_EQ(charAt(6).foreground().color(), QColor(0, 0, 200));
}

TEST_F(TypingOverTest, AConversionOverASelectionTakesItsLookToo) {
    QTextCharFormat italic;
    italic.setFontItalic(true);
    styledText(italic);
    select(6, 6);
    view->focus();
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QApplication::sendEvent(editor(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(editor(), &commit);
    EXPECT_EQ(view->string(), QString::fromUtf16(u"plain 日本 tail"));
    EXPECT_TRUE(charAt(6).fontItalic());
    EXPECT_TRUE(charAt(7).fontItalic());
    EXPECT_FALSE(charAt(5).fontItalic());
}

} // namespace
