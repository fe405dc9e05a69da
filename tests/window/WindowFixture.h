#pragma once
// One document window on a temporary bundle (with the build's pictures), a temporary
// settings folder and Desktop, a registered application, recorded input-source
// selections, an injected tick count and collected unhandled exceptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/TempDir.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"
#include "window/MainWindow.h"

namespace inputsource { class RecordingBackend; }

namespace windowtest {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A further document window, constructed and shown.
    template <class W = MainWindow>
    W* open();
    // Puts an empty RTFD package <name> into DataBase/<book>.
    void addPackage(const std::string& book, const std::string& name);
    // Lets queued events (paints, timers due) run.
    static void settle();

    std::string bookFolder(const std::string& book) const;

    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir bundle, config, desktop;
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;   // opened by SetUp
    inputsource::RecordingBackend* inputSources = nullptr;
    int64_t ticks = 1000;
    vmtest::ReportedErrors errors;
};

} // namespace windowtest

#include "platform/framework/Window.h"

template <class W>
W* windowtest::WindowTest::open() {
    auto* w = fw::NewWindow<W>();
    w->Show();
    settle();
    return w;
}
