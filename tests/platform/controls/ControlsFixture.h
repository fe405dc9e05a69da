#pragma once
// A shown window of the designed size, and controls placed on it the way the
// windows' control creation does: made, named, registered, framed, parented.
// Text areas are the program's own, over the AppKit layer's text view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/appkit/Install.h"
#include "platform/framework/Application.h"
#include "platform/framework/Control.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace vmtest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Text areas get the program's backend; a test may install its own for a while.
        appkit::EnsureClasses();
        fw::TextArea::SetBackendFactory(appkit::MakeTextAreaBackend);
        app_.Register();
        window = new fw::Window();
        window->SetWidth(1000);
        window->SetHeight(900);
        window->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        delete window;
        QApplication::processEvents();
        fw::TextArea::SetBackendFactory(nullptr);
    }

    template <class T>
    T* place(const std::string& name, int left, int top, int width, int height, fw::Control* parent = nullptr,
             int index = fw::Control::kNoIndex) {
        auto c = std::make_shared<T>(window);
        c->SetName(name);
        c->SetIndex(index);
        window->RegisterControl(c);
        c->SetFrame(left, top, width, height);
        if (parent) c->SetParent(parent);
        return c.get();
    }

    static QWidget* widgetOf(const fw::Control* c) { return static_cast<QWidget*>(c->NativeWidget()); }
    QWidget* content() const { return window->contentWidget(); }

    vmtest::TestServices services;   // first, so that it goes last
    fw::Application app_;
    fw::Window* window = nullptr;
    vmtest::ReportedErrors errors;
};

} // namespace vmtest
