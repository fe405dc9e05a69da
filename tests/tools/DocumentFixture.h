#pragma once
// A document window for the commands' tests: the application's first window (the
// window class's implicit instance) on a temporary bundle that holds the build's
// pictures and script items, with a temporary settings folder and Desktop, the
// real menu bar, and collected unhandled exceptions and message boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/framework/Window.h"
#include "tests/support/TempDir.h"
#include "window/MainWindow.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace fw {
class FolderItem;
class TextArea;
} // namespace fw

namespace toolstest {

// A script run the test recorded instead: the item's name and its parameters.
struct ScriptRun {
    std::string item;
    std::vector<std::string> parameters;
    bool operator==(const ScriptRun&) const = default;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A further document window, constructed and shown.
    template <class W = MainWindow>
    W* open() {
        auto* w = fw::NewWindow<W>();
        w->Show();
        settle();
        return w;
    }
    static void settle();

    fw::TextArea& area() const { return *window->MainTextArea(); }
    fw::MenuItem& item(const std::string& name, int index = fw::MenuItem::kNoIndex) const;
    std::vector<int> marked(const std::string& name, int last) const;
    // Chooses the menu item in `in` (the fixture's window by default) as the user does; the
    // command's result, with a failed test when nothing handled it.
    bool choose(const std::string& name, int index = fw::MenuItem::kNoIndex, MainWindow* in = nullptr);
    // Script items run from now on are recorded in `scripts` instead of run.
    void recordScripts();
    // Runs f as the framework runs a command: an exception goes to the handler (`errors`).
    static void guarded(const std::function<void()>& f);

    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir bundle, config, desktop;
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;   // the implicit instance, opened by SetUp
    std::vector<ScriptRun> scripts;
    vmtest::ReportedErrors errors;
    std::vector<std::string> messages;   // what message boxes told the user
};

} // namespace toolstest
