// The responder chain: tryToPerform:with: walks next responders until one acts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objc/Runtime.h"

using namespace objc;

namespace {

// Records which responder acted and with which sender.
struct Log {
    // Static, so the action lambdas reach it without a capture. It outlives a single test, which
    // is why SetUp empties it.
    static inline std::vector<std::string> entries;
};

// Registers the class on the first call and returns the same one afterwards. The local static is
// needed because ClassBuilder throws on a name that is already registered, and SetUp comes here
// before each test.
Class ViewClass() {
    static Class cls = ClassBuilder("VMTestView", NSResponderClass())
                           .method("viewAction:", [](id, id sender) { Log::entries.push_back("view " + ToString(sender)); })
                           .method("sharedAction:", [](id, id sender) { Log::entries.push_back("view shared"); });
    return cls;
}

Class WindowClass() {
    static Class cls = ClassBuilder("VMTestWindow", NSResponderClass())
                           .method("windowAction:", [](id, id sender) { Log::entries.push_back("window " + ToString(sender)); })
                           .method("sharedAction:", [](id, id sender) { Log::entries.push_back("window shared"); })
                           .method("bare", [](id) { Log::entries.push_back("window bare"); });
    return cls;
}

// Builds the chain view, superview, window for each test. The superview is a plain responder
// without the test actions, so a message meant for the window has to pass through a link that
// can't act.
class ResponderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::entries.clear();
        view = msgSend<id>(ViewClass(), sel("new"));
        superview = msgSend<id>(NSResponderClass(), sel("new"));
        window = msgSend<id>(WindowClass(), sel("new"));
        msgSend<void>(view, sel("setNextResponder:"), superview);
        msgSend<void>(superview, sel("setNextResponder:"), window);
    }
    void TearDown() override {
        CFRelease(view);
        CFRelease(superview);
        CFRelease(window);
    }
    BOOL tryToPerform(const char* action, id object) {
        return msgSend<BOOL>(view, sel("tryToPerform:with:"), sel(action), object);
    }
    id view = nullptr;
    id superview = nullptr;
    id window = nullptr;
};

} // namespace

TEST_F(ResponderTest, TheFirstResponderThatRespondsActs) {
    EXPECT_EQ(msgSend<id>(view, sel("nextResponder")), superview);
    EXPECT_EQ(tryToPerform("windowAction:", CFSTR("sender")), YES);
    EXPECT_EQ(tryToPerform("viewAction:", CFSTR("item")), YES);
    // View and window both have this method; the view comes first and the walk stops there, so
    // window shared is not logged.
    EXPECT_EQ(tryToPerform("sharedAction:", nil), YES);
    EXPECT_EQ(tryToPerform("bare", nil), YES);   // a method without an argument takes none
    EXPECT_EQ(Log::entries, (std::vector<std::string>{"window sender", "view item", "view shared", "window bare"}));
    EXPECT_EQ(Responder::FindResponder(view, sel("windowAction:")), window);
    EXPECT_EQ(Responder::FindResponder(view, sel("nobodyAction:")), nullptr);
}

TEST_F(ResponderTest, NoResponderMeansNo) {
    EXPECT_EQ(tryToPerform("nobodyAction:", nil), NO);
    EXPECT_EQ(tryToPerform(nullptr, nil), NO);
    EXPECT_TRUE(Log::entries.empty());
    // Cutting the chain hides the window.
    msgSend<void>(superview, sel("setNextResponder:"), nil);
    // The view still leads to the superview, but that is now the last link.
    EXPECT_EQ(tryToPerform("windowAction:", nil), NO);
}

TEST_F(ResponderTest, AChainInACircleIsAnErrorNotAHang) {
    // The window now leads back to the view, so a walk for an action that nobody has would go
    // round without end. Performing and searching must both throw instead.
    msgSend<void>(window, sel("setNextResponder:"), view);
    EXPECT_THROW(tryToPerform("nobodyAction:", nil), Exception);
    EXPECT_THROW(Responder::FindResponder(view, sel("nobodyAction:")), Exception);
    // Opens the ring again, so the next walk ends at the window and answers NO.
    msgSend<void>(window, sel("setNextResponder:"), nil);
    EXPECT_EQ(tryToPerform("nobodyAction:", nil), NO);   // the depth count is back to zero
}
