// Classes by name, class identity and kind, and the rules of registration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/objc/TestClasses.h"

using namespace objc;
using objctest::Classes;

// Checks the class registry from two sides: finding classes by name and asking classes and objects
// what they are, then the checks ClassBuilder makes when a class or method is added. The tests
// work on one shared registry, in which a name that is taken can't be registered again. Classes()
// supplies the common test classes, and the lookup and clash tests call it first because they
// refer to VMProbe by its name as text.
TEST(ClassLookupTest, FindsRegisteredClassesOnly) {
    Classes();
    struct Case {
        const char* name;
        bool found;
    };
    // Matching is exact: a change of case or a trailing space makes a known name unknown.
    const std::vector<Case> cases = {
        {"NSObject", true}, {"NSString", true}, {"NSResponder", true}, {"VMProbe", true},
        {"NSNoSuchClass", false}, {"nsobject", false}, {"NSObject ", false}, {"", false},
    };
    for (const auto& c : cases) {
        Class byChars = NSClassFromString(c.name);
        EXPECT_EQ(byChars != nullptr, c.found) << c.name;
        if (byChars) {
            EXPECT_EQ(byChars->name(), c.name);
        }
        // The same name goes in as a C string, a string object and a std::string, and the three
        // must give the same class. The created string is owned here, so it is released in each
        // round.
        CFStringRef s = CFStringCreateWithCString(nullptr, c.name, kCFStringEncodingUTF8);
        EXPECT_EQ(NSClassFromString(s), byChars) << c.name;
        CFRelease(s);
        EXPECT_EQ(NSClassFromString(std::string(c.name)), byChars) << c.name;
    }
    EXPECT_EQ(NSClassFromString(CFSTR("NSString")), NSStringClass());
    EXPECT_EQ(NSClassFromString(nullptr), nullptr);
    EXPECT_EQ(objc_getClass(nullptr), nullptr);
}

TEST(ClassLookupTest, AChainFromAMissingClassEndsInNil) {
    Class missing = NSClassFromString(CFSTR("NSVisualEffectViewThatIsNot"));
    ASSERT_EQ(missing, nullptr);
    // A message to nil answers nil, so alloc and init pass it along and frame gives a zero
    // rectangle.
    id obj = msgSend<id>(msgSend<id>(missing, sel("alloc")), sel("init"));
    EXPECT_EQ(obj, nil);
    EXPECT_EQ(msgSend<NSRect>(obj, sel("frame")), NSZeroRect);
}

TEST(ClassLookupTest, IdentityAndKind) {
    id derived = msgSend<id>(Classes().derivedProbe, sel("new"));
    EXPECT_EQ(msgSend<Class>(derived, sel("class")), Classes().derivedProbe);
    EXPECT_EQ(msgSend<Class>(Classes().derivedProbe, sel("class")), Classes().derivedProbe);
    EXPECT_EQ(msgSend<Class>(derived, sel("superclass")), Classes().probe);
    EXPECT_EQ(msgSend<Class>(NSObjectClass(), sel("superclass")), nullptr);
    struct Case {
        Class cls;
        BOOL kind;
        BOOL member;
    };
    // The object's class is VMDerivedProbe, whose superclass is VMProbe. It is a kind of its own
    // class and of those above it, but a member of its own class alone; a null class gives NO to
    // both.
    const std::vector<Case> cases = {
        {Classes().derivedProbe, YES, YES},
        {Classes().probe, YES, NO},
        {NSObjectClass(), YES, NO},
        {NSStringClass(), NO, NO},
        {nullptr, NO, NO},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msgSend<BOOL>(derived, sel("isKindOfClass:"), c.cls), c.kind) << class_getName(c.cls);
        EXPECT_EQ(msgSend<BOOL>(derived, sel("isMemberOfClass:"), c.cls), c.member) << class_getName(c.cls);
    }
    EXPECT_EQ(msgSend<BOOL>(Classes().derivedProbe, sel("isSubclassOfClass:"), Classes().probe), YES);
    EXPECT_EQ(msgSend<BOOL>(Classes().probe, sel("isSubclassOfClass:"), Classes().derivedProbe), NO);
    EXPECT_STREQ(object_getClassName(CFSTR("x")), "NSString");
    CFRelease(derived);
}

TEST(ClassLookupTest, RegistrationRefusesClashesAndWrongArity) {
    Classes();
    EXPECT_THROW(ClassBuilder("VMProbe", NSObjectClass()), std::logic_error);
    ClassBuilder b("VMArity", NSObjectClass());
    // The colons in the selector must match the parameters after the receiver. setValue: has one
    // colon and the lambda takes none, value has none and the lambda takes one, make:with: has two
    // and the lambda takes one.
    EXPECT_THROW(b.method("setValue:", [](id) {}), std::invalid_argument);
    EXPECT_THROW(b.method("value", [](id, long) {}), std::invalid_argument);
    EXPECT_THROW(b.classMethod("make:with:", [](Class, id) -> id { return nullptr; }), std::invalid_argument);
    // The refused make:with: must not have been added to the class.
    EXPECT_FALSE(RespondsToSelector(b.cls(), sel("make:with:")));
}

TEST(ClassLookupTest, ReceiverOfAnotherNativeTypeIsReported) {
    // A class whose methods take Probe receivers but whose instances are plain objects.
    Class odd = ClassBuilder("VMOdd", NSObjectClass()).method("value", [](objctest::Probe* p) { return p->value; });
    // This new comes from NSObject and builds a plain object, not a Probe. The send has to notice
    // that, since running the lambda would read a value field the object doesn't have.
    id obj = msgSend<id>(odd, sel("new"));
    EXPECT_THROW(msgSend<long>(obj, sel("value")), ArgumentMismatch);
    CFRelease(obj);
}
