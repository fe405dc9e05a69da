// The shared application: the responder chain of the key window for actions, and the
// standard about panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSMenu.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/framework/Application.h"
#include "platform/objc/Runtime.h"

namespace {

using objc::id;
using objc::sel;

// Exercises action dispatch, item validation and the about panel of the shared application.
// Responder classes built at run time stand in for a view, its superview, a window and two
// delegates, and their actions write to this log, which SetUp empties. An action without an
// explicit target is looked for from the first responder along nextResponder to the window, then
// at the window's delegate, the application and the application's delegate. The fixture supplies
// the key window through a provider, which TearDown has to remove because the application object
// is shared between tests.
struct Log {
    static inline std::vector<std::string> entries;
};

// A responder that takes the actions named in its class and logs who ran them with which sender.
objc::Class responderClass(const std::string& name, std::vector<std::string> actions) {
    objc::ClassBuilder b(name, objc::NSResponderClass());
    for (auto& a : actions) {
        // Built per action and captured by value, because the method outlives both the loop and
        // this function's arguments. A call with a sender logs "VMChainView sharedAction: sender";
        // without one the last word is missing.
        const std::string who = name + " " + a;
        b.method(a.c_str(), [who](id, id sender) { Log::entries.push_back(who + (sender ? " sender" : "")); });
    }
    return b.cls();
}

// Built once per process, as the static local runs its initialiser a single time. First responder
// and delegate are read from the instance at each call, so a test can swap them without a new
// class.
objc::Class windowClass() {
    static objc::Class cls = [] {
        objc::ClassBuilder b("VMChainWindow", objc::NSResponderClass());
        b.method("firstResponder", [](id self) { return self->associatedObject("first"); })
            .method("delegate", [](id self) { return self->associatedObject("delegate"); })
            .method("windowAction:", [](id, id) { Log::entries.push_back("window windowAction:"); });
        return b.cls();
    }();
    return cls;
}

// The result of new belongs to the caller, so callers put it in a Ref with adopt, which adds no
// further count.
id make(objc::Class c) { return objc::msgSend<id>(c, sel("new")); }

class SharedApplication : public ::testing::Test {
protected:
    void SetUp() override {
        appkit::EnsureApplicationClasses();
        Log::entries.clear();
        // Static because SetUp runs before each test while a class name is to be registered once.
        // sharedAction: is in both the view's class and the superview's, so the lookup has to
        // choose by order.
        static objc::Class viewClass = responderClass("VMChainView", {"viewAction:", "sharedAction:"});
        static objc::Class superClass = responderClass("VMChainSuper", {"superAction:", "sharedAction:"});
        static objc::Class delegateClass = responderClass("VMChainDelegate", {"delegateAction:"});
        static objc::Class appDelegateClass = responderClass("VMChainAppDelegate", {"appDelegateAction:"});
        view = objc::Ref<>::adopt(make(viewClass));
        superview = objc::Ref<>::adopt(make(superClass));
        window = objc::Ref<>::adopt(make(windowClass()));
        windowDelegate = objc::Ref<>::adopt(make(delegateClass));
        appDelegate = objc::Ref<>::adopt(make(appDelegateClass));
        // Links view to superview to window. The window gets no next responder here; its delegate
        // is reached through the delegate message.
        objc::msgSend<void>(view.get(), sel("setNextResponder:"), superview.get());
        objc::msgSend<void>(superview.get(), sel("setNextResponder:"), window.get());
        window->setAssociatedObject("first", view.get());
        window->setAssociatedObject("delegate", windowDelegate.get());
        appkit::SharedApplication()->delegate = appDelegate.get();
        // The lambda captures the fixture, so it must not stay installed once the test object is
        // gone.
        appkit::SetKeyWindowProvider([this] { return window.get(); });
    }
    void TearDown() override {
        appkit::SetKeyWindowProvider(nullptr);
        // The application outlives the fixture, whose reference to the delegate ends with it;
        // clearing the pointer keeps it from dangling.
        appkit::SharedApplication()->delegate = nullptr;
    }
    // A null second argument asks for a search along the chain; a responder given there is asked
    // alone.
    id target(const char* action, id to = nullptr) {
        return objc::msgSend<id>(appkit::SharedApplication(), sel("targetForAction:to:from:"), sel(action), to, nullptr);
    }
    objc::Ref<> view, superview, window, windowDelegate, appDelegate;
};

TEST_F(SharedApplication, TargetsAlongTheChainOfTheKeyWindow) {
    id app = appkit::SharedApplication();
    struct Case { const char* action; id expected; };
    // One row for each place an action can be found, plus an action that two responders take and
    // one that nobody takes.
    const Case cases[] = {
        {"viewAction:", view.get()},           {"sharedAction:", view.get()},   // the first in the chain
        {"superAction:", superview.get()},     {"windowAction:", window.get()},
        {"delegateAction:", windowDelegate.get()}, {"orderFrontStandardAboutPanel:", app},
        {"appDelegateAction:", appDelegate.get()}, {"nobodyAction:", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(target(c.action), c.expected) << c.action;
    // An explicit target answers when it takes the action, else nothing does.
    EXPECT_EQ(target("superAction:", superview.get()), superview.get());
    // The view in the chain takes this action, yet the answer is null: with an explicit target
    // there is no falling back to the chain.
    EXPECT_EQ(target("viewAction:", superview.get()), nullptr);
    EXPECT_EQ(objc::msgSend<id>(app, sel("targetForAction:"), sel("viewAction:")), view.get());
    // Without a key window only the application and its delegate are left.
    appkit::SetKeyWindowProvider(nullptr);
    EXPECT_EQ(target("viewAction:"), nullptr);
    // Still found without a window, because the application's delegate does not depend on one.
    EXPECT_EQ(target("appDelegateAction:"), appDelegate.get());
    EXPECT_EQ(objc::msgSend<id>(app, sel("keyWindow")), nullptr);
}

TEST_F(SharedApplication, SendActionPerformsOnTheTargetWithTheSender) {
    id app = appkit::SharedApplication();
    auto send = [&](const char* action, id to, id from) {
        return objc::msgSend<objc::BOOL>(app, sel("sendAction:to:from:"), sel(action), to, from);
    };
    EXPECT_EQ(send("sharedAction:", nullptr, view.get()), objc::YES);
    EXPECT_EQ(send("superAction:", superview.get(), nullptr), objc::YES);
    EXPECT_EQ(send("nobodyAction:", nullptr, view.get()), objc::NO);
    // A null action name is refused as well, even with a sender given.
    EXPECT_EQ(send(nullptr, nullptr, view.get()), objc::NO);
    // Comparing the whole log also shows that the two refused calls ran nothing. The first entry
    // has a sender and the second does not, as they were sent.
    EXPECT_EQ(Log::entries, (std::vector<std::string>{"VMChainView sharedAction: sender", "VMChainSuper superAction:"}));
}

TEST_F(SharedApplication, SharedAndFoundByName) {
    objc::Class cls = objc::NSClassFromString("NSApplication");
    ASSERT_TRUE(cls);
    id a = objc::msgSend<id>(cls, sel("sharedApplication"));
    EXPECT_EQ(a, appkit::SharedApplication());
    EXPECT_EQ(objc::msgSend<id>(cls, sel("sharedApplication")), a);
    // The application is the end of the line; its delegate is consulted separately, not as a next
    // responder.
    EXPECT_EQ(objc::msgSend<id>(a, sel("nextResponder")), nullptr);
}

TEST_F(SharedApplication, ValidationAsAppKitDoesIt) {
    // validateMenuItem: first, else validateUserInterfaceItem:, else enabled.
    static objc::Class both = objc::ClassBuilder("VMValidateBoth", objc::NSResponderClass())
                                  .method("validateMenuItem:", [](id, id) -> objc::BOOL { return objc::NO; })
                                  .method("validateUserInterfaceItem:", [](id, id) -> objc::BOOL { return objc::YES; });
    static objc::Class ui = objc::ClassBuilder("VMValidateUI", objc::NSResponderClass())
                                .method("validateUserInterfaceItem:", [](id, id) -> objc::BOOL { return objc::NO; })
                                .method("uiAction:", [](id, id) {});
    auto b = objc::Ref<>::adopt(make(both));
    auto u = objc::Ref<>::adopt(make(ui));
    auto plain = objc::Ref<>::adopt(make(objc::NSResponderClass()));
    // The two methods of this class disagree, so a false result can come just from
    // validateMenuItem: being asked first.
    EXPECT_FALSE(appkit::ValidateItem(b.get(), nullptr));
    EXPECT_FALSE(appkit::ValidateItem(u.get(), nullptr));
    EXPECT_TRUE(appkit::ValidateItem(plain.get(), nullptr));

    // A native menu's update validates the items that have an action.
    fw::Application application;
    application.Register();
    auto bar = std::make_shared<fw::MenuItem>("");
    auto top = std::make_shared<fw::MenuItem>("Top");
    auto withAction = std::make_shared<fw::MenuItem>("Find");
    auto withoutAction = std::make_shared<fw::MenuItem>("Plain");
    bar->Append(top);
    top->Append(withAction);
    top->Append(withoutAction);
    // Disabled beforehand, so that an update which enabled items without an action would be
    // noticed.
    withoutAction->SetEnabled(false);
    objc::msgSend<void>(appkit::NativeItemFor(withAction), sel("setAction:"), sel("viewAction:"));
    objc::msgSend<void>(appkit::NativeMenuFor(top), sel("update"));
    EXPECT_TRUE(withAction->Enabled());      // the view takes it and validates nothing
    EXPECT_FALSE(withoutAction->Enabled());  // left to the framework
    // When no target is found the item is disabled, although its model was enabled until then.
    objc::msgSend<void>(appkit::NativeItemFor(withAction), sel("setAction:"), sel("nobodyAction:"));
    objc::msgSend<void>(appkit::NativeMenuFor(top), sel("update"));
    EXPECT_FALSE(withAction->Enabled());
    // Makes the UI-validating object the first responder in place of the view. Its link to the
    // window is set next, since a new object is not yet part of the chain.
    window->setAssociatedObject("first", u.get());
    objc::msgSend<void>(u.get(), sel("setNextResponder:"), window.get());
    objc::msgSend<void>(appkit::NativeItemFor(withAction), sel("setAction:"), sel("uiAction:"));
    // The update before left the item disabled. Without enabling it again, the final check would
    // pass even if validation did nothing.
    withAction->SetEnabled(true);
    objc::msgSend<void>(appkit::NativeMenuFor(top), sel("update"));
    EXPECT_FALSE(withAction->Enabled());
}

TEST_F(SharedApplication, TheAboutPanelShowsNameAndVersionWithoutBlocking) {
    fw::Application application;
    // The major number alone is set; the panel fills in the rest, giving 1.0.0.
    application.Version.major = 1;
    application.Register();
    objc::msgSend<void>(appkit::SharedApplication(), sel("orderFrontStandardAboutPanel:"), nullptr);
    // Reaching this line with the panel visible is the proof that the message returned without
    // waiting for it to be closed.
    QWidget* panel = appkit::AboutPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    QStringList texts;
    // Gathers the texts of the labels at any depth, so the check does not depend on the panel's
    // layout.
    for (auto* l : panel->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Velmarine"));
    EXPECT_TRUE(texts.contains("バージョン 1.0.0"));
    // Asked again, the same panel comes to the front.
    objc::msgSend<void>(appkit::SharedApplication(), sel("orderFrontStandardAboutPanel:"), nullptr);
    EXPECT_EQ(appkit::AboutPanel(), panel);
    // Closing hides the panel, so that it is not left on screen for later tests.
    panel->close();
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
