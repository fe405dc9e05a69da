// The four rules of the modified flag, counted in characters (code points), and the
// counters of the title-bar strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "app/GlobalModule.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/Label.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/TextArea.h"
#include "tests/window/WindowFixture.h"
#include "window/StatusLabels.h"
#include "window/StatusLabels.h"

namespace {

using windowtest::WindowTest;

std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

// One hundred of these are 400 bytes and 200 UTF-16 units, so the cases at 100 and 101 fail if
// either of those is counted instead of code points.
const std::string kEmoji = "\xF0\x9F\x98\x80";   // one character, two UTF-16 units

// Gives the flag tests the opened window's text area and a way to fill it silently, so that each
// test raises just the event or tick whose rule it checks.
class Modified : public WindowTest {
protected:
    fw::TextArea* area() { return window->MainTextArea(); }
    // Puts text in without raising the text area's events.
    void setQuietly(const std::string& text) {
        // The guard works for as long as it is in scope, so it has to stand before SetText; events
        // are raised again once the function returns.
        fw::SilenceEvents quiet;
        area()->SetText(text);
    }
};

TEST_F(Modified, ATextChangeMarksTextsOfMoreThanOneHundredCharacters) {
    struct Case { std::string text; bool modified; };
    // The limit is strict: 100 characters leave the flag alone and 101 set it. The emoji and kanji
    // rows hold the same limit for characters of several bytes.
    const Case cases[] = {
        {repeat("a", 100), false}, {repeat("a", 101), true},
        {repeat(kEmoji, 100), false}, {repeat(kEmoji, 101), true},
        {repeat("語", 100), false}, {"", false},
    };
    // Setting text moves the caret too; only the text change is raised here.
    auto change = [&](const std::string& text) {
        setQuietly(text);
        area()->TextChange();
    };
    for (const Case& c : cases) {
        // The flag stays set once raised, so without this reset a marked case would make the next
        // unmarked one fail.
        window->textChangFlag = false;
        change(c.text);
        EXPECT_EQ(window->textChangFlag, c.modified) << StatusLabels::CharacterCount(*area());
    }
    // Shortening never clears the flag.
    change(repeat("a", 150));
    // The 150 characters set the flag; 20 are below the limit, and the handler must leave the flag
    // as it was rather than assign the result of the comparison.
    change(repeat("a", 20));
    EXPECT_TRUE(window->textChangFlag);
}

TEST_F(Modified, TheTwelfthKeyPressOfTheWindowsLifeMarksIt) {
    // KeyDown is called directly, so the text stays empty and only the key count can set the flag:
    // presses 1 to 11 leave it clear, the twelfth sets it.
    for (int press = 1; press <= 11; ++press) {
        EXPECT_FALSE(area()->KeyDown("a")) << "keys are never swallowed";
        EXPECT_FALSE(window->textChangFlag) << press;
    }
    area()->KeyDown("a");
    EXPECT_TRUE(window->textChangFlag);
    EXPECT_EQ(window->KeyDownCount, 12);
    // The count is never reset: after the flag is cleared the next key marks it again.
    window->textChangFlag = false;
    // The thirteenth press; a control character counts just as a letter does.
    area()->KeyDown("\x1c");
    EXPECT_TRUE(window->textChangFlag);
}

TEST_F(Modified, TypedKeysReachTheTextAndAreCounted) {
    window->Activate();
    area()->SetFocus();
    settle();
    // Focus has to have settled by now, because the real key events go to whichever widget holds
    // it; the assertion below stops the test before a null widget is used.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "abcdefghijk");
    EXPECT_EQ(area()->Text(), "abcdefghijk");
    EXPECT_EQ(window->KeyDownCount, 11);
    window->textChangFlag = false;   // the caret moves with every key
    // The arrow adds a key press but no character. It also leaves the caret between j and k, which
    // is where the tab typed below lands.
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(window->KeyDownCount, 12);
    EXPECT_TRUE(window->textChangFlag);
    // Tab types a tab character.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(area()->Text(), "abcdefghij\tk");
}

TEST_F(Modified, ASelectionChangeMarksEvenAnEmptyDocumentAndKeepsTheSelectionsColour) {
    // A click in the empty document reports a selection change.
    window->textChangFlag = false;
    // Raised directly while the text is still empty, so neither the length of the text nor the key
    // count can be what sets the flag.
    area()->SelChange();
    EXPECT_TRUE(window->textChangFlag);
    window->textChangFlag = false;
    GlobalModule::sysFontColor = fw::Color::FromHex(0x0000FF);
    setQuietly("red words");
    {
        // The colouring and its selection moves are done silently, so the flag stays clear until
        // the selection made after this block.
        fw::SilenceEvents quiet;
        area()->SelectAll();
        area()->SetSelTextColor(fw::Color::FromHex(0xFF0000));
        area()->SetSelection(0, 0);
    }
    area()->SetSelection(0, 3);
    EXPECT_TRUE(window->textChangFlag);
    // The selected characters keep their colour; the default goes to the text typed next.
    EXPECT_EQ(area()->SelTextColor(), fw::Color::FromHex(0xFF0000));
    // The replacement is as long as "red", so the same range covers it afterwards, and position 4
    // is still the start of "words", which must have stayed red.
    area()->SetSelText("new");
    area()->SetSelection(0, 3);
    EXPECT_EQ(area()->SelTextColor(), fw::Color::FromHex(0x0000FF));
    area()->SetSelection(4, 5);
    EXPECT_EQ(area()->SelTextColor(), fw::Color::FromHex(0xFF0000));
}

TEST_F(Modified, TheCountTimerMarksATextGrownByMoreThanOneHundredSinceTheBaseline) {
    struct Case { int64_t baseline; std::string text; bool modified; };
    // What counts is the length minus the baseline, again above 100: 150 - 50 = 100 does not mark,
    // 151 - 50 = 101 does. A text shorter than its baseline, 150 against 300, does not mark
    // either.
    const Case cases[] = {
        {0, repeat("a", 100), false},         {0, repeat("a", 101), true},
        {50, repeat("a", 150), false},        {50, repeat("a", 151), true},
        {50, repeat(kEmoji, 150), false},     {50, repeat(kEmoji, 151), true},
        {300, repeat("a", 150), false},       {0, "", false},
    };
    for (const Case& c : cases) {
        window->textChangFlag = false;
        window->textCount = c.baseline;
        // Must be silent: the text area's own change event marks any text above 100 characters, so
        // the row with baseline 50 and 150 characters would be marked before the tick.
        setQuietly(c.text);
        window->TextCountTimer_Action(window->TextCountTimer());
        EXPECT_EQ(window->textChangFlag, c.modified) << c.baseline << " / " << StatusLabels::CharacterCount(*area());
    }
}

TEST_F(Modified, TheCountersShowCharactersAndLinesOnEveryTick) {
    struct Case { std::string text; const char* characters; const char* lines; };
    // A line break counts as a character and adds a line, even at the end: "abc\n" is 4 characters
    // on 2 lines. The long row is 26 characters times 40, 1040 in all, and stays one line however
    // it is wrapped.
    const Case cases[] = {
        {"", "0", "1"},
        {"abc\ndef", "7", "2"},
        {"abc\n", "4", "2"},
        {kEmoji + "\n" + kEmoji, "3", "2"},
        {repeat("long line without a break ", 40), "1040", "1"},
        {"a\n\n\nb", "5", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setQuietly(c.text);
        window->TextCountTimer_Action(window->TextCountTimer());
        EXPECT_EQ(window->BarText(3)->Text(), c.characters);
        EXPECT_EQ(window->BarText(5)->Text(), c.lines);
        // The shared function that File > Open, drops and recent files use agrees.
        window->BarText(3)->SetText("?");
        window->BarText(5)->SetText("?");
        // The question marks written before this call make sure that the values read next come
        // from it and not from the tick.
        StatusLabels::ShowCounts(*window);
        EXPECT_EQ(window->BarText(3)->Text(), c.characters);
        EXPECT_EQ(window->BarText(5)->Text(), c.lines);
    }
}

// Hidden text stays in the document but is not shown, so the counters leave it out,
// through edits of the text around it and of its format.
TEST_F(Modified, TheCountersLeaveOutHiddenText) {
    auto* view = dynamic_cast<appkit::NSTextView*>(window->TextView());
    ASSERT_NE(view, nullptr);
    QTemporaryDir dir;
    auto open = [&](const char* rtf) {
        QFile f(dir.filePath(QStringLiteral("hidden.rtf")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf);
        f.close();
        EXPECT_TRUE(view->readRTFDFromFile(f.fileName()));
    };
    auto shown = [&] {
        window->TextCountTimer_Action(window->TextCountTimer());
        return window->BarText(3)->Text();
    };
    struct Case { const char* rtf; const char* characters; const char* lines; };
    const Case cases[] = {
        {"{\\rtf1 ab{\\v secret}cd}", "4", "1"},
        {"{\\rtf1 {\\v one}a{\\v two}\\par b{\\v three}}", "3", "2"},
        {"{\\rtf1 {\\v only}}", "0", "1"},
        {"{\\rtf1 x{\\v \\u-10179?\\u-8704?}y}", "2", "1"},   // a hidden character of two units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        open(c.rtf);
        EXPECT_EQ(shown(), c.characters);
        EXPECT_EQ(window->BarText(5)->Text(), c.lines);
        StatusLabels::ShowCounts(*window);
        EXPECT_EQ(window->BarText(3)->Text(), c.characters);
    }

    open("{\\rtf1 ab{\\v secret}cd}");
    QTextDocument& doc = *view->document();
    QTextCursor c(&doc);
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);   // "b" and the hidden run
    c.removeSelectedText();
    EXPECT_EQ(shown(), "3");
    doc.undo();
    EXPECT_EQ(shown(), "4");
    c.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    EXPECT_EQ(shown(), "4");
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("x"));
    EXPECT_EQ(shown(), "5");
    // The hidden text is still there to be saved.
    EXPECT_TRUE(view->rtfFromRange({0, objc::NSUInteger(doc.characterCount() - 1)}).contains("secret"));
}

TEST_F(Modified, TheCountTimerTicksOnItsOwn) {
    setQuietly("abc\ndef");
    EXPECT_EQ(window->BarText(3)->Text(), "0");
    // Waits in steps of 100 ms, at most 30 of them or about three seconds, and ends as soon as the
    // label changes. The local event loop lets the window's timer fire.
    for (int i = 0; i < 30 && window->BarText(3)->Text() != "7"; ++i) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(window->BarText(3)->Text(), "7");
    EXPECT_EQ(window->BarText(5)->Text(), "2");
}

TEST(ZoomText, TheZoomValueShowsWithOneOrTwoDecimals) {
    struct Case { double value; const char* text; };
    // The sum of tenths comes out slightly above 1.3 in a double and must still show as "1.3"; a
    // whole number keeps one decimal.
    for (const Case& c : {Case{1.0, "1.0"}, Case{1.1, "1.1"}, Case{1.0 + 0.1 + 0.1 + 0.1, "1.3"}, Case{0.75, "0.75"},
                          Case{2.5, "2.5"}, Case{0.4, "0.4"}, Case{10.0, "10.0"}})
        EXPECT_EQ(StatusLabels::ZoomText(c.value), c.text) << c.value;
}

} // namespace
