// Steps by words in the editor under real mouse and key input: a double-click picks
// the dictionary word under the mouse (Japanese, Chinese, mixed, never across
// punctuation), a drag after it goes by words, Ctrl+Left/Right move by words
// (Shift extends), Ctrl+Backspace/Delete delete a word, and the find panel's
// whole-word option matches whole Japanese words only.
#include <QCheckBox>

#include "platform/appkit/FindPanel.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using vmtest::TextToolsTest;

class WordStepsTest : public TextToolsTest {
protected:
    void setText(const QString& s) {
        send(view, "setString:", s.toStdString());
        select(0, 0);
        QApplication::processEvents();
    }
    void doubleClickOn(int position) {
        view->focus();
        QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, {}, shownMiddle(position));
    }
    QString selected() const { return view->textCursor().selectedText(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m) {
        view->focus();
        QTest::keyClick(editor(), k, m);
    }
    void vertical(bool on) {
        send(view, "setLayoutOrientation:", objc::NSInteger(on ? 1 : 0));
        QApplication::processEvents();
    }
};

struct PickCase {
    const char16_t* text;
    const char16_t* on;   // the double-click is on the first character of its first occurrence
    const char16_t* word;
};

const PickCase kPicks[] = {
    {u"これは日本語の文です。次の文。English word", u"本", u"日本語"},
    {u"これは日本語の文です。次の文。English word", u"は", u"は"},
    {u"これは日本語の文です。次の文。English word", u"す。", u"です"},
    {u"これは日本語の文です。次の文。English word", u"。次", u"。"},
    {u"これは日本語の文です。次の文。English word", u"glish", u"English"},
    {u"日本語の文章です。", u"章", u"文章"},
    {u"我们是中国人，你好。", u"国", u"中国人"},
    {u"我们是中国人，你好。", u"，", u"，"},
    {u"私はTokyoに住んでいます", u"ky", u"Tokyo"},
    {u"彼は「はい」と言った。", u"い」", u"はい"},
    {u"彼は「はい」と言った。", u"」", u"」"},
};

TEST_F(WordStepsTest, ADoubleClickSelectsTheDictionaryWordUnderTheMouse) {
    for (bool turned : {false, true}) {
        vertical(turned);
        for (const PickCase& c : kPicks) {
            const QString text = QString::fromUtf16(c.text);
            setText(text);
            doubleClickOn(int(text.indexOf(QString::fromUtf16(c.on))));
            EXPECT_EQ(selected(), QString::fromUtf16(c.word)) << (turned ? "vertical: " : "") << text.toStdString()
                                                             << " on " << QString::fromUtf16(c.on).toStdString();
        }
    }
}

TEST_F(WordStepsTest, ADragAfterADoubleClickTakesWholeWords) {
    setText(QString::fromUtf16(u"これは日本語の文です。"));
    const QPoint start = shownMiddle(4);   // 本
    QWidget* vp = editor()->viewport();
    view->focus();
    QTest::mouseDClick(vp, Qt::LeftButton, {}, start);
    // The button goes down for the double-click's second press and stays down while dragging.
    QMouseEvent press(QEvent::MouseButtonDblClick, start, vp->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &press);
    auto dragTo = [&](int position) {
        const QPoint p = shownMiddle(position);
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &move);
    };
    dragTo(8);   // で
    EXPECT_EQ(selected(), QString::fromUtf16(u"日本語の文です"));
    dragTo(1);   // れ, before the picked word: it stays whole, and これ is taken whole
    EXPECT_EQ(selected(), QString::fromUtf16(u"これは日本語"));
    const QPoint end = shownMiddle(1);
    QMouseEvent release(QEvent::MouseButtonRelease, end, vp->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(vp, &release);
    EXPECT_EQ(selected(), QString::fromUtf16(u"これは日本語"));
    // A third click right after a double-click still takes the whole paragraph.
    setText(QString::fromUtf16(u"これは日本語の文です。\n次"));
    QTest::mouseDClick(vp, Qt::LeftButton, {}, shownMiddle(4));
    QTest::mouseClick(vp, Qt::LeftButton, {}, shownMiddle(4));
    EXPECT_EQ(selected().left(11), QString::fromUtf16(u"これは日本語の文です。"));
}

TEST_F(WordStepsTest, CtrlArrowsMoveByWordsAndShiftExtends) {
    setText(QString::fromUtf16(u"日本語の文です。次\nEnglish word"));
    // Forward: each word and mark, over the paragraph's end, past the space.
    std::vector<int> went;
    for (int i = 0; i < 9; ++i) {
        key(Qt::Key_Right, Qt::ControlModifier);
        went.push_back(int(selection().location));
    }
    EXPECT_EQ(went, (std::vector<int>{3, 4, 5, 7, 8, 9, 10, 18, 22}));
    went.clear();
    for (int i = 0; i < 9; ++i) {
        key(Qt::Key_Left, Qt::ControlModifier);
        went.push_back(int(selection().location));
    }
    EXPECT_EQ(went, (std::vector<int>{18, 10, 9, 8, 7, 5, 4, 3, 0}));
    // Shift keeps the anchor.
    select(3, 0);
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(), QString::fromUtf16(u"日本語"));
    select(4, 0);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(), QString::fromUtf16(u"文です"));
}

TEST_F(WordStepsTest, CtrlBackspaceAndDeleteTakeOneWordAsOneUndoStep) {
    const QString text = QString::fromUtf16(u"日本語の文章です。");
    setText(text);
    select(6, 0);   // after 文章
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(view->string(), QString::fromUtf16(u"日本語のです。"));
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(view->string(), QString::fromUtf16(u"日本語の。"));
    view->undo();
    EXPECT_EQ(view->string(), QString::fromUtf16(u"日本語のです。"));
    view->undo();
    EXPECT_EQ(view->string(), text);
    // With a selection up, the selection goes instead.
    select(0, 1);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(view->string(), QString::fromUtf16(u"本語の文章です。"));
    // A text that cannot be edited keeps its words.
    send(view, "setEditable:", objc::NO);
    select(3, 0);
    key(Qt::Key_Backspace, Qt::ControlModifier);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(view->string(), QString::fromUtf16(u"本語の文章です。"));
}

TEST_F(WordStepsTest, TheFindPanelsWholeWordOptionMatchesWholeDictionaryWords) {
    setText(QString::fromUtf16(u"日本語と日本。日本人、日本"));
    appkit::FindPanel& panel = appkit::FindPanel::Shared();
    panel.orderFront(*view);
    auto* words = panel.findChild<QCheckBox*>("FindPanelWholeWords");
    ASSERT_NE(words, nullptr);
    appkit::TextFinder::findString() = QString::fromUtf16(u"日本");
    auto starts = [&] {
        std::vector<int> out;
        for (const objc::NSRange& r : tools()->finder().matches()) out.push_back(int(r.location));
        return out;
    };
    EXPECT_EQ(starts(), (std::vector<int>{0, 4, 7, 11}));
    words->click();
    EXPECT_EQ(starts(), (std::vector<int>{4, 11}));
    words->click();
    EXPECT_EQ(starts(), (std::vector<int>{0, 4, 7, 11}));
    panel.close();
}

} // namespace
