// What a window's designer properties make of its frame, its native handle, the
// implicit instance of a window that has closed, where dialogs first appear, and
// dragging by the background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/Window.h"
#include "platform/framework/WindowPlacement.h"
#include "tests/support/ReportedErrors.h"

namespace {

// Type 3 reaches the widget as Qt::Tool. With Resizeable off, the size set here becomes both the
// minimum and the maximum, 300 x 200, so the frame cannot be stretched.
class Panel : public fw::Window {
protected:
    void Layout() override {
        SetWidth(300);
        SetHeight(200);
        Type = 3;
        HasCloseButton = HasMinimizeButton = HasMaximizeButton = false;
        Resizeable = false;
    }
};

// A window of 500 x 400 that the placement tests measure sheets and panels against.
class Document : public fw::Window {
protected:
    void Layout() override {
        Type = 0;
        SetWidth(500);
        SetHeight(400);
    }
};

class Sheet : public fw::Window {
protected:
    // Sets a size but no position, so where the sheet appears is left to the way it is shown,
    // unless a test sets Left and Top.
    void Layout() override {
        Type = 8;
        SetWidth(290);
        SetHeight(140);
    }
};

// Measures the outer frame and not the client area, so two windows with different decorations
// still compare by what is seen on the screen.
QPoint centreOf(const fw::Window* w) { return w->widget()->frameGeometry().center(); }

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override { app.Register(); }
    // The loop ends because deleting a window takes it out of app.Windows(). It asks for the front
    // one afresh each time, as the list shrinks under it.
    void TearDown() override {
        while (!app.Windows().empty()) delete app.Windows().front();
        // A closed window waits for its deferred deletion, which Qt does not deliver without a
        // running event loop. Sending the event here keeps such a window from living on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The factory is shared by all windows, and a test's lambda holds references to its own
        // locals, so it must not outlast the test.
        fw::Window::SetHandleFactory(nullptr);
    }
    fw::Application app;
    vmtest::ReportedErrors errors;
};

