// The shared application's typed sends: each reaches a method the application has
// (a misspelt selector would raise here) and does its work.
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include "app/NativeApplication.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/Install.h"
#include "platform/appkit/NSApplication.h"
#include "platform/appkit/PageSetup.h"
#include "platform/objc/MessageSend.h"
#include "tests/support/TestServices.h"

namespace {

// Exercises the static calls of NativeApplication against the installed application object and
// checks what they change: panels become visible, or a counter in a replaced dialog handler goes
// up. Both tests install the application layer first and create TestServices before they replace
// the handler. The second test separates looking up a receiver from sending to it.
TEST(NativeApplication, IsTheSharedApplicationAndItsSendsArriveAndAct) {
    appkit::Install();
    ASSERT_NE(NativeApplication::Shared(), nullptr);
    EXPECT_EQ(NativeApplication::Shared(), appkit::SharedApplication());
    EXPECT_EQ(NativeApplication::MainMenu(),
              objc::msgSend<objc::id>(appkit::SharedApplication(), objc::sel("mainMenu")));

    EXPECT_NO_THROW(NativeApplication::OrderFrontStandardAboutPanel());
    ASSERT_NE(appkit::AboutPanel(), nullptr);
    EXPECT_TRUE(appkit::AboutPanel()->isVisible());
    // The panel is shared, so it is hidden again and does not stay open for later tests.
    appkit::AboutPanel()->hide();

    EXPECT_NO_THROW(NativeApplication::OrderFrontFontPanel());
    EXPECT_TRUE(appkit::FontPanel::Shared().isVisible());
    appkit::FontPanel::Shared().hide();

    vmtest::TestServices services;
    int layouts = 0;
    // The comma expression counts the call and then returns false as the dialog's answer.
    fw::services().pageSetupDialog = [&](QDialog&) { return ++layouts, false; };
    EXPECT_NO_THROW(NativeApplication::RunPageLayout());
    EXPECT_EQ(layouts, 1);
}

TEST(NativeApplication, ActionsGoToWhatTakesThemAndNowhereElse) {
    appkit::Install();
    vmtest::TestServices services;
    int layouts = 0;
    fw::services().pageSetupDialog = [&](QDialog&) { return ++layouts, false; };
    // The application itself takes the page layout action.
    const objc::SEL pageLayout = objc::sel("runPageLayout:");
    // With no target given, the receiver must be found by the selector. The lookup must not run
    // the action: the count is 1 after lookup and send together.
    EXPECT_EQ(NativeApplication::TargetForAction(pageLayout, objc::nil, objc::nil), NativeApplication::Shared());
    EXPECT_TRUE(NativeApplication::SendAction(pageLayout, objc::nil, objc::nil));
    EXPECT_EQ(layouts, 1);
    const objc::SEL unknown = objc::sel("noOneTakesThis:");
    EXPECT_EQ(NativeApplication::TargetForAction(unknown, objc::nil, objc::nil), nullptr);
    EXPECT_FALSE(NativeApplication::SendAction(unknown, objc::nil, objc::nil));
    // Still 1, so the unknown action did not end up at the page layout either.
    EXPECT_EQ(layouts, 1);
}

} // namespace
