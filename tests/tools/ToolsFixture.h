#pragma once
// What the tools tests share: the application object with the real menu bar (its
// pictures from the build's bundle), the AppKit layer, collected unhandled
// exceptions, and a plain window holding one styled text area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/framework/MenuItem.h"
#include "tests/support/ReportedErrors.h"
#include "tests/support/TestServices.h"

namespace fw {
class TextArea;
class Window;
} // namespace fw

namespace toolstest {

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The member of an item set in the menu bar (fails the test when there is none).
    fw::MenuItem& item(const std::string& name, int index) const;
    // The indices of the members 0..last of a set that carry a check mark.
    std::vector<int> marked(const std::string& name, int last) const;

    vmtest::TestServices services;   // first, so that it goes last
    std::unique_ptr<App> app;
    fw::MenuItemPtr bar;
    vmtest::ReportedErrors errors;
};

class AreaTest : public ToolsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fw::Window* window = nullptr;
    fw::TextArea* area = nullptr;
};

// Lets queued events run.
void Settle();

} // namespace toolstest
