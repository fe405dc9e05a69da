// The opened window as it is drawn: its text, its document list and its book captions
// show (the picture is kept as a test artifact to look at).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "app/GlobalModule.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextArea.h"
#include "tests/support/Screenshot.h"
#include "tests/window/WindowFixture.h"

namespace {

using windowtest::WindowTest;

// Dark pixels of the window's picture inside the control's frame: what is written there.
int InkIn(const QImage& shot, const fw::Window& w, const fw::Control& c) {
    auto* widget = static_cast<QWidget*>(c.NativeWidget());
    const QRect frame(widget->mapTo(w.widget(), QPoint(0, 0)), widget->size());
    int dark = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (shot.valid(x, y) && qGray(shot.pixel(x, y)) < 100) ++dark;
    return dark;
}

TEST_F(WindowTest, TheOpenedWindowShowsItsTextListAndBooks) {
    addPackage("Books00", "議事録.RTFD");
    addPackage("Books00", "旅の記録.RTFD");
    addPackage("Books00", "Draft.RTFD");
    GlobalModule::bookTitles[0] = "仕事";
    GlobalModule::bookTitles[1] = "日記";
    MainWindow* w = open();
    const int emptyText = InkIn(w->widget()->grab().toImage(), *w, *w->MainTextArea());
    w->MainTextArea()->SetText("吾輩は猫である。名前はまだ無い。\nどこで生れたかとんと見当がつかぬ。\n\nVelmarine — a word processor.");
    w->TextCountTimer_Action(w->TextCountTimer());
    settle();
    const QImage shot = w->widget()->grab().toImage();
    vmtest::SaveScreenshot(w->widget(), "document-window");
    EXPECT_GT(InkIn(shot, *w, *w->MainTextArea()), emptyText + 200) << "the text is drawn";
    EXPECT_EQ(w->LB0()->RowCount(), 3);
    EXPECT_GT(InkIn(shot, *w, *w->LB0()), 100) << "the document names are drawn";
    EXPECT_EQ(w->bookBody(0)->Caption(), "仕事");
    EXPECT_EQ(w->bookBody(1)->Caption(), "日記");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
