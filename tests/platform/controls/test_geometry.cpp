// Frames in window coordinates (also inside parent controls), negative positions,
// the edge locks on resize, stacking by creation order and lookups of set members.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/framework/BevelButton.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextField.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

class GeometryTest : public ControlsTest {};

TEST_F(GeometryTest, ChildFramesAreWindowCoordinatesWhateverTheOrderOfFrameAndParent) {
    auto* strip = place<fw::Canvas>("TabRightCanvas", 400, -79, 500, 35);
    // The designer data sets the frame first; code may also set the parent first.
    auto* title = place<fw::Label>("windowTitle", 400, -67, 120, 18, strip);
    auto count = std::make_shared<fw::Label>(window);
    count->SetName("BarText");
    count->SetIndex(3);
    window->RegisterControl(count);
    count->SetParent(strip);
    count->SetFrame(805, -63, 70, 16);

    EXPECT_EQ(widgetOf(title)->parentWidget(), widgetOf(strip));
    EXPECT_EQ(widgetOf(title)->geometry(), QRect(0, 12, 120, 18));
    EXPECT_EQ(widgetOf(count.get())->geometry(), QRect(405, 16, 70, 16));
    // The strip itself lies above the content area, out of sight.
    EXPECT_EQ(widgetOf(strip)->geometry(), QRect(400, -79, 500, 35));
    EXPECT_EQ(title->Top(), -67);

    // Moving the parent moves its children in window coordinates, not inside it.
    strip->SetLeft(410);
    strip->SetTop(-70);
    EXPECT_EQ(title->Left(), 410);
    EXPECT_EQ(title->Top(), -58);
    EXPECT_EQ(widgetOf(title)->geometry(), QRect(0, 12, 120, 18));
    EXPECT_EQ(widgetOf(strip)->geometry(), QRect(410, -70, 500, 35));
}

TEST_F(GeometryTest, ANestedFieldSitsInsideItsButton) {
    auto* body = place<fw::BevelButton>("bookBody", 35, 117, 92, 13, nullptr, 9);
    auto* field = place<fw::TextField>("bookTF", 36, 118, 90, 11, body, 9);
    EXPECT_EQ(widgetOf(field)->parentWidget(), widgetOf(body));
    EXPECT_EQ(widgetOf(field)->geometry(), QRect(1, 1, 90, 11));
}

struct LockCase {
    const char* name;
    bool left, top, right, bottom;
    QRect after;   // window coordinates after the window grew by 100 x 50
};

