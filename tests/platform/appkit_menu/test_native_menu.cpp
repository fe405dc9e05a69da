// NSMenu and NSMenuItem follow the framework's menu tree as it changes.
#include <gtest/gtest.h>

#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSMenu.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/framework/Application.h"
#include "platform/objc/Runtime.h"
#include "tests/support/ReportedErrors.h"

namespace {

using fw::MenuItemPtr;
using objc::id;
using objc::NSInteger;
using objc::sel;

// Checks that native menus and items stay in step with a framework menu tree in both directions.
// The fixture builds a bar with two menus, one filled and one empty, and the tests reach the
// native objects either by lookup from a model item or by messages from the main menu down.
// Changes to the model must show in the native answers, and a title or enabled state set natively
// must reach the model. Tag, action and target have their home on the native item, which therefore
// has to be the same object at each lookup.
MenuItemPtr mk(const char* caption, const char* name = "") { return std::make_shared<fw::MenuItem>(caption, name); }

std::string title(id o) { return objc::msgSend<std::string>(o, sel("title")); }

class NativeMenu : public ::testing::Test {
protected:
    void SetUp() override {
        appkit::EnsureApplicationClasses();
        app.Register();
        // The bar is attached while still empty. The tests ask for native menus after the tree is
        // built, so these must show what was appended later.
        app.MenuBar = bar;
        bar->Append(file);
        file->Append(open);
        // The caption "-" makes a separator. Its native title is empty, and a search for "-" finds
        // nothing.
        file->Append(mk("-"));
        file->Append(recent);
        recent->Append(mk("report.rtf"));
        bar->Append(clip);
    }
    fw::Application app;
    vmtest::ReportedErrors errors;
    MenuItemPtr bar = mk(""), file = mk("ファイル", "FileMenu"), open = mk("開く...", "FileOpen"),
                recent = mk("最近使ったファイルを開く", "FileOpenRecent"), clip = mk("コピー履歴", "ClipbordMenu");
};

TEST_F(NativeMenu, MirrorsTheTree) {
    id main = objc::msgSend<id>(appkit::SharedApplication(), sel("mainMenu"));
    ASSERT_EQ(main, appkit::NativeMenuFor(bar));
    ASSERT_EQ(objc::msgSend<NSInteger>(main, sel("numberOfItems")), 2);
    id fileItem = objc::msgSend<id>(main, sel("itemAtIndex:"), NSInteger(0));
    EXPECT_EQ(title(fileItem), "ファイル");
    id fileMenu = objc::msgSend<id>(fileItem, sel("submenu"));
    EXPECT_EQ(fileMenu, appkit::NativeMenuFor(file));
    EXPECT_EQ(title(fileMenu), "ファイル");
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("supermenu")), main);
    // The separator counts: open is 0, the separator 1 and recent 2, which is also why
    // indexOfItem: answers 2 below.
    EXPECT_EQ(objc::msgSend<NSInteger>(fileMenu, sel("numberOfItems")), 3);
    id separator = objc::msgSend<id>(fileMenu, sel("itemAtIndex:"), NSInteger(1));
    EXPECT_EQ(objc::msgSend<objc::BOOL>(separator, sel("isSeparatorItem")), objc::YES);
    EXPECT_EQ(title(separator), "");
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "-"), nullptr);
    // A leaf has no submenu; an empty top menu still has one.
    EXPECT_EQ(objc::msgSend<id>(appkit::NativeItemFor(open), sel("submenu")), nullptr);
    EXPECT_TRUE(objc::msgSend<id>(objc::msgSend<id>(main, sel("itemWithTitle:"), "コピー履歴"), sel("submenu")));
    // Index 3 is one past the end. Both this and -1 answer null, so a caller has to check the
    // result.
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemAtIndex:"), NSInteger(3)), nullptr);
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemAtIndex:"), NSInteger(-1)), nullptr);
    EXPECT_EQ(objc::msgSend<id>(appkit::NativeItemFor(open), sel("menu")), fileMenu);
    EXPECT_EQ(objc::msgSend<NSInteger>(fileMenu, sel("indexOfItem:"), appkit::NativeItemFor(recent)), 2);
    EXPECT_EQ(objc::msgSend<NSInteger>(fileMenu, sel("indexOfItemWithTitle:"), "nothing"), -1);
}

