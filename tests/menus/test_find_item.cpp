// The find item enables itself through the responder chain and sends its action with
// its native item as sender.
#include <gtest/gtest.h>

#include <map>

#include "app/Bridge.h"
#include "menus/SubMenuItem.h"
#include "platform/appkit/NSApplication.h"
#include "platform/objc/Runtime.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using menutest::MenuTest;
using objc::id;
using objc::sel;

// The members are static because the methods of the runtime classes below have no fixture to write
// to. They outlast a test, so SetUp has to reset them.
struct Log {
    static inline std::vector<std::string> asked;
    static inline objc::NSInteger tagSeen = -1;
    static inline id sender = nullptr;
};

// A first responder that takes the find action and answers the validations it was made with:
// 'Y' yes, 'N' no, '-' does not answer that message.
objc::Class responderClass(char menuItem, char interfaceItem) {
    // A class name can be registered only once per runtime, so each combination is built on first
    // use and then reused. 'Y' with '-' becomes "VMFindTargetYx", as a hyphen doesn't belong in a
    // class name.
    static std::map<std::string, objc::Class> made;
    const std::string name = std::string("VMFindTarget") + (menuItem == '-' ? 'x' : menuItem) +
                             (interfaceItem == '-' ? 'x' : interfaceItem);
    if (auto it = made.find(name); it != made.end()) return it->second;
    objc::ClassBuilder b(name, objc::NSResponderClass());
    b.method("performFindPanelAction:", [](id, id s) {
        Log::sender = s;
        // The tag is read while the action runs, so it shows what the sender held at the moment of
        // sending.
        Log::tagSeen = objc::msgSend<objc::NSInteger>(s, sel("tag"));
    });
    // For '-' the method is left out altogether, because not responding to a validation is a
    // different case from answering NO.
    if (menuItem != '-')
        b.method("validateMenuItem:", [menuItem](id, id item) -> objc::BOOL {
            Log::asked.push_back("validateMenuItem:");
            return menuItem == 'Y';
        });
    if (interfaceItem != '-')
        b.method("validateUserInterfaceItem:", [interfaceItem](id, id item) -> objc::BOOL {
            Log::asked.push_back("validateUserInterfaceItem:");
            return interfaceItem == 'Y';
        });
    return made[name] = b.cls();
}

objc::Class windowClass() {
    static objc::Class cls = objc::ClassBuilder("VMFindWindow", objc::NSResponderClass())
                                 .method("firstResponder", [](id self) -> id {
                                     return self->associatedObject("first");
                                 });
    return cls;
}

class FindItem : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Log::asked.clear();
        Log::tagSeen = -1;
        Log::sender = nullptr;
        window = objc::Ref<>::adopt(objc::msgSend<id>(windowClass(), sel("new")));
        // The provider captures this fixture, so it must not stay installed once the fixture is
        // gone.
        appkit::SetKeyWindowProvider([this] { return window.get(); });
        // The cast gives null if the item is missing or of another type; the ASSERT then keeps the
        // test body from running with a null find.
        find = std::dynamic_pointer_cast<SubMenuItem>(bar->FindItem("EditFind"));
        ASSERT_TRUE(find);
    }
    void TearDown() override {
        // The provider goes first, so nothing that runs while the windows close can ask for the
        // key window through it.
        appkit::SetKeyWindowProvider(nullptr);
        MenuTest::TearDown();
    }
    // A view as first responder, below a plain superview, below the window.
    void focus(objc::Class viewClass) {
        auto view = objc::Ref<>::adopt(objc::msgSend<id>(viewClass, sel("new")));
        auto superview = objc::Ref<>::adopt(objc::msgSend<id>(objc::NSResponderClass(), sel("new")));
        // The chain runs from the view to the superview to the window, so a target search has more
        // than one step to make.
        objc::msgSend<void>(view.get(), sel("setNextResponder:"), superview.get());
        objc::msgSend<void>(superview.get(), sel("setNextResponder:"), window.get());
        // Both objects have to outlive the local Refs, so they are stored on the window. "super"
        // is not read back here; it is there to keep the middle of the chain alive. A later call
        // replaces both.
        window->setAssociatedObject("first", view.get());
        window->setAssociatedObject("super", superview.get());
    }
    objc::Ref<> window;
    std::shared_ptr<SubMenuItem> find;
};

