#pragma once
// A shown window of the designed size, and controls placed on it the way the
// windows' control creation does: made, named, registered, framed, parented.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/framework/Application.h"
#include "platform/framework/Control.h"
#include "platform/framework/Window.h"
#include "tests/support/QtTextAreaBackend.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace vmtest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    UseQtTextAreaBackend textAreas;
    fw::Window* window = nullptr;
    vmtest::ReportedErrors errors;
};

} // namespace vmtest
