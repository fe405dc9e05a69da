// Magnification scales text and hit-testing alike, is clamped, and animates briefly
// through the animator; the scrollers move the text between its ends.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using objc::id;
using vmtest::AppKitTest;

// Compares what the viewport shows with what the views report at several magnifications. The
// helpers set text of one size, box the dark pixels of a grabbed picture, and map a character
// through the text layout and the scene to viewport pixels, where a test can click it or measure
// distances. Tests that look at pixels or click process events after changing the magnification,
// so that the view is up to date. The animator and the scrollers are driven by messages and
// checked against the editor's own magnification and Qt's scroll bars.
class MagnificationTest : public AppKitTest {
protected:
    void setBigText(const QString& s, double points) {
        send(view, "setString:", s.toStdString());
        QTextCursor all(view->document());
        // The size is merged into the characters already present, so the string has to be set
        // first. The selection is then reset to the start.
        all.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFontPointSize(points);
        all.mergeCharFormat(f);
        send(view, "setSelectedRange:", objc::NSMakeRange(0, 0));
        // Keep the caret out of the pictures.
        editor()->clearFocus();
        QApplication::processEvents();
    }
    // The box of the dark pixels the viewport shows.
    QRect ink() {
        editor()->viewport()->repaint();
        const QImage img = editor()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect box;
        // The box starts out null and grows by union, so a picture without dark pixels gives an
        // empty rectangle, which the caller must check before dividing by its size.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 96) box |= QRect(x, y, 1, 1);
        return box;
    }
    // Where character i of the first paragraph starts and its line's middle, on the viewport.
    QPoint onScreen(int i, double intoCharacter) {
        // Only the first paragraph is looked at, so i must lie in it and on a line that has been
        // laid out.
        const QTextBlock block = view->document()->firstBlock();
        const QRectF blockRect = view->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(i);
        const double x0 = line.cursorToX(i), x1 = line.cursorToX(i + 1);
        const QPointF doc(blockRect.left() + x0 + (x1 - x0) * intoCharacter, blockRect.top() + line.y() + line.height() / 2);
        // Going through the scene takes in magnification and scrolling, so the result can be used
        // directly as a click position.
        return editor()->mapFromScene(editor()->item()->mapToScene(doc));
    }
};

TEST_F(MagnificationTest, AGlyphShowsTwiceAsLargeAtTwo) {
    setBigText("W", 40);
    const QRect one = ink();
    ASSERT_FALSE(one.isEmpty());
    scroll->setMagnification(2.0);
    QApplication::processEvents();
    const QRect two = ink();
    ASSERT_FALSE(two.isEmpty());
    // A ratio does not depend on which font is installed; the tolerance leaves room for glyph
    // edges that fall between pixels.
    EXPECT_NEAR(double(two.height()) / one.height(), 2.0, 0.12);
    EXPECT_NEAR(double(two.width()) / one.width(), 2.0, 0.12);
}

TEST_F(MagnificationTest, AClickFindsTheSameCharacterAtEveryMagnification) {
    setBigText("abcdefghij", 20);
    // Measured before the loop changes the magnification, as the base for the distances expected
    // later: at 2.0 the same two characters should lie twice as far apart.
    const double atOne = onScreen(6, 0.25).x() - onScreen(0, 0).x();
    for (double m : {1.0, 2.0, 0.5, 3.7}) {
        scroll->setMagnification(m);
        QApplication::processEvents();
        const QPoint p = onScreen(6, 0.25);
        // Distances on screen scale with the magnification.
        EXPECT_NEAR(p.x() - onScreen(0, 0).x(), atOne * m, 2.0) << m;
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, p);
        // A quarter of the way into character 6 is nearer to its left edge, so the click puts an
        // empty selection before it.
        EXPECT_EQ(send<objc::NSRange>(view, "selectedRange"), objc::NSMakeRange(6, 0)) << "at " << m;
    }
}