// A target with no validation counts as willing; otherwise one YES is enough. The case "both YES"
// also shows that the second validation is asked even when the first has already agreed.
TEST_F(FindItem, EnablesByTheValidationOfTheTargetInTheChain) {
    struct Case { const char* what; char menuItem, interfaceItem; bool enabled; std::vector<std::string> asked; };
    const Case cases[] = {
        {"neither validation", '-', '-', true, {}},
        {"menu item NO", 'N', '-', false, {"validateMenuItem:"}},
        {"menu item YES", 'Y', '-', true, {"validateMenuItem:"}},
        {"interface item only, NO", '-', 'N', false, {"validateUserInterfaceItem:"}},
        {"interface item only, YES", '-', 'Y', true, {"validateUserInterfaceItem:"}},
        {"both, one NO", 'N', 'Y', true, {"validateMenuItem:", "validateUserInterfaceItem:"}},
        {"both YES", 'Y', 'Y', true, {"validateMenuItem:", "validateUserInterfaceItem:"}},
        {"both NO", 'N', 'N', false, {"validateMenuItem:", "validateUserInterfaceItem:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focus(responderClass(c.menuItem, c.interfaceItem));
        Log::asked.clear();
        // The item starts in the state opposite to the expected one, so a pass that leaves it
        // alone fails in each case.
        find->SetEnabled(!c.enabled);
        app->RunEnablePass(nullptr);
        EXPECT_EQ(find->Enabled(), c.enabled);
        EXPECT_EQ(Log::asked, c.asked);
    }
}

TEST_F(FindItem, WithoutATargetItIsDisabledAndItsActionAnswersFalse) {
    // The chain: a view that takes nothing, the window.
    focus(objc::NSResponderClass());
    app->RunEnablePass(nullptr);
    EXPECT_FALSE(find->Enabled());
    EXPECT_FALSE(find->Event_Action());
    // No key window at all.
    appkit::SetKeyWindowProvider(nullptr);
    // The pass above left the item disabled, so it is enabled again; otherwise the next check
    // would hold even if the pass did nothing.
    find->SetEnabled(true);
    app->RunEnablePass(nullptr);
    EXPECT_FALSE(find->Enabled());
}

TEST_F(FindItem, ThePassPointsTheNativeItemAtTheChainAndTheActionSendsIt) {
    focus(responderClass('Y', '-'));
    id native = GlobalModule::GetNSMenuItem(find);
    ASSERT_TRUE(native);
    EXPECT_EQ(objc::msgSend<std::string>(native, sel("title")), "...を検索する");
    // A wrong target and a wrong tag are planted first, so the checks after the pass prove that it
    // overwrites them. The nil target is what sends the action along the responder chain.
    objc::msgSend<void>(native, sel("setTarget:"), window.get());
    objc::msgSend<void>(native, sel("setTag:"), objc::NSInteger(7));
    app->RunEnablePass(nullptr);
    EXPECT_EQ(objc::msgSend<id>(native, sel("target")), nullptr);
    EXPECT_EQ(objc::msgSend<objc::SEL>(native, sel("action")), sel("performFindPanelAction:"));
    EXPECT_EQ(objc::msgSend<objc::NSInteger>(native, sel("tag")), 1);

    // The tag is spoiled once more after the pass. The responder sees 1 only if the tag is written
    // again on the way to sending the action.
    objc::msgSend<void>(native, sel("setTag:"), objc::NSInteger(0));
    // No document window is given, so no window handler runs first; the item still finds its
    // target through the key window.
    EXPECT_TRUE(app->DispatchMenuItem(*find, nullptr));
    EXPECT_EQ(Log::sender, native);
    EXPECT_EQ(Log::tagSeen, 1);
}

TEST_F(FindItem, TheActionComesFromTheNameWithoutRegardToCase) {
    struct Case { const char* name; const char* action; };
    const Case cases[] = {{"EditFind", "performFindPanelAction:"}, {"editfind", "performFindPanelAction:"},
                          {"FilePrint", "print:"}, {"FILEPAGESETUP", "runPageLayout:"}, {"Other", nullptr}};
    for (const auto& c : cases) {
        // The caption is the same for all cases, so the selector can only come from the name:
        // "FILEPAGESETUP" still gives runPageLayout:, and an unknown name gives a null selector.
        SubMenuItem item("x", c.name);
        EXPECT_EQ(item.ActionSelector(), c.action ? sel(c.action) : nullptr) << c.name;
    }
    // An item without an action finds no target and is disabled.
    auto other = std::make_shared<SubMenuItem>("その他", "Other");
    // The item has to hang in the bar, since the enable pass works on the items it finds there.
    bar->FindItem("EditMenu")->Append(other);
    // This responder takes the find action and refuses nothing, so the item stays disabled for
    // lack of an action and not for lack of a willing responder.
    focus(responderClass('-', '-'));
    app->RunEnablePass(nullptr);
    EXPECT_FALSE(other->Enabled());
    EXPECT_FALSE(other->Event_Action());
}

} // namespace
