// Reference counting: alloc, init, new, retain, release, owned results, Ref,
// associated objects and the strings made for a call.
#include <gtest/gtest.h>

#include "tests/platform/objc/TestClasses.h"

using namespace objc;
using objctest::Classes;
using objctest::Probe;

namespace {

// Follows reference counts through messages, Ref, associated objects and temporary strings,
// largely by watching Probe::destroyed. That counter is static and shared by the tests, so it is
// set to zero before each one and the expected numbers are totals since the start of the test. A
// result of alloc, new or makeProbe belongs to the caller, one of borrowedProbe doesn't. Adding or
// moving a release therefore changes the numbers expected after it.
class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::destroyed = 0; }
};

} // namespace

TEST_F(LifetimeTest, AllocInitRetainRelease) {
    // alloc gives an object with one reference but doesn't run init, which is why the flag is
    // still false.
    id obj = msgSend<id>(Classes().probe, sel("alloc"));
    ASSERT_NE(obj, nullptr);
    EXPECT_FALSE(static_cast<Probe*>(obj)->initialised);
    EXPECT_EQ(msgSend<id>(obj, sel("init")), obj);
    EXPECT_TRUE(static_cast<Probe*>(obj)->initialised);
    EXPECT_EQ(msgSend<NSUInteger>(obj, sel("retainCount")), 1u);
    EXPECT_EQ(msgSend<id>(obj, sel("retain")), obj);
    // One reference from alloc and one from retain. The first release leaves 1 and the probe
    // lives; the second leaves 0 and destroys it.
    EXPECT_EQ(CFGetRetainCount(obj), 2);
    msgSend<void>(obj, sel("release"));
    EXPECT_EQ(Probe::destroyed, 0);
    msgSend<void>(obj, sel("release"));
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(LifetimeTest, NewRunsTheOverriddenInit) {
    id obj = msgSend<id>(Classes().derivedProbe, sel("new"));
    EXPECT_TRUE(static_cast<Probe*>(obj)->initialised);
    EXPECT_EQ(CFGetRetainCount(obj), 1);
    CFRelease(obj);
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(LifetimeTest, OwnedResultsAreNotLeakedWhenNotKept) {
    id obj = msgSend<id>(Classes().probe, sel("new"));
    // Asking for void means nobody takes the new object, so the send itself must release it.
    msgSend<void>(Classes().probe, sel("alloc"));          // dropped at once
    EXPECT_EQ(Probe::destroyed, 1);
    msgSend<void>(obj, sel("makeProbe"));                  // marked owned
    EXPECT_EQ(Probe::destroyed, 2);
    // The method has already made a probe when its result turns out not to be a string, so the
    // probe must be released although the send throws: 2 becomes 3.
    EXPECT_THROW(msgSend<std::string>(obj, sel("makeProbe")), ArgumentMismatch);   // not a string: still released
    EXPECT_EQ(Probe::destroyed, 3);
    id made = msgSend<id>(obj, sel("makeProbe"));          // kept: the caller owns it
    EXPECT_EQ(Probe::destroyed, 3);
    CFRelease(made);
    EXPECT_EQ(Probe::destroyed, 4);
    // This returns the receiver itself without handing over a reference. Releasing it here would
    // take obj from 1 to 0 and destroy it under the caller.
    msgSend<void>(obj, sel("borrowedProbe"));              // borrowed: nothing released
    EXPECT_EQ(CFGetRetainCount(obj), 1);
    EXPECT_EQ(msgSend<std::string>(obj, sel("description")).rfind("<VMProbe: 0x", 0), 0u);
    CFRelease(obj);
    EXPECT_EQ(Probe::destroyed, 5);
}

TEST_F(LifetimeTest, RefHoldsAndReleases) {
    {
        // adopt takes over the reference the new object starts with and adds none, so the count is
        // 1.
        auto a = Ref<Probe>::adopt(new Probe());
        EXPECT_EQ(a->retainCount(), 1);
        Ref<Probe> b = a;
        EXPECT_EQ(a->retainCount(), 2);
        // A move hands b's reference to c without touching the count, which stays at 2.
        Ref<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->retainCount(), 2);
        c.reset();
        EXPECT_EQ(a->retainCount(), 1);
    }
    EXPECT_EQ(Probe::destroyed, 1);

    // A Ref result holds one reference, whether the method hands one over or not.
    id obj = msgSend<id>(Classes().probe, sel("new"));
    {
        // makeProbe's reference is taken over, so the count stays at 1; borrowedProbe's object is
        // retained, so obj goes from 1 to 2. Leaving the block destroys the made probe and drops
        // obj back to 1.
        auto made = msgSend<Ref<Probe>>(obj, sel("makeProbe"));
        EXPECT_EQ(made->retainCount(), 1);
        auto same = msgSend<Ref<>>(obj, sel("borrowedProbe"));
        EXPECT_EQ(obj->retainCount(), 2);
        EXPECT_EQ(msgSend<BOOL>(obj, sel("isEqual:"), same), YES);   // a Ref passes as its object
        EXPECT_EQ(msgSend<id>(same, sel("self")), obj);
    }
    EXPECT_EQ(Probe::destroyed, 2);
    EXPECT_EQ(obj->retainCount(), 1);
    CFRelease(obj);
}

TEST_F(LifetimeTest, AssociatedObjectsLiveWithTheirOwner) {
    id owner = msgSend<id>(Classes().probe, sel("new"));
    auto* hung = new Probe();
    owner->setAssociatedObject("tag", hung);
    // The probe began with one reference and the owner added a second. This gives up the first, so
    // the association alone keeps it alive.
    CFRelease(hung);
    EXPECT_EQ(Probe::destroyed, 0);
    EXPECT_EQ(owner->associatedObject("tag"), hung);
    // The association holds the last reference here, so letting go of the old value before
    // retaining the new one would destroy the object being set.
    owner->setAssociatedObject("tag", hung);   // the same again keeps it alive
    EXPECT_EQ(hung->retainCount(), 1);
    CFRelease(owner);
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(LifetimeTest, StringsMadeForACallAreReleasedAfterIt) {
    static String* kept = nullptr;
    Class keeper = ClassBuilder("VMKeeper", NSObjectClass()).classMethod("keep:", [](Class, String* s) {
        kept = s;
        s->retain();
    });
    // The text becomes a String object for this call. The keeper's retain adds a second reference
    // and the send then drops its own.
    msgSend<void>(keeper, sel("keep:"), "temporary");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->utf8(), "temporary");
    EXPECT_EQ(kept->retainCount(), 1);   // only the keeper's reference is left
    CFRelease(kept);
}

TEST_F(LifetimeTest, ConstantsAndClassesAreNeverFreed) {
    CFStringRef s = CFSTR("immortal");
    // Releases without a matching retain would destroy a counted object; a constant ignores them
    // and can still be read.
    for (int i = 0; i < 5; ++i) CFRelease(s);
    EXPECT_EQ(ToString(s), "immortal");
    Class cls = Classes().probe;
    CFRelease(cls);
    EXPECT_EQ(NSClassFromString("VMProbe"), cls);
    EXPECT_EQ(msgSend<std::string>(cls, sel("description")), "VMProbe");
    // Releasing nil does nothing.
    CFRelease(nullptr);
    EXPECT_EQ(CFRetain(nullptr), nullptr);
}
