// Leaving a menu with Escape gives the menu bar the keyboard; the document window's
// commands and menu enabling still start from its text view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>

#include "app/MenuAccessors.h"
#include "platform/framework/Application.h"
#include "platform/framework/TextArea.h"
#include "tests/window/WindowFixture.h"

namespace {

using windowtest::WindowTest;

class MenuKeyboard : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        area = window->MainTextArea();
        ASSERT_NE(area, nullptr);
        area->SetText("alpha beta");
        window->Activate();
        QApplication::setActiveWindow(window->widget());
        area->SetFocus();
        settle();
        bar = window->widget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
    }
    bool enabledAfterPass(const char* name) {
        fw::Application::Instance()->RunEnablePass(window);
        return window->MenuBar()->FindItem(name)->Enabled();
    }
    void choose(const char* name) {
        bool handled = false;
        fw::Application::Instance()->DispatchMenuItem(*window->MenuBar()->FindItem(name), window, &handled);
        EXPECT_TRUE(handled) << name;
    }
    fw::TextArea* area = nullptr;
    QMenuBar* bar = nullptr;
};

TEST_F(MenuKeyboard, TheFindItemAndTheEditCommandsStillReachTheTextView) {
    ASSERT_TRUE(enabledAfterPass("EditFind"));
    // What Escape out of an open menu does: the bar takes the keyboard.
    bar->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    EXPECT_TRUE(enabledAfterPass("EditFind"));
    EXPECT_EQ(window->FocusControl(), area);

    // Select All and Copy act on the text, not on the bar (and call no missing method).
    choose("EditSelectAll");
    EXPECT_EQ(area->SelLength(), 10);
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha beta");
}

TEST_F(MenuKeyboard, SelectAllOnTheTextViewSelectsEverything) {
    area->SetSelection(2, 0);
    choose("EditSelectAll");
    EXPECT_EQ(area->SelStart(), 0);
    EXPECT_EQ(area->SelLength(), 10);
}

} // namespace
