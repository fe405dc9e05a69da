// What a window's designer properties make of its frame, its native handle, and the
// implicit instance of a window that has closed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "platform/framework/Application.h"
#include "platform/framework/Window.h"

namespace {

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

class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override { app.Register(); }
    void TearDown() override {
        while (!app.Windows().empty()) delete app.Windows().front();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Window::SetHandleFactory(nullptr);
    }
    fw::Application app;
};

TEST_F(WindowFrameTest, TheDesignersKindButtonsAndSizeReachTheFrame) {
    Panel* panel = fw::Implicit<Panel>();
    QWidget* w = panel->widget();
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w->minimumSize(), QSize(300, 200));
    EXPECT_EQ(w->maximumSize(), QSize(300, 200));

    // Changed later and applied again: a closable, resizable panel.
    panel->HasCloseButton = true;
    panel->Resizeable = true;
    panel->Show();
    panel->ApplyFrameProperties();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->isVisible());
    panel->SetWidth(400);
    EXPECT_EQ(panel->Width(), 400);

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
    EXPECT_NE(second, first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fw::Implicit<Panel>(), second);
}

TEST_F(WindowFrameTest, TheNativeHandleIsMadeOnceAndKeptWithTheWindow) {
    int made = 0;
    auto keeper = std::make_shared<int>(0);
    std::weak_ptr<int> kept = keeper;
    fw::Window::SetHandleFactory([&](fw::Window&) {
        ++made;
        return fw::Window::NativeHandle{reinterpret_cast<objc::id>(keeper.get()), std::move(keeper)};
    });
    auto* w = fw::NewWindow<fw::Window>();
    EXPECT_NE(w->Handle(), nullptr);
    EXPECT_EQ(w->Handle(), w->Handle());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(kept.expired());
    delete w;
    EXPECT_TRUE(kept.expired());

    fw::Window::SetHandleFactory(nullptr);
    auto* without = fw::NewWindow<fw::Window>();
    EXPECT_EQ(without->Handle(), nullptr);
}

} // namespace