class LockTest : public ControlsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, EdgesKeepTheirDistancesWhenTheWindowGrows) {
    const LockCase& c = GetParam();
    auto* canvas = place<fw::Canvas>("c", 142, 7, 850, 878);
    canvas->LockLeft = c.left;
    canvas->LockTop = c.top;
    canvas->LockRight = c.right;
    canvas->LockBottom = c.bottom;
    const QSize before = content()->size();
    window->SetWidth(window->Width() + 100);
    window->SetHeight(window->Height() + 50);
    QApplication::processEvents();
    ASSERT_EQ(content()->size(), before + QSize(100, 50));
    EXPECT_EQ(QRect(canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()), c.after);
    EXPECT_EQ(widgetOf(canvas)->geometry(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockTest,
                         ::testing::Values(LockCase{"AllFourGrow", true, true, true, true, QRect(142, 7, 950, 928)},
                                           LockCase{"LeftTopStay", true, true, false, false, QRect(142, 7, 850, 878)},
                                           LockCase{"RightBottomMove", false, false, true, true, QRect(242, 57, 850, 878)},
                                           LockCase{"HeightOnly", true, true, false, true, QRect(142, 7, 850, 928)},
                                           LockCase{"NoLocksStay", false, false, false, false, QRect(142, 7, 850, 878)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometryTest, ALockedChildFollowsItsParentsChange) {
    // The footer strip stretches and moves down; the corner in it keeps to the strip's right edge.
    auto* footer = place<fw::Canvas>("FutterCanvas", 0, 885, 1000, 15);
    footer->LockLeft = footer->LockRight = footer->LockBottom = true;
    footer->LockTop = false;
    auto* edge = place<fw::Canvas>("EdgeCanvas", 985, 885, 15, 15, footer);
    edge->LockLeft = edge->LockTop = false;
    edge->LockRight = edge->LockBottom = true;
    auto* left = place<fw::Canvas>("LeftCanvas", 0, 0, 15, 885);
    left->LockLeft = left->LockTop = left->LockBottom = true;
    left->LockRight = false;

    window->SetWidth(window->Width() + 100);
    window->SetHeight(window->Height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(QRect(footer->Left(), footer->Top(), footer->Width(), footer->Height()), QRect(0, 935, 1100, 15));
    EXPECT_EQ(QRect(edge->Left(), edge->Top(), edge->Width(), edge->Height()), QRect(1085, 935, 15, 15));
    EXPECT_EQ(widgetOf(edge)->geometry(), QRect(1085, 0, 15, 15));
    EXPECT_EQ(QRect(left->Left(), left->Top(), left->Width(), left->Height()), QRect(0, 0, 15, 935));
}

TEST_F(GeometryTest, LaterControlsLieAboveEarlierOnes) {
    auto* first = place<fw::Canvas>("a", 10, 10, 100, 100);
    auto* second = place<fw::Canvas>("b", 60, 60, 100, 100);
    EXPECT_EQ(content()->childAt(80, 80), widgetOf(second));
    EXPECT_EQ(content()->childAt(20, 20), widgetOf(first));
    // Parented later into another control, a control still lies above what was made before it there.
    auto* inner1 = place<fw::Label>("l1", 20, 20, 50, 20, first);
    auto* inner2 = place<fw::Label>("l2", 30, 20, 50, 20, first);
    EXPECT_EQ(widgetOf(first)->childAt(25, 15), widgetOf(inner2));
    (void)inner1;
}

TEST_F(GeometryTest, SetMembersAreFoundByNameAndIndexWhateverTheCreationOrder) {
    for (int i : {2, 3, 0, 1, 4, 5}) place<fw::Label>("BarText", 565 + 30 * i, -63, 30, 16, nullptr, i);
    auto* single = place<fw::Label>("windowTitle", 400, -67, 120, 18);
    for (int i = 0; i < 6; ++i) {
        fw::Control* c = window->FindControl("BarText", i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->Index(), i);
        EXPECT_NE(window->Find<fw::Label>("BarText", i), nullptr);
    }
    EXPECT_EQ(window->FindControl("BarText", 6), nullptr);
    EXPECT_EQ(window->FindControl("BarText", -1), nullptr);
    EXPECT_EQ(window->FindControl("bartext", 2), nullptr);   // names are exact
    EXPECT_EQ(window->FindControl("windowTitle"), single);
    EXPECT_EQ(window->FindControl("windowTitle", 0), nullptr);
    EXPECT_EQ(window->Find<fw::Canvas>("windowTitle"), nullptr);   // found, but not of that kind
}

} // namespace

namespace {

TEST_F(GeometryTest, ALabelKeepsItsFrameAndOneLineWhateverItsText) {
    auto* title = place<fw::Label>("windowTitle", 400, -67, 120, 18);
    title->SetFontSize(14);
    title->SetText("とても長い書類の名前がここに入ります.rtfd");
    auto* w = static_cast<QLabel*>(widgetOf(title));
    EXPECT_EQ(w->geometry(), QRect(400, -67, 120, 18));
    EXPECT_FALSE(w->wordWrap());
    // Set tighter and smaller to show more of it, never below four fifths of its size.
    EXPECT_LE(w->font().pixelSize(), 14);
    EXPECT_GE(w->font().pixelSize(), 11);
    title->SetText("Velmarine");
    EXPECT_EQ(w->font().pixelSize(), 14);
}

} // namespace
