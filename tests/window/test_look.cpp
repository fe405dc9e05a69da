// A picture of the opened window, saved as a test artifact to look at.
#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/TextArea.h"
#include "tests/support/Screenshot.h"
#include "tests/window/WindowFixture.h"

namespace {

using windowtest::WindowTest;

TEST_F(WindowTest, TheOpenedWindowLooksFinished) {
    addPackage("Books00", "議事録.RTFD");
    addPackage("Books00", "旅の記録.RTFD");
    addPackage("Books00", "Draft.RTFD");
    GlobalModule::bookTitles[0] = "仕事";
    GlobalModule::bookTitles[1] = "日記";
    MainWindow* w = open();
    w->MainTextArea()->SetText("吾輩は猫である。名前はまだ無い。\nどこで生れたかとんと見当がつかぬ。\n\nVelmarine — a word processor.");
    w->TextCountTimer_Action(w->TextCountTimer());
    settle();
    const std::string path = vmtest::SaveScreenshot(w->widget(), "document-window");
    EXPECT_NE(path, "");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