TEST_F(MagnificationTest, TheTextWrapsAtTheVisibleWidth) {
    setBigText(QString("word ").repeated(200), 14);
    for (double m : {1.0, 2.0, 0.5}) {
        scroll->setMagnification(m);
        // The layout width is in unmagnified units: a viewport 600 pixels wide would give 300 at
        // 2.0 and 1200 at 0.5.
        EXPECT_NEAR(view->document()->textWidth(), editor()->viewport()->width() / m, 1.0) << m;
        EXPECT_NEAR(send<objc::NSRect>(view, "bounds").size.width, editor()->viewport()->width() / m, 1.0);
    }
}

TEST_F(MagnificationTest, ValuesAreClampedToTheScrollViewsLimits) {
    struct Case {
        double asked, got;
    } cases[] = {{1.5, 1.5}, {10, 4.0}, {0.1, 0.25}, {4.0, 4.0}, {0.25, 0.25}, {-2, 0.25}};
    // The limits are 0.25 and 4, so 10 becomes 4 and -2 becomes 0.25. Both the scroll view's value
    // and the editor's are read, since the two are held apart during an animation.
    for (const Case& c : cases) {
        send(scroll, "setMagnification:", c.asked);
        EXPECT_DOUBLE_EQ(send<double>(scroll, "magnification"), c.got) << c.asked;
        EXPECT_DOUBLE_EQ(editor()->magnification(), c.got) << c.asked;
    }
}

TEST_F(MagnificationTest, TheAnimatorReachesTheValueBriefly) {
    id animator = send<id>(scroll, "animator");
    ASSERT_NE(animator, nullptr);
    send(animator, "setMagnification:", 1.01);
    // The value is the new one at once; the picture follows within a moment.
    EXPECT_DOUBLE_EQ(send<double>(scroll, "magnification"), 1.01);
    send(animator, "setMagnification:", 3.0);
    EXPECT_TRUE(scroll->isAnimating());
    // Waiting runs the event loop, which lets the animation advance. The editor is checked
    // afterwards because the scroll view already reports the target while the picture is still on
    // its way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scroll->isAnimating(); }, 2000));
    EXPECT_DOUBLE_EQ(editor()->magnification(), 3.0);
    send(animator, "setMagnification:", 99.0);
    EXPECT_DOUBLE_EQ(send<double>(scroll, "magnification"), 4.0);
    // Ends the animation without waiting, so the editor must be at the clamped 4.0 on the very
    // next line.
    scroll->finishAnimation();
    EXPECT_DOUBLE_EQ(editor()->magnification(), 4.0);
    EXPECT_NEAR(view->document()->textWidth(), editor()->viewport()->width() / 4.0, 1.0);
}

} // namespace

namespace {

class ScrollerTest : public vmtest::AppKitTest {};

TEST_F(ScrollerTest, ScrollersMoveBetweenTheEndsOfTheText) {
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\n";
    send(view, "setString:", lines);
    editor()->viewport()->repaint();
    QApplication::processEvents();
    objc::id vertical = send<objc::id>(scroll, "verticalScroller");
    auto* bar = editor()->verticalScrollBar();
    // With a maximum of 0 both ends would be the same value and the checks below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    send(vertical, "setFloatValue:", 1.0f);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FLOAT_EQ(send<float>(vertical, "floatValue"), 1.0f);
    send(vertical, "setFloatValue:", 0.0f);
    EXPECT_EQ(bar->value(), 0);
    // Nothing to scroll sideways: the value stays put.
    send(scroll, "setHasHorizontalScroller:", objc::YES);
    EXPECT_TRUE(send<objc::BOOL>(scroll, "hasHorizontalScroller"));
    send(send<objc::id>(scroll, "horizontalScroller"), "setFloatValue:", 1.0f);
    EXPECT_EQ(editor()->horizontalScrollBar()->value(), 0);
}

} // namespace