TEST_F(NativeMenu, FollowsCaptionsAndItemsChangedAtRunTime) {
    id fileMenu = appkit::NativeMenuFor(file);
    id native = objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "開く...");
    ASSERT_EQ(native, appkit::NativeItemFor(open));
    open->SetText("縦書きに変更");
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "開く..."), nullptr);
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "縦書きに変更"), native);   // the same object
    EXPECT_EQ(title(native), "縦書きに変更");

    // An item added in front with the same caption is found first.
    auto front = mk("縦書きに変更", "Other");
    file->Insert(0, front);
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "縦書きに変更"), appkit::NativeItemFor(front));
    // With the front item gone, the same caption leads back to the item of open: a search by title
    // takes the first match in the present order.
    file->Remove(0);
    EXPECT_EQ(objc::msgSend<id>(fileMenu, sel("itemWithTitle:"), "縦書きに変更"), native);

    // A menu emptied and refilled, and an item that gets children.
    clip->Append(mk("entry"));
    // Fetched once and kept, so the count going from 1 to 0 shows that a menu object already
    // handed out follows the model.
    id clipMenu = appkit::NativeMenuFor(clip);
    EXPECT_EQ(objc::msgSend<NSInteger>(clipMenu, sel("numberOfItems")), 1);
    clip->RemoveAll();
    EXPECT_EQ(objc::msgSend<NSInteger>(clipMenu, sel("numberOfItems")), 0);
    // Still a leaf at this point. The same native item gains a submenu as soon as its model item
    // gets a child.
    EXPECT_EQ(objc::msgSend<id>(native, sel("submenu")), nullptr);
    open->Append(mk("child"));
    EXPECT_TRUE(objc::msgSend<id>(native, sel("submenu")));

    // The native title is set on the model too.
    objc::msgSend<void>(native, sel("setTitle:"), "横書きに変更");
    EXPECT_EQ(open->Text(), "横書きに変更");
}

TEST_F(NativeMenu, TargetActionTagAndStatesOnTheNativeItem) {
    id native = appkit::NativeItemFor(open);
    EXPECT_EQ(objc::msgSend<NSInteger>(native, sel("tag")), 0);
    EXPECT_EQ(objc::msgSend<objc::SEL>(native, sel("action")), nullptr);
    // The explicit NSInteger matters because msgSend deduces its argument types, and a plain 1
    // would go as an int.
    objc::msgSend<void>(native, sel("setTag:"), NSInteger(1));
    objc::msgSend<void>(native, sel("setAction:"), sel("performFindPanelAction:"));
    objc::msgSend<void>(native, sel("setTarget:"), appkit::SharedApplication());
    // Kept with the model item across lookups.
    id again = objc::msgSend<id>(appkit::NativeMenuFor(file), sel("itemWithTitle:"), "開く...");
    EXPECT_EQ(objc::msgSend<NSInteger>(again, sel("tag")), 1);
    EXPECT_EQ(objc::msgSend<objc::SEL>(again, sel("action")), sel("performFindPanelAction:"));
    EXPECT_EQ(objc::msgSend<id>(again, sel("target")), appkit::SharedApplication());
    // Enabled and checked are the model's.
    objc::msgSend<void>(native, sel("setEnabled:"), objc::NO);
    EXPECT_FALSE(open->Enabled());
    open->SetChecked(true);
    EXPECT_EQ(objc::msgSend<NSInteger>(native, sel("state")), 1);
}

TEST_F(NativeMenu, TheNativeObjectsGoWithTheirItem) {
    auto gone = mk("gone");
    file->Append(gone);
    id native = appkit::NativeItemFor(gone);
    objc::CFRetain(native);   // held past the item
    file->Remove(gone);
    // Drops the last reference the test holds to the model item; the menu gave up its own in
    // Remove. The native object now outlives its item and must answer with an empty title and no
    // submenu.
    gone.reset();
    EXPECT_EQ(title(native), "");
    EXPECT_EQ(objc::msgSend<id>(native, sel("submenu")), nullptr);
    // The one count left is from the CFRetain above, so the item gave back its own reference when
    // it went.
    EXPECT_EQ(objc::CFGetRetainCount(native), 1);
    objc::CFRelease(native);
}

} // namespace
