#pragma once
// A shown framework window with the AppKit layer installed, and a text area on
// it whose native handle is the scroll view with its text view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsTextItem>
#include <QTest>
#include <memory>
#include <string>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSApplication.h"
#include "platform/appkit/Install.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/Application.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "platform/objc/Runtime.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace vmtest {

class AppKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        appkit::Install();
        app_.Register();
        window = new fw::Window();
        window->SetTitle("書類");
        window->SetWidth(800);
        window->SetHeight(600);
        auto area = std::make_shared<fw::TextArea>(window);
        area->SetName("MainTextArea");
        window->RegisterControl(area);
        area->SetFrame(20, 10, 600, 400);
        text = area.get();
        window->Show();
        QApplication::processEvents();
        scroll = dynamic_cast<appkit::NSScrollView*>(text->Handle());
        ASSERT_NE(scroll, nullptr);
        view = scroll->documentView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        delete window;
        QApplication::processEvents();
    }

    appkit::EditorView* editor() const { return view->editor(); }
    // Types as the keyboard does, into the focused editor.
    void type(const QString& s) {
        view->focus();
        QTest::keyClicks(editor(), s);
    }
    template <class R = void, class... A>
    R send(objc::id receiver, const char* selector, const A&... args) {
        return objc::msgSend<R>(receiver, objc::sel(selector), args...);
    }

    vmtest::TestServices services;   // first, so that it goes last
    fw::Application app_;
    fw::Window* window = nullptr;
    fw::TextArea* text = nullptr;
    appkit::NSScrollView* scroll = nullptr;
    appkit::NSTextView* view = nullptr;
    vmtest::ReportedErrors errors;
};

} // namespace vmtest
