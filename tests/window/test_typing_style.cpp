// Text typed into a document window is in the default font, size and colour, on screen
// and in the saved file, from the first character on and again after File > New.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsTextItem>
#include <QTest>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "app/GlobalModule.h"
#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/TextArea.h"
#include "tests/window/WindowFixture.h"

namespace {

// ヒラギノ明朝 ProN in the font table (the space written as is or as \'20).
const QRegularExpression kFontName(QStringLiteral(R"(\\u12498\\u12521\\u12462\\u12494\\u26126\\u26397(  |\\'20)ProN;)"));

using windowtest::WindowTest;

class TypingStyle : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        target = window;
    }
    MainWindow* target = nullptr;
    appkit::NSTextView* view() { return dynamic_cast<appkit::NSTextView*>(target->TextView()); }
    void type(const QString& s) {
        target->MainTextArea()->SetFocus();
        QTest::keyClicks(view()->editor(), s);
    }
    QTextCharFormat charAt(int position) {
        QTextCursor c(view()->document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
    void expectDefaultStyle(int from, int to) {
        for (int i = from; i < to; ++i) {
            const QTextCharFormat f = charAt(i);
            EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QString::fromStdString(GlobalModule::sysFontName)}) << i;
            EXPECT_EQ(f.fontPointSize(), 14) << i;
            ASSERT_TRUE(f.hasProperty(QTextFormat::ForegroundBrush)) << i;
            const fw::Color c = GlobalModule::sysFontColor;
            EXPECT_EQ(f.foreground().color(), QColor(c.red, c.green, c.blue)) << i;
        }
    }
};

TEST_F(TypingStyle, TypedTextIsInTheDefaultStyleFromTheFirstCharacterAndInTheFile) {
    ASSERT_NE(view(), nullptr);
    type("abc");
    expectDefaultStyle(0, 3);
    const QByteArray rtf = view()->rtfFromRange({0, 3});
    // ヒラギノ明朝 ProN at 14 points, in black, for every character.
    EXPECT_TRUE(QString::fromLatin1(rtf).contains(kFontName)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs28")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\fs24")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cf1 abc")) << rtf.toStdString();
}

TEST_F(TypingStyle, FileNewStartsTheTypingStyleAfresh) {
    // File > New empties the implicit window.
    target = fw::Implicit<MainWindow>();
    target->Show();
    settle();
    // The default colour is read at every selection change.
    GlobalModule::sysFontColor = fw::Color::RGB(0x10, 0x20, 0x30);
    type("x");
    // Red typed at the end of the old text.
    target->MainTextArea()->SetTextColor(fw::Color::RGB(255, 0, 0));
    type("y");
    ASSERT_EQ(charAt(1).foreground().color(), QColor(255, 0, 0));
    // The old text's typing colour is red when the new document starts.
    target->MainTextArea()->SetTextColor(fw::Color::RGB(255, 0, 0));
    target->textChangFlag = false;
    ASSERT_TRUE(target->_FileNew_Action());
    ASSERT_EQ(view()->length(), 0);
    type("ab");
    expectDefaultStyle(0, 2);
}

} // namespace
