#pragma once
// The application object with start-up's version, fresh settings, and every window
// gone after each test. Errors that reach the application are collected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "platform/appkit/Install.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/Window.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace vmtest {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalModule::ResetToInitialValues();
        appkit::Install();
        app = std::make_unique<App>();
        app->Version.major = 1;
        app->Register();
        services->msgBox = [this](const std::string& m) { messages.push_back(m); };
    }
    void TearDown() override {
        // A sheet goes with the window it is attached to, so ask again after each.
        while (!app->Windows().empty()) delete app->Windows().front();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Window::SetHandleFactory(nullptr);
        app.reset();
    }
    // Runs f once the modal loop that the next call starts is running.
    static void whileModal(std::function<void()> f) {
        QTimer::singleShot(0, [f = std::move(f)] { f(); });
    }
    // Lets a closed window go, as the event loop does.
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    vmtest::TestServices services;   // first, so that it goes last
    std::unique_ptr<App> app;
    vmtest::ReportedErrors errors;
    std::vector<std::string> messages;
};

} // namespace vmtest