TEST_F(WindowFrameTest, TheDesignersKindButtonsAndSizeReachTheFrame) {
    Panel* panel = fw::Implicit<Panel>();
    QWidget* w = panel->widget();
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes are how Qt holds a window at a fixed size.
    EXPECT_EQ(w->minimumSize(), QSize(300, 200));
    EXPECT_EQ(w->maximumSize(), QSize(300, 200));

    // Changed later and applied again: a closable, resizable panel.
    panel->HasCloseButton = true;
    panel->Resizeable = true;
    panel->Show();
    // Qt hides a visible widget when its window flags change, so applying the frame must show the
    // window again. The isVisible check below guards that.
    panel->ApplyFrameProperties();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->isVisible());
    // 400 lies beyond the earlier maximum of 300, so this width holds only if applying Resizeable
    // also lifted the size limit.
    panel->SetWidth(400);
    EXPECT_EQ(panel->Width(), 400);

    // A window whose class sets no designer properties shows the defaults: an ordinary window with
    // a maximize button.
    auto* plain = fw::NewWindow<fw::Window>();
    EXPECT_EQ(plain->widget()->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(plain->widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowFrameTest, AClosedWindowIsNoLongerItsClassesImplicitInstance) {
    Panel* first = fw::Implicit<Panel>();
    EXPECT_EQ(fw::Implicit<Panel>(), first);
    first->Close();
    // Before the closed one is deleted, the next use already makes a new one.
    Panel* second = fw::Implicit<Panel>();
    // The first window still exists here, so its address cannot have been reused and different
    // pointers really mean different windows.
    EXPECT_NE(second, first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The late deletion of the first window must not clear the entry that now belongs to the
    // second.
    EXPECT_EQ(fw::Implicit<Panel>(), second);
}

TEST_F(WindowFrameTest, TheNativeHandleIsMadeOnceAndKeptWithTheWindow) {
    int made = 0;
    auto keeper = std::make_shared<int>(0);
    std::weak_ptr<int> kept = keeper;
    // The factory hands its only shared_ptr to the window, leaving the weak_ptr to tell when the
    // window lets go of it.
    fw::Window::SetHandleFactory([&](fw::Window&) {
        ++made;
        // Braces evaluate from left to right, so keeper.get() is read before keeper is moved from.
        // With the two the other way round the handle would be null.
        return fw::Window::NativeHandle{reinterpret_cast<objc::id>(keeper.get()), std::move(keeper)};
    });
    auto* w = fw::NewWindow<fw::Window>();
    EXPECT_NE(w->Handle(), nullptr);
    EXPECT_EQ(w->Handle(), w->Handle());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(kept.expired());
    delete w;
    // Nothing else owns the object by now, so it expires exactly when the window gives up its
    // handle.
    EXPECT_TRUE(kept.expired());

    fw::Window::SetHandleFactory(nullptr);
    auto* without = fw::NewWindow<fw::Window>();
    EXPECT_EQ(without->Handle(), nullptr);
}

TEST_F(WindowFrameTest, DialogsAppearOnTheirDocumentWindowNotAtTheScreensCorner) {
    auto* doc = fw::NewWindow<Document>();
    doc->Show();
    doc->widget()->move(150, 120);   // inside the offscreen screen, 800 x 800
    QApplication::processEvents();

    // A sheet: centred on the window it is shown within, each time it is shown.
    auto* sheet = fw::NewWindow<Sheet>();
    QPoint sheetCentre;
    // ShowModalWithin does not return until the sheet is hidden, so the measuring and hiding are
    // queued first and run from inside its event loop. Without the Hide the test would hang.
    QTimer::singleShot(0, [&] {
        sheetCentre = centreOf(sheet);
        sheet->Hide();
    });
    sheet->ShowModalWithin(doc);
    // Centres are whole pixels, so a difference of two in all, across and down together, is
    // allowed for rounding.
    EXPECT_LE((sheetCentre - centreOf(doc)).manhattanLength(), 2);

    // A panel that nothing placed: on the front document window, and where it was left after that.
    Panel* panel = fw::Implicit<Panel>();
    panel->Show();
    EXPECT_LE((centreOf(panel) - centreOf(doc)).manhattanLength(), 2);
    panel->Hide();
    // Moved while hidden, so the next Show has a chance to place the panel again and must not take
    // it.
    panel->widget()->move(20, 700);
    panel->Show();
    EXPECT_EQ(panel->widget()->pos(), QPoint(20, 700));

    // One its code placed keeps that place.
    auto* placed = fw::NewWindow<Sheet>();
    placed->SetLeft(50);
    placed->SetTop(60);
    // Read back before Show instead of taken as (50, 60), so the check is only that showing does
    // not move the window.
    const QPoint there = placed->widget()->pos();
    placed->Show();
    EXPECT_EQ(placed->widget()->pos(), there);
}

TEST_F(WindowFrameTest, PanelsGoBesideTheirWindowWithoutHidingEachOther) {
    auto* doc = fw::NewWindow<Document>();
    doc->Show();
    // Leaves room on the right: without decorations the window covers x = 20 to 519, and a panel
    // 200 wide still fits on a screen of 800.
    doc->widget()->move(20, 40);
    QApplication::processEvents();
    const QRect frame = doc->widget()->frameGeometry();
    std::vector<std::unique_ptr<QWidget>> panels;
    for (int i = 0; i < 2; ++i) {
        panels.push_back(std::make_unique<QWidget>(nullptr, Qt::Tool));
        panels.back()->resize(200, 120);
        fw::PlaceBeside(panels.back().get(), doc->widget());
        // Shown before the next one is placed. PlaceBeside is given just the panel and the window,
        // so it has to find the panels already there by itself.
        panels.back()->show();
        const QRect at = panels.back()->frameGeometry();
        EXPECT_GT(at.left(), frame.right()) << "right of the window, where the screen has room";
        EXPECT_GT(at.top(), frame.top()) << "not over its menu bar";
    }
    EXPECT_FALSE(panels[0]->frameGeometry().intersects(panels[1]->frameGeometry()));
}

TEST_F(WindowFrameTest, AWindowMovableByItsBackgroundFollowsADragThere) {
    Panel* panel = fw::Implicit<Panel>();
    panel->Show();
    panel->widget()->move(100, 100);
    QApplication::processEvents();
    QWidget* content = panel->contentWidget();

    // Not movable: a drag on the background leaves the window where it is.
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(content, QPoint(80, 60));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(panel->widget()->pos(), QPoint(100, 100));

    panel->SetMovableByBackground(true);
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(content, QPoint(80, 60));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(80, 60));
    // The drag runs from (30, 30) to (80, 60), that is 50 across and 30 down, so (100, 100)
    // becomes (150, 130).
    EXPECT_EQ(panel->widget()->pos(), QPoint(150, 130));
}

} // namespace
