/*
 * Sets up the application with its menu bar, and for AreaTest a plain window with one text area on
 * top of that. item() and marked() search `bar`, so they need SetUp to have run. AreaTest runs the
 * base SetUp before making its window and leaves deletion to the base TearDown, which goes through
 * the windows the application lists.
 */
#include "tests/tools/ToolsFixture.h"

#include <QApplication>

#include "app/GlobalModule.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Install.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"

namespace toolstest {

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void ToolsTest::SetUp() {
    GlobalModule::ResetToInitialValues();
    // The menu's icons are the pictures the build drew.
    fw::testing::SetExecutablePath(std::string(VM_BUNDLE_BIN) + "/velmarine");
    appkit::Install();
    app = std::make_unique<App>();
    app->Register();
    app->MenuBar = MainMenuBar::Instance();
    bar = app->MenuBar;
}

void ToolsTest::TearDown() {
    if (app)
        for (auto* w : app->Windows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    app.reset();
    bar.reset();
    GlobalModule::ResetToInitialValues();
}

fw::MenuItem& ToolsTest::item(const std::string& name, int index) const {
    fw::MenuItemPtr found = bar->FindItem(name, index);
    if (!found) throw std::runtime_error("no menu item " + name + "(" + std::to_string(index) + ")");
    return *found;
}

std::vector<int> ToolsTest::marked(const std::string& name, int last) const {
    std::vector<int> on;
    for (int i = 0; i <= last; ++i)
        if (item(name, i).Checked()) on.push_back(i);
    return on;
}

void AreaTest::SetUp() {
    ToolsTest::SetUp();
    window = new fw::Window();
    window->SetWidth(1000);
    window->SetHeight(900);
    auto a = std::make_shared<fw::TextArea>(window);
    a->SetName("MainTextArea");
    // The local shared pointer ends with SetUp and `area` is a plain pointer, so it is the
    // window's registration that has to keep the text area alive.
    window->RegisterControl(a);
    a->SetFrame(142, 7, 850, 878);
    area = a.get();
    window->Show();
    Settle();
}

void AreaTest::TearDown() {
    ToolsTest::TearDown();
    // Cleared only after the base has deleted the windows, so that neither pointer is left
    // pointing at a freed object.
    window = nullptr;
    area = nullptr;
}

} // namespace toolstest
