// The bridge functions over a small menu tree: parents by identity, native menus and items
// found by caption, the shared application, the input source.
#include <gtest/gtest.h>

#include "app/Bridge.h"
#include "app/NativeMenu.h"
#include "platform/appkit/NSMenu.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/inputsource/TextInputSources.h"
#include "platform/objc/Runtime.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using fw::MenuItemPtr;
using menutest::MenuTest;
using objc::id;
using objc::sel;

MenuItemPtr mk(const char* caption, const char* name) { return std::make_shared<fw::MenuItem>(caption, name); }

// The small tree stands beside the designer's bar, so the tests have both a menu the application
// uses and a real one it doesn't. Captions repeat on purpose, and orphan is never appended, so it
// has no holder at all.
class Bridge : public MenuTest {
protected:
    // bar ─ Alpha ─ One, Sub ─ (Same, AB&C, A&B&C), One (twin)
    //     ─ Beta  ─ Same, Deep ─ Leaf ─ Leaf2
    //     ─ Empty
    MenuItemPtr tree = mk("", "Bar"), alpha = mk("Alpha", "Alpha"), one = mk("One", "One"), sub = mk("Sub", "Sub"),
                same1 = mk("Same", "Same"), plainAmp = mk("AB&C", "PlainAmp"), twoAmps = mk("A&B&C", "TwoAmps"),
                oneTwin = mk("One", "One"), beta = mk("Beta", "Beta"), same2 = mk("Same", "Same"),
                deep = mk("Deep", "Deep"), leaf = mk("Leaf", "Leaf"), leaf2 = mk("Leaf2", "Leaf2"),
                empty = mk("Empty", "Empty"), orphan = mk("Orphan", "Orphan");
    void SetUp() override {
        MenuTest::SetUp();
        tree->Append(alpha);
        alpha->Append(one);
        alpha->Append(sub);
        sub->Append(same1);
        sub->Append(plainAmp);
        sub->Append(twoAmps);
        alpha->Append(oneTwin);
        tree->Append(beta);
        beta->Append(same2);
        beta->Append(deep);
        deep->Append(leaf);
        leaf->Append(leaf2);
        tree->Append(empty);
        // From here the application's bar is the tree, while the fixture's bar member still holds
        // the one installed by MenuTest::SetUp.
        app->MenuBar = tree;
    }
};

