// Long words in the text view: which stretches of text no line may break, and how a text
// that holds one is wrapped (anywhere: wrapping at word boundaries, Qt looks for such a
// word's end again on each of its lines), while ordinary text, Japanese too, is wrapped at
// word boundaries as before.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextLayout>

#include "platform/appkit/LongWords.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

QString times(const QString& s, int n) { return s.repeated(n); }

TEST(LongWordsTest, AStretchIsUnbreakableOnlyWhereNoLineBreakingRuleAllowsABreak) {
    const QString x10 = times(QStringLiteral("x"), 10);
    struct Case {
        QString text;
        bool unbreakable;
    };
    const Case cases[] = {
        {times(QStringLiteral("x"), 20), true},
        {times(QStringLiteral("x"), 19), false},
        {x10 + u' ' + x10, false},
        {x10 + QChar(0x3000) + x10, false},                      // an ideographic space breaks
        {x10 + QChar(0x00A0) + x10, true},                       // a no-break space joins
        {times(QStringLiteral("x\u2060"), 12), true},       // so does a word joiner
        {times(QStringLiteral("ab-"), 10), false},                // a line breaks after a hyphen
        {times(QStringLiteral("日本語の文章は、空白を使わずに書かれます。"), 3), false},
        {times(QStringLiteral("word "), 5) + times(QStringLiteral("x"), 25) + QStringLiteral(" end"), true},
        {times(QStringLiteral("x"), 25) + QStringLiteral("日本語") + times(QStringLiteral("x"), 15), true},
        {times(QStringLiteral("x"), 15) + QStringLiteral("日本語") + times(QStringLiteral("x"), 15), false},
    };
    for (const Case& c : cases) EXPECT_EQ(appkit::HoldsUnbreakable(c.text, 20), c.unbreakable) << c.text.toStdString();
}

class LongWordsViewTest : public TextToolsTest {
protected:
    const QString words = times(QStringLiteral("ordinary words wrap at their ends "), 12).trimmed();
    const QString japanese = times(QStringLiteral("日本語の文章は、空白を使わずに書かれます。"), 20);
    const QString longWord = QString(appkit::kLongWord * 4, u'x');

    void setString(const QString& s) {
        send(view, "setString:", s.toStdString());
        QApplication::processEvents();
    }
    // The lines of a paragraph as the view laid them out.
    std::vector<QTextLine> lines(int paragraph) {
        QTextLayout* l = doc()->findBlockByNumber(paragraph).layout();
        std::vector<QTextLine> out;
        for (int i = 0; l && i < l->lineCount(); ++i) out.push_back(l->lineAt(i));
        return out;
    }
    // Every line of the paragraph but its last ends at a space.
    void expectWrappedAtWordEnds(int paragraph) {
        const QString t = doc()->findBlockByNumber(paragraph).text();
        const std::vector<QTextLine> ls = lines(paragraph);
        ASSERT_GT(ls.size(), 2u) << "the paragraph must take several lines";
        for (size_t i = 0; i + 1 < ls.size(); ++i)
            EXPECT_EQ(t.at(ls[i].textStart() + ls[i].textLength() - 1), u' ') << "line " << i;
    }
    bool wrapsAnywhere() const { return appkit::WrapsAnywhere(*doc()); }
};

TEST_F(LongWordsViewTest, OrdinaryTextAndJapaneseWrapAtWordEndsAndALongWordIsBrokenToTheWidth) {
    setString(japanese + u'\n' + words);
    EXPECT_FALSE(wrapsAnywhere()) << "Japanese breaks between its characters: it is no long word";
    expectWrappedAtWordEnds(1);

    setString(words + u'\n' + longWord);
    EXPECT_TRUE(wrapsAnywhere());
    const std::vector<QTextLine> ls = lines(1);
    ASSERT_GT(ls.size(), 2u);
    int shown = 0;
    for (const QTextLine& l : ls) {
        EXPECT_LE(l.naturalTextWidth(), doc()->textWidth() + 0.5);
        shown += l.textLength();
    }
    EXPECT_EQ(shown, longWord.size()) << "every character of the word is on a line";

    // A text without one put in whole is wrapped at word boundaries again.
    setString(words + u'\n' + japanese);
    EXPECT_FALSE(wrapsAnywhere());
    expectWrappedAtWordEnds(0);
}

TEST_F(LongWordsViewTest, ALongWordMadeByTypingDeletingOrPastingWrapsTheTextAnywhere) {
    const QString almost(appkit::kLongWord - 1, u'x');
    // Typing the character that makes the word long.
    setString(words + u'\n' + almost);
    EXPECT_FALSE(wrapsAnywhere());
    select(int(view->length()), 0);
    type(QStringLiteral("y"));
    EXPECT_TRUE(wrapsAnywhere());

    // Deleting the space between two halves.
    setString(words + u'\n' + almost + u' ' + almost);
    EXPECT_FALSE(wrapsAnywhere());
    select(words.size() + 1 + almost.size() + 1, 0);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(doc()->lastBlock().length() - 1, 2 * almost.size());
    EXPECT_TRUE(wrapsAnywhere());

    // Pasting one in the middle of an ordinary paragraph.
    setString(words + u'\n' + words);
    select(int(words.size()) / 2, 0);
    QGuiApplication::clipboard()->setText(longWord);
    editor()->paste();
    EXPECT_EQ(doc()->toPlainText(), words.left(words.size() / 2) + longWord + words.mid(words.size() / 2) + u'\n' + words);
    EXPECT_TRUE(wrapsAnywhere());
}

} // namespace
