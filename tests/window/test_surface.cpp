// Moving the window by its surface, and painting its backdrop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "tests/window/WindowFixture.h"

namespace {

using windowtest::WindowTest;

TEST_F(WindowTest, DraggingMovesTheWindowByThePointersOffset) {
    window->SetLeft(200);
    window->SetTop(100);
    settle();
    // Puts the press well clear of an earlier one: two presses within 29 ticks would minimise the
    // window instead of starting a drag.
    ticks += 100;
    window->Event_MouseDown(130, 60);
    EXPECT_EQ(window->XX, 130);
    EXPECT_EQ(window->YY, 60);
    // The window moves by the difference from the pressed point: 150 - 130 = 20 to the right, 200
    // to 220, and 40 - 60 = -20 upwards, 100 to 80.
    window->Event_MouseDrag(150, 40);
    EXPECT_EQ(window->Left(), 220);
    EXPECT_EQ(window->Top(), 80);
    // The pointer is measured from the moved window: back on the pressed point, nothing moves.
    window->Event_MouseDrag(130, 60);
    EXPECT_EQ(window->Left(), 220);
    EXPECT_EQ(window->Top(), 80);
}

TEST_F(WindowTest, APressOnTheBackgroundReachesTheWindowAndItsDragFollows) {
    QWidget* content = window->contentWidget();
    window->SetLeft(300);
    window->SetTop(200);
    settle();
    ticks += 100;
    // Between the side list and the text area lies only the window's backdrop.
    const QPointF at(134, 400);
    QMouseEvent press(QEvent::MouseButtonPress, at, content->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(content, &press);
    EXPECT_EQ(window->XX, 134);
    // A move event names no button of its own and reports the left one as held. The local position
    // is 7 and 3 further on, which takes the window from 300 to 307 and from 200 to 203.
    QMouseEvent move(QEvent::MouseMove, at + QPointF(7, 3), content->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(content, &move);
    EXPECT_EQ(window->Left(), 307);
    EXPECT_EQ(window->Top(), 203);
}

// Counts the paints and still runs the window's own paint, so what is measured is the real
// behaviour.
class CountingWindow : public MainWindow {
public:
    int paints = 0;
    void Event_Paint() override {
        ++paints;
        MainWindow::Event_Paint();
    }
};

TEST_F(WindowTest, APaintRebuildsTheBackdropAtTheCurrentSizeAndCausesNoFurtherPaint) {
    auto* w = open<CountingWindow>();
    w->Invalidate();
    settle();
    ASSERT_GT(w->paints, 0) << "the platform paints shown windows";
    // A paint that invalidated its own window would keep the count rising through these five
    // rounds of events.
    const int settled = w->paints;
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(w->paints, settled);
    EXPECT_EQ(w->Backdrop(), w->WindowBack);
    EXPECT_TRUE(w->WindowMask->HasAlphaChannel());

    // The paint has to follow the new size: both the backdrop and its mask become 800 wide, and
    // the pixel read below is the centre of 800 by 600.
    w->SetWidth(800);
    w->SetHeight(600);
    w->Invalidate();
    settle();
    EXPECT_EQ(w->WindowBack->Width(), 800);
    EXPECT_EQ(w->WindowBack->Height(), 600);
    EXPECT_EQ(w->WindowMask->Width(), 800);
    // The mask of the paint is the mask colour: the backdrop stays opaque white.
    EXPECT_EQ(w->WindowBack->PixelAt(400, 300), fw::Color::RGB(255, 255, 255));
}

TEST_F(WindowTest, APaintKeepsABackdropOfTheSameSizeAndColourAndBuildsOneWhenEitherChanges) {
    auto* w = open<CountingWindow>();
    w->Invalidate();
    settle();
    const fw::PicturePtr first = w->WindowBack;
    ASSERT_TRUE(first);
    const int before = w->paints;
    w->Invalidate();
    settle();
    // Makes sure a second paint took place. Without one, the backdrop would be the same picture
    // for a trivial reason.
    ASSERT_GT(w->paints, before);
    EXPECT_EQ(w->WindowBack, first) << "nothing changed: the backdrop is kept";

    // The size stays as it was, so the colour alone must cause the new backdrop.
    w->WindowMaskColor = fw::Color::RGB(0, 0, 0);
    w->Invalidate();
    settle();
    EXPECT_NE(w->WindowBack, first);
    EXPECT_EQ(w->Backdrop(), w->WindowBack);
    // Alpha counts transparency here: 255 is fully clear, while the opaque white of the default
    // mask comes from RGB without any alpha.
    EXPECT_EQ(w->WindowBack->PixelAt(400, 300).alpha, 255) << "a black mask clears the backdrop";
}

} // namespace