// same1 and same2 share caption and name, so a search that compared either instead of the pointer
// would give sub as the parent of both.
TEST_F(Bridge, GetParentOfFindsTheHolderByIdentity) {
    struct Case { const char* what; MenuItemPtr item; MenuItemPtr parent; };
    const Case cases[] = {
        {"a top menu", alpha, tree},         {"an empty top menu", empty, tree},
        {"an item of a top menu", one, alpha}, {"an item of a submenu", same1, sub},
        {"its twin elsewhere", same2, beta},  {"a deep item", leaf2, leaf},
        {"the bar", tree, nullptr},           {"nothing", nullptr, nullptr},
        {"an item of no menu", orphan, nullptr}, {"the designer's bar is not the application's", bar, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalModule::GetParentOf(c.item), c.parent) << c.what;
    // The item still hangs under alpha, but without a bar there is no root to search from, so the
    // answer is nullptr.
    app->MenuBar = nullptr;
    EXPECT_EQ(GlobalModule::GetParentOf(one), nullptr);
}

TEST_F(Bridge, NativeMenusAndItemsByCaption) {
    id main = GlobalModule::MainMenu();
    ASSERT_TRUE(main);
    EXPECT_EQ(GlobalModule::GetNSMenu(tree), main);
    EXPECT_EQ(objc::msgSend<id>(GlobalModule::NSApp(), sel("mainMenu")), main);
    // The three are Alpha, Beta and Empty: nested items count in their own menus, not in the bar.
    EXPECT_EQ(objc::msgSend<objc::NSInteger>(main, sel("numberOfItems")), 3);

    id subMenu = GlobalModule::GetNSMenu(sub);
    EXPECT_EQ(subMenu, appkit::NativeMenuFor(sub));
    EXPECT_EQ(objc::msgSend<objc::NSInteger>(subMenu, sel("numberOfItems")), 3);
    EXPECT_EQ(GlobalModule::GetNSMenu(empty), appkit::NativeMenuFor(empty));   // a top menu, even empty
    EXPECT_EQ(GlobalModule::GetNSMenu(one), nullptr);                           // no submenu
    EXPECT_EQ(GlobalModule::GetNSMenu(nullptr), nullptr);
    EXPECT_EQ(GlobalModule::GetNSMenu(orphan), nullptr);
    // Leaf is itself an item of Deep but holds Leaf2, so it has a native menu as well as a native
    // item.
    EXPECT_EQ(GlobalModule::GetNSMenu(leaf), appkit::NativeMenuFor(leaf));

    EXPECT_EQ(GlobalModule::GetNSMenuItem(same2), appkit::NativeItemFor(same2));
    EXPECT_EQ(GlobalModule::GetNSMenuItem(leaf2), appkit::NativeItemFor(leaf2));
    // The bar is a menu that no other menu holds, so no native item stands for it.
    EXPECT_EQ(GlobalModule::GetNSMenuItem(tree), nullptr);
    EXPECT_EQ(GlobalModule::GetNSMenuItem(nullptr), nullptr);
    // Two items of one menu with one caption: the first of them answers for both.
    EXPECT_EQ(GlobalModule::GetNSMenuItem(oneTwin), appkit::NativeItemFor(one));
    // Only the first "&" goes: "A&B&C" is looked up as "AB&C", which "AB&C" itself is not.
    id found = GlobalModule::GetNSMenuItem(twoAmps);
    // The two captions cross over. Looking up "A&B&C" searches for the title "AB&C", which is the
    // native title of twoAmps itself, because the native side drops the first "&" too. plainAmp
    // stands earlier and its caption reads "AB&C", but its native title is "ABC", so the search
    // passes it by.
    EXPECT_EQ(found, appkit::NativeItemFor(twoAmps));
    EXPECT_EQ(objc::msgSend<std::string>(found, sel("title")), "AB&C");
    EXPECT_EQ(objc::msgSend<std::string>(GlobalModule::GetNSMenuItem(plainAmp), sel("title")), "ABC");
}

TEST_F(Bridge, ClassesSelectorsAndObjects) {
    EXPECT_TRUE(GlobalModule::NSClassFromString("NSApplication"));
    EXPECT_TRUE(GlobalModule::NSClassFromString("NSMenuItem"));
    EXPECT_EQ(GlobalModule::NSClassFromString("NoSuchClass"), nullptr);
    // A message to what an unknown class gives is nil.
    EXPECT_EQ(GlobalModule::NSNew(GlobalModule::NSClassFromString("NoSuchClass")), nullptr);
    EXPECT_EQ(GlobalModule::NSSelectorFromString("performFindPanelAction:"), sel("performFindPanelAction:"));
    EXPECT_EQ(GlobalModule::NSApp(), GlobalModule::NSApp());
    const objc::Ref<> item = GlobalModule::Init(GlobalModule::Alloc(GlobalModule::NSClassFromString("NSMenuItem")));
    ASSERT_TRUE(item);
    // A count of 2 would mean that the reference from Alloc was retained again instead of taken
    // over, and the object would outlive the Ref.
    EXPECT_EQ(item->retainCount(), 1);   // held once, by the Ref
    objc::msgSend<void>(item, sel("setTitle:"), "free");
    EXPECT_EQ(objc::msgSend<std::string>(item, sel("title")), "free");
}

TEST_F(Bridge, NativeMenuItemSettersReadBack) {
    id item = GlobalModule::GetNSMenuItem(leaf2);
    ASSERT_TRUE(item);
    // Values go in through the NativeMenuItem setters and come back through raw messages, so a
    // setter is checked against the native object and not against a wrapper of its own kind.
    NativeMenuItem::SetTag(item, 7);
    EXPECT_EQ(objc::msgSend<objc::NSInteger>(item, sel("tag")), 7);
    NativeMenuItem::SetTarget(item, GlobalModule::MainMenu());
    EXPECT_EQ(objc::msgSend<id>(item, sel("target")), GlobalModule::MainMenu());
    // A nil target is a valid setting: AppKit then looks for the receiver of the action along the
    // responder chain.
    NativeMenuItem::SetTarget(item, objc::nil);
    EXPECT_EQ(objc::msgSend<id>(item, sel("target")), nullptr);
    NativeMenuItem::SetAction(item, sel("print:"));
    EXPECT_EQ(objc::msgSend<objc::SEL>(item, sel("action")), sel("print:"));
    // Two routes lead from Deep to its menu, through the native item's submenu and through the
    // lookup by menu item, and both have to end at the same object.
    EXPECT_EQ(NativeMenuItem::Submenu(GlobalModule::GetNSMenuItem(deep)), GlobalModule::GetNSMenu(deep));
    EXPECT_EQ(NativeMenu::ItemWithTitle(GlobalModule::GetNSMenu(deep), "Leaf"), GlobalModule::GetNSMenuItem(leaf));
    // The byte 0xff can't occur in valid UTF-8, so this title matches no item; the lookup has to
    // answer nullptr for it rather than fail.
    EXPECT_EQ(NativeMenu::ItemWithTitle(GlobalModule::GetNSMenu(deep), "\xff"), nullptr);
}

TEST_F(Bridge, KeyScriptSelectsTheJapaneseSourceForEveryModeButZero) {
    struct Case { int mode; bool japanese; std::vector<std::string> calls; };
    // Mode -1 shows that the test is for zero and not for a positive number. The order of the
    // calls matters as well: a copied source is owned by the caller, so it is released once, and
    // only after the selection that uses it.
    const Case cases[] = {
        {1, true, {"copy ja", "select ja", "release ja"}},
        {-1, true, {"copy ja", "select ja", "release ja"}},
        {0, true, {"copy ascii", "select ascii", "release ascii"}},
        {1, false, {"copy ja"}},   // a missing source is neither selected nor released
    };
    for (const auto& c : cases) {
        auto backend = std::make_unique<inputsource::RecordingBackend>(
            inputsource::RecordingBackend::Options{c.japanese, true, inputsource::noErr});
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // recorder belongs to the services from then on and the next case puts another in its
        // place, so its calls are read within the same turn of the loop.
        auto* recorder = backend.get();
        fw::services().inputBackend = std::move(backend);
        GlobalModule::KeyScript(c.mode);
        EXPECT_EQ(recorder->calls(), c.calls) << c.mode;
    }
}

} // namespace
