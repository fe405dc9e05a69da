// Vertical layout: columns from right to left, CJK characters upright and Latin
// turned, with the caret, the arrow keys, hit-testing, typing, input methods,
// selection and magnification working; orientation 0 brings the lines back.
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/appkit/VerticalLayout.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using vmtest::TextToolsTest;

class VerticalLayoutTest : public TextToolsTest {
protected:
    void vertical(bool on) {
        send(view, "setLayoutOrientation:", objc::NSInteger(on ? 1 : 0));
        QApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        view->focus();
        QTest::keyClick(editor(), Qt::Key(k), m);
    }
    // The box around the dark pixels of a region.
    static QRect inkBox(const QImage& img, const QRect& r) {
        QRect box;
        const QRect in = r.intersected(img.rect());
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x)
                if (vmtest::IsInk(img.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
        return box;
    }
    void bigText(const QString& s, double points = 48) {
        send(view, "setString:", s.toStdString());
        QTextCursor all(doc());
        all.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFontPointSize(points);
        all.mergeCharFormat(f);
        select(0, 0);
    }
};

TEST_F(VerticalLayoutTest, OrientationTurnsTheEditorAndComesBack) {
    EXPECT_TRUE(editor()->baseTransform().isIdentity());
    vertical(true);
    EXPECT_EQ(send<objc::NSInteger>(view, "layoutOrientation"), 1);
    EXPECT_FALSE(editor()->baseTransform().isIdentity());
    EXPECT_TRUE(editor()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(editor()->verticalScrollBar()->isVisible());
    // Lines are as long as the view is high.
    EXPECT_NEAR(editor()->item()->textWidth(), editor()->viewport()->height(), 1.0);
    vertical(false);
    EXPECT_TRUE(editor()->baseTransform().isIdentity());
    EXPECT_TRUE(editor()->verticalScrollBar()->isVisible());
    EXPECT_NEAR(editor()->item()->textWidth(), editor()->viewport()->width(), 1.0);
}

TEST_F(VerticalLayoutTest, ColumnsRunDownAndFollowFromRightToLeft) {
    send(view, "setString:", "日本語abc\n二行目");
    vertical(true);
    const QRect first = shownRect(0, 1), second = shownRect(1, 2), latin = shownRect(3, 4), nextColumn = shownRect(7, 8);
    EXPECT_GT(second.center().y(), first.center().y());
    EXPECT_NEAR(second.center().x(), first.center().x(), 2);
    EXPECT_GT(latin.center().y(), second.center().y());
    EXPECT_LE(nextColumn.right(), first.left());
    // The first column stands at the right edge.
    EXPECT_GT(first.right(), editor()->viewport()->width() - first.width() * 3);
}

TEST_F(VerticalLayoutTest, ArrowKeysMoveAsTheColumnsRead) {
    send(view, "setString:", "日本語abc\n二行目です");
    vertical(true);
    select(0, 0);
    key(Qt::Key_Down);
    EXPECT_EQ(selection().location, 1u);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selection().location, 3u);   // past the CJK into the Latin
    key(Qt::Key_Up);
    EXPECT_EQ(selection().location, 2u);
    // Left goes to the next column, right comes back.
    key(Qt::Key_Left);
    EXPECT_GE(selection().location, 7u);
    EXPECT_LE(selection().location, 12u);
    key(Qt::Key_Right);
    EXPECT_LE(selection().location, 6u);
    // Shift extends the selection along the column.
    select(0, 0);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection(), objc::NSMakeRange(0, 2));
    vertical(false);
    select(0, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(selection().location, 1u);
}

TEST_F(VerticalLayoutTest, ClicksLandOnTheCharacterUnderThemInMixedText) {
    bigText("日本abc語\nかなカナ");
    vertical(true);
    for (int target : {0, 1, 3, 4, 5, 8, 10}) {
        const QRect cell = shownRect(target, target + 1);
        // The upper part of a cell lies before the character's middle.
        const QPoint at(cell.center().x(), cell.top() + cell.height() / 4);
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(selection(), objc::NSMakeRange(objc::NSUInteger(target), 0)) << target;
    }
    // A drag down the column selects along it.
    const QRect a = shownRect(0, 1), b = shownRect(3, 4);
    QTest::mousePress(editor()->viewport(), Qt::LeftButton, {}, QPoint(a.center().x(), a.top() + 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(b.center().x(), b.top() + 2), editor()->viewport()->mapToGlobal(QPointF(b.center().x(), b.top() + 2)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor()->viewport(), &move);
    QTest::mouseRelease(editor()->viewport(), Qt::LeftButton, {}, QPoint(b.center().x(), b.top() + 2));
    EXPECT_EQ(selection(), objc::NSMakeRange(0, 3));
}

TEST_F(VerticalLayoutTest, TheWheelMovesAlongTheColumnsBySteps) {
    QString columns;
    for (int i = 0; i < 60; ++i) columns += QStringLiteral("吾輩は猫である。\n");
    bigText(columns, 20);
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers mods = {}) {
        const QPointF at = editor()->viewport()->rect().center();
        QWheelEvent e(at, editor()->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(editor()->viewport(), &e);
        QApplication::processEvents();
    };
    // Horizontal text: a notch down moves the lines up by a few lines' worth.
    QScrollBar* v = editor()->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    wheel(QPoint(0, -120));
    const int across = v->value();
    EXPECT_GT(across, 0);

    vertical(true);
    QScrollBar* h = editor()->horizontalScrollBar();
    ASSERT_GT(h->maximum() - h->minimum(), 5 * across);
    const int start = h->maximum();   // the first column, at the right
    ASSERT_EQ(h->value(), start);
    const int later = int(view->length()) - 3;
    // Down, Shift with down, and a sideways wheel to the left each show the next
    // columns, to the left, by a step as smooth as across; up comes back.
    const struct {
        QPoint angle;
        Qt::KeyboardModifiers mods;
        const char* what;
    } notches[] = {{{0, -120}, {}, "down"}, {{0, -120}, Qt::ShiftModifier, "Shift+down"}, {{120, 0}, {}, "sideways"}};
    for (const auto& n : notches) {
        h->setValue(start);
        const int x = shownRect(later, later + 1).x();
        wheel(n.angle, n.mods);
        const int moved = start - h->value();
        EXPECT_GT(moved, 0) << n.what;
        EXPECT_LT(moved, h->pageStep()) << n.what << ": not a page at once";
        EXPECT_NEAR(moved, across, across / 2 + 1) << n.what;
        EXPECT_EQ(shownRect(later, later + 1).x(), x + moved) << n.what << ": the text moves right";
        wheel(QPoint(0, 120), n.mods);
        EXPECT_EQ(h->value(), start) << n.what;
    }
    // Horizontal again, the wheel moves the lines as before.
    vertical(false);
    v->setValue(0);
    wheel(QPoint(0, -120));
    EXPECT_EQ(v->value(), across);
}

TEST_F(VerticalLayoutTest, TypingAndInputMethodsWorkInColumns) {
    vertical(true);
    type("ab");
    QInputMethodEvent preedit("にほん", {});
    QApplication::sendEvent(editor(), &preedit);
    // The input method is told a caret that lies across the column.
    const QRect caret = editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(caret.width(), caret.height());
    QInputMethodEvent commit;
    commit.setCommitString("日本");
    QApplication::sendEvent(editor(), &commit);
    EXPECT_EQ(view->string(), "ab日本");
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 0));
}

// What an input method sends while it converts: the text being composed, underlined with
// dashes, its first two characters the segment being converted (highlighted), and its
// cursor at the start of that segment, as Mozc has it.
QInputMethodEvent converting(const QString& text) {
    QTextCharFormat under;
    under.setUnderlineStyle(QTextCharFormat::DashUnderline);
    QTextCharFormat segment = under;
    segment.setBackground(QColor(0, 0, 255));
    segment.setForeground(Qt::white);
    return QInputMethodEvent(text, {{QInputMethodEvent::TextFormat, 0, 2, segment},
                                    {QInputMethodEvent::TextFormat, 2, int(text.size()) - 2, under},
                                    {QInputMethodEvent::Cursor, 0, 1, {}}});
}

TEST_F(VerticalLayoutTest, TheTextBeingConvertedShowsItsUnderlineAndSegmentInColumns) {
    bigText("ab", 36);
    vertical(true);
    select(2, 0);
    view->focus();
    QInputMethodEvent composing = converting("日本語");
    QApplication::sendEvent(editor(), &composing);
    const QImage marked = shown();
    vmtest::SaveScreenshot(window->widget(), "vertical_layout_converting");
    // The same characters committed, without the input method's marks, in the same cells.
    QInputMethodEvent commit;
    commit.setCommitString("日本語");
    QApplication::sendEvent(editor(), &commit);
    select(0, 0);
    const QImage plain = shown();
    auto blue = [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    for (int at : {2, 3}) {
        EXPECT_GT(vmtest::CountPixels(marked, shownRect(at, at + 1), blue), 100) << "segment highlight at " << at;
        EXPECT_EQ(vmtest::CountPixels(plain, shownRect(at, at + 1), blue), 0) << at;
    }
    // 語 is outside the segment: not highlighted, but underlined, so it has more ink.
    const QRect last = shownRect(4, 5);
    EXPECT_EQ(vmtest::CountPixels(marked, last, blue), 0);
    EXPECT_GT(vmtest::CountPixels(marked, last, vmtest::IsInk), vmtest::CountPixels(plain, last, vmtest::IsInk) + 8);
}

TEST_F(VerticalLayoutTest, TheInputMethodIsToldTheCaretAcrossTheColumnAfterWhatItComposes) {
    auto told = [&] {
        QInputMethodQueryEvent q(Qt::ImCursorRectangle);
        QApplication::sendEvent(editor(), &q);
        return q.value(Qt::ImCursorRectangle).toRectF().toAlignedRect();
    };
    bigText("ab", 24);
    select(2, 0);
    view->focus();
    // Horizontal text: the input method's own cursor (at the start of the segment) is told.
    QInputMethodEvent composing = converting("日本語");
    QApplication::sendEvent(editor(), &composing);
    const QRect across = told();
    QInputMethodEvent cancel;
    QApplication::sendEvent(editor(), &cancel);
    EXPECT_NEAR(across.left(), shownRect(1, 2).right(), 2);

    vertical(true);
    QApplication::sendEvent(editor(), &composing);
    const QRect during = told();
    QInputMethodEvent commit;
    commit.setCommitString("日本語");
    QApplication::sendEvent(editor(), &commit);
    // Where the caret stands once the text is committed, after 語.
    const QRect after = told();
    const QRect column = shownRect(0, 5);
    EXPECT_GT(during.width(), during.height());
    EXPECT_NEAR(during.top(), after.top(), 1);
    EXPECT_NEAR(during.top(), shownRect(4, 5).bottom(), 2);
    EXPECT_NEAR(during.left(), column.left(), 2);
    EXPECT_NEAR(during.right(), column.right(), 2);
}

TEST_F(VerticalLayoutTest, CjkStandsUprightLatinLiesTurned) {
    bigText("日I\n日I");
    select(5, 0);   // the caret away from the characters measured
    const QImage across = shown();
    const QRect hKanji = inkBox(across, shownRect(0, 1)), hLatin = inkBox(across, shownRect(1, 2));
    vmtest::SaveScreenshot(window->widget(), "vertical_layout_horizontal");
    ASSERT_FALSE(hKanji.isEmpty());
    EXPECT_GT(hKanji.height(), hKanji.width());
    EXPECT_GT(hLatin.height(), hLatin.width());

    vertical(true);
    const QImage down = shown();
    vmtest::SaveScreenshot(window->widget(), "vertical_layout");
    down.save(QString(VM_ARTIFACTS_DIR) + "/vertical_layout_editor.png");
    const QRect vKanji = inkBox(down, shownRect(0, 1)), vLatin = inkBox(down, shownRect(1, 2));
    ASSERT_FALSE(vKanji.isEmpty());
    ASSERT_FALSE(vLatin.isEmpty());
    // 日 is taller than wide when it stands; an I lying on its side is wider than tall.
    EXPECT_GT(vKanji.height(), vKanji.width());
    EXPECT_GT(vLatin.width(), vLatin.height() * 2);
    // Standing, it is drawn as it is across: the same shape, not a turned one.
    EXPECT_NEAR(vKanji.width(), hKanji.width(), 3);
    EXPECT_NEAR(vKanji.height(), hKanji.height(), 3);
    // The turned glyph under it is gone: nothing dark outside the upright one's box in its cell.
    const QRect cell = shownRect(0, 1).adjusted(1, 1, -1, -1);
    int stray = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (vmtest::IsInk(down.pixelColor(x, y)) && !vKanji.adjusted(-1, -1, 1, 1).contains(x, y)) ++stray;
    EXPECT_EQ(stray, 0);
}

TEST_F(VerticalLayoutTest, CommasAndStopsSitAtTheTopRightOfTheirCells) {
    // Ideographic spaces around them, so no neighbour's ink reaches their cells.
    bigText("　。　、　，　", 40);
    vertical(true);
    select(int(view->length()), 0);
    const QImage img = shown();
    for (int at : {1, 3, 5}) {
        const QRect cell = shownRect(at, at + 1);
        const QRect ink = inkBox(img, cell);
        ASSERT_FALSE(ink.isEmpty()) << at;
        EXPECT_GT(ink.center().x(), cell.center().x()) << at;
        EXPECT_LT(ink.center().y(), cell.center().y()) << at;
    }
    // A picture of a mixed column to look at.
    bigText("吾輩は猫である。名前はまだ無い、Latin「括弧」ー長音", 28);
    select(int(view->length()), 0);
    QApplication::processEvents();
    vmtest::SaveScreenshot(window->widget(), "vertical_layout_mixed");
}

TEST_F(VerticalLayoutTest, SelectionAndMagnificationShowOnUprightCharacters) {
    bigText("日本語", 24);
    vertical(true);
    select(0, 2);
    QImage img = shown();
    const QColor highlight = editor()->palette().color(QPalette::Inactive, QPalette::Highlight);
    auto highlighted = [&](const QRect& r) {
        return vmtest::CountPixels(img, r, [&](const QColor& c) {
            return std::abs(c.red() - highlight.red()) < 20 && std::abs(c.green() - highlight.green()) < 20 &&
                   std::abs(c.blue() - highlight.blue()) < 20;
        });
    };
    const QColor active = editor()->palette().color(QPalette::Active, QPalette::Highlight);
    if (editor()->item()->hasFocus())
        ASSERT_EQ(active, highlight) << "the test expects one highlight colour";
    EXPECT_GT(highlighted(shownRect(0, 1)), 20);
    EXPECT_GT(highlighted(shownRect(1, 2)), 20);
    EXPECT_EQ(highlighted(shownRect(2, 3).adjusted(2, 2, -2, -2)), 0);

    const QRect small = inkBox(shown(), shownRect(2, 3));
    scroll->setMagnification(2.0);
    QApplication::processEvents();
    img = shown();
    const QRect large = inkBox(img, shownRect(2, 3));
    vmtest::SaveScreenshot(window->widget(), "vertical_layout_magnified");
    EXPECT_NEAR(large.height(), small.height() * 2, 4);
    EXPECT_GT(large.height(), large.width() * 0.8);   // still standing
}

TEST_F(VerticalLayoutTest, UprightCharactersAreTheCjkOnes) {
    for (char32_t c : {U'日', U'あ', U'ア', U'한', U'Ａ', U'１', U'、', U'。', U'々', U'😀'})
        EXPECT_TRUE(appkit::VerticalLayout::IsUpright(c)) << uint32_t(c);
    for (char32_t c : {U'a', U'1', U'-', U'ー', U'「', U'」', U'（', U'～', U'—', U'é'})
        EXPECT_FALSE(appkit::VerticalLayout::IsUpright(c)) << uint32_t(c);
}

} // namespace

namespace {

struct UprightCase {
    const char* name;
    const char* text;
    int at;   // the kanji measured
    const char* family;
    void (*shape)(QTextDocument*);
};

class UprightCellTest : public VerticalLayoutTest, public ::testing::WithParamInterface<UprightCase> {};

// An upright character stands alone in its cell: taller than wide, and no turned
// copy of it left beside it, wherever the paragraph puts it.
TEST_P(UprightCellTest, StandsAloneInItsCell) {
    const UprightCase& c = GetParam();
    bigText(QString::fromUtf8(c.text), 24);
    QTextCursor all(doc());
    all.select(QTextCursor::Document);
    QTextCharFormat family;
    family.setFontFamilies({QString::fromUtf8(c.family)});
    all.mergeCharFormat(family);
    if (c.shape) c.shape(doc());
    select(int(view->length()), 0);
    // Across, the character as it is: its ink is what stands in the cell later.
    QImage img = shown();
    QRect cell = shownRect(c.at, c.at + 1);
    const QRect across = inkBox(img, cell.adjusted(1, 1, -1, -1));
    const int acrossInk = vmtest::CountPixels(img, cell, vmtest::IsInk);
    vertical(true);
    img = shown();
    cell = shownRect(c.at, c.at + 1);
    const QRect ink = inkBox(img, cell.adjusted(1, 1, -1, -1));
    vmtest::SaveScreenshot(window->widget(), std::string("vertical_upright_") + c.name);
    ASSERT_FALSE(ink.isEmpty()) << c.name;
    EXPECT_NEAR(ink.width(), across.width(), 3) << c.name;
    EXPECT_NEAR(ink.height(), across.height(), 3) << c.name;
    // No turned copy beside or under it.
    EXPECT_NEAR(vmtest::CountPixels(img, cell, vmtest::IsInk), acrossInk, acrossInk * 0.2) << c.name;
}

void firstLineIndent(QTextDocument* d) {
    QTextCursor c(d);
    QTextBlockFormat f;
    f.setTextIndent(96 / 2.54 * 2);
    c.mergeBlockFormat(f);
}
void listItem(QTextDocument* d) { QTextCursor(d).createList(QTextListFormat::ListDisc); }

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, UprightCellTest,
    ::testing::Values(UprightCase{"indented", "日本語", 1, "Noto Serif CJK JP", firstLineIndent},
                      UprightCase{"list", "日本語", 1, "Noto Serif CJK JP", listItem},
                      UprightCase{"latin_word", "abc日def", 3, "Times", nullptr},
                      UprightCase{"latin_word_one_face", "abc日def", 3, "Noto Serif CJK JP", nullptr},
                      UprightCase{"latin_line", "Latin 日 run with 漢字 inside words abc日def and more text here", 36, "Times-Roman", nullptr},
                      UprightCase{"latin_apart", "abc 日 def", 4, "Times", nullptr}),
    [](const ::testing::TestParamInfo<UprightCase>& i) { return std::string(i.param.name); });

TEST_F(VerticalLayoutTest, MagnifyingKeepsTheColumnsInView) {
    QString text;
    for (int i = 0; i < 60; ++i) text += QString::fromUtf8("縦書きの文章の列です。") + QString::number(i) + "\n";
    bigText(text, 24);
    vertical(true);
    select(0, 0);
    // Reading starts at the right edge; magnified, the first column is still there.
    EXPECT_TRUE(editor()->viewport()->rect().contains(shownRect(0, 1))) << "before";
    scroll->setMagnification(1.5);
    QApplication::processEvents();
    EXPECT_TRUE(editor()->viewport()->rect().contains(shownRect(0, 1).center())) << "magnified";
    // Scrolled on a few columns, the one in view stays in view.
    const int later = doc()->findBlockByNumber(40).position();
    send(view, "scrollRangeToVisible:", objc::NSMakeRange(objc::NSUInteger(later), 1));
    QApplication::processEvents();
    ASSERT_TRUE(editor()->viewport()->rect().contains(shownRect(later, later + 1).center()));
    ASSERT_FALSE(editor()->viewport()->rect().contains(shownRect(0, 1).center()));
    scroll->setMagnification(1.0);
    QApplication::processEvents();
    EXPECT_FALSE(editor()->viewport()->rect().contains(shownRect(0, 1).center())) << "went back to the first column";
    EXPECT_TRUE(editor()->viewport()->rect().intersects(shownRect(later, later + 1)));
}

} // namespace
