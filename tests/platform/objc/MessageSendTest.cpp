// Dispatch: nil receivers, unrecognized selectors, typed arguments and results,
// conversions and mismatches, inheritance, respondsToSelector:.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/objc/TestClasses.h"

using namespace objc;
using objctest::Classes;
using objctest::Probe;

namespace {

// Sends messages through msgSend and checks the answer, the conversion or the exception that comes
// back. A send finds the method by selector along the receiver's class chain, fits the arguments
// to its parameters, calls it and fits the result to the type asked for; a nil receiver gives zero
// instead. A missing method raises UnrecognizedSelector, a wrong count or type ArgumentMismatch.
// The fixture makes a new echo object for each test; its echo methods return what they are given,
// so a changed value points at the send.
class MessageSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        echo = msgSend<id>(Classes().echo, sel("new"));
        ASSERT_NE(echo, nullptr);
    }
    void TearDown() override { CFRelease(echo); }
    id echo = nullptr;
};

// Runs one send and returns the text of its ArgumentMismatch, so that a test can compare the whole
// message. A send that doesn't throw gives the fixed text at the end, which matches no expected
// message and so fails the comparison; other exceptions pass through to the test.
std::string MismatchMessage(const std::function<void()>& send) {
    try {
        send();
    } catch (const ArgumentMismatch& e) {
        return e.what();
    }
    return "(no ArgumentMismatch)";
}

} // namespace

// For a nil receiver the selector needn't name a real method, and the answer depends on the
// requested type alone. For a struct, zero means that its fields are zero.
TEST(MessageToNil, AnswersZeroOfEveryType) {
    id none = nil;
    SEL s = sel("anything:");
    EXPECT_EQ(msgSend<BOOL>(none, s, 1), NO);
    EXPECT_EQ(msgSend<NSInteger>(none, s, 1), 0);
    EXPECT_EQ(msgSend<NSUInteger>(none, s, 1), 0u);
    EXPECT_EQ(msgSend<double>(none, s, 1), 0.0);
    EXPECT_EQ(msgSend<float>(none, s, 1), 0.0f);
    EXPECT_EQ(msgSend<id>(none, s, 1), nil);
    EXPECT_EQ(msgSend<Class>(none, s, 1), nil);
    EXPECT_EQ(msgSend<SEL>(none, s, 1), nullptr);
    EXPECT_EQ(msgSend<NSRange>(none, s, 1), NSMakeRange(0, 0));
    EXPECT_EQ(msgSend_stret<NSRect>(none, s, 1), NSZeroRect);
    EXPECT_EQ(msgSend<std::string>(none, s, 1), "");
    EXPECT_EQ(msgSend<const char*>(none, s, 1), nullptr);
    EXPECT_NO_THROW(msgSend<void>(none, s, 1));
    // The selector ends in a colon but no argument is given; with nil as the receiver that is no
    // mismatch.
    EXPECT_EQ(objc_msgSend<id>(none, s), nil);
}

TEST(UnrecognizedSelectorTest, NamesClassAndSelector) {
    id probe = msgSend<id>(Classes().probe, sel("new"));
    try {
        // VMProbe has no such method. The text starts with a minus sign for an object and with a
        // plus sign for a class, as the second send below shows.
        msgSend<void>(probe, sel("frobnicate:"), 3);
        // Reached when the send returns normally; without it the test would pass even if nothing
        // was thrown.
        ADD_FAILURE() << "no exception";
    } catch (const UnrecognizedSelector& e) {
        EXPECT_STREQ(e.what(), "-[VMProbe frobnicate:]: unrecognized selector sent to instance");
        EXPECT_EQ(e.className(), "VMProbe");
        EXPECT_EQ(e.selector(), "frobnicate:");
    }
    try {
        msgSend<id>(Classes().probe, sel("value"));   // an instance method sent to the class
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {   // the framework catches it as a std::exception
        EXPECT_STREQ(e.what(), "+[VMProbe value]: unrecognized selector sent to class");
    }
    // A message with no selector at all.
    EXPECT_THROW(msgSend<void>(probe, nullptr), UnrecognizedSelector);
    CFRelease(probe);
}

TEST_F(MessageSendTest, EveryTypeRoundTrips) {
    EXPECT_EQ(msgSend<BOOL>(echo, sel("echoBool:"), YES), YES);
    EXPECT_EQ(msgSend<BOOL>(echo, sel("echoBool:"), NO), NO);
    // This value needs more than 32 bits, so it would come back changed if it were cut down to an
    // int on the way.
    EXPECT_EQ(msgSend<NSInteger>(echo, sel("echoLong:"), NSInteger(-1234567890123)), -1234567890123);
    EXPECT_EQ(msgSend<NSUInteger>(echo, sel("echoUnsigned:"), NSUInteger(NSNotFound)), NSUInteger(NSNotFound));
    EXPECT_EQ(msgSend<double>(echo, sel("echoDouble:"), 2.5), 2.5);
    EXPECT_EQ(msgSend<float>(echo, sel("echoFloat:"), 0.25f), 0.25f);
    EXPECT_EQ(msgSend<id>(echo, sel("echoId:"), echo), echo);
    EXPECT_EQ(msgSend<Class>(echo, sel("echoClass:"), Classes().echo), Classes().echo);
    EXPECT_EQ(msgSend<SEL>(echo, sel("echoSel:"), sel("copy:")), sel("copy:"));
    EXPECT_EQ(msgSend<NSRange>(echo, sel("echoRange:"), NSMakeRange(3, 7)), NSMakeRange(3, 7));
    EXPECT_EQ(msgSend_stret<NSRect>(echo, sel("echoRect:"), NSMakeRect(1, 2, 3.5, 4)), NSMakeRect(1, 2, 3.5, 4));
    EXPECT_EQ(msgSend<NSPoint>(echo, sel("echoPoint:"), NSMakePoint(-1, 8)), NSMakePoint(-1, 8));
    EXPECT_EQ(msgSend<NSSize>(echo, sel("echoSize:"), NSMakeSize(640, 480)), NSMakeSize(640, 480));
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoString:"), std::string("日本語")), "日本語");
    EXPECT_STREQ(msgSend<const char*>(echo, sel("echoCString:"), "abc"), "abc");
    // Two parameters of different types show that arguments keep their places: 2 goes in as an
    // integer, 0.5 as a double, and the sum is 2.5.
    EXPECT_EQ(msgSend<double>(echo, sel("sum:with:"), NSInteger(2), 0.5), 2.5);
    EXPECT_NO_THROW(msgSend<void>(echo, sel("nothing")));
    // nil passes where an object, a class, a selector or a C string is taken.
    EXPECT_EQ(msgSend<id>(echo, sel("echoId:"), nil), nil);
    EXPECT_EQ(msgSend<SEL>(echo, sel("echoSel:"), nil), nullptr);
    EXPECT_EQ(msgSend<const char*>(echo, sel("echoCString:"), nil), nullptr);
}

TEST_F(MessageSendTest, ConvertsWhereACallerWithAPrototypeWould) {
    // Integers and BOOL into each other; nonzero is YES, even where truncation would give 0.
    EXPECT_EQ(msgSend<NSInteger>(echo, sel("echoLong:"), 7), 7);
    EXPECT_EQ(msgSend<int>(echo, sel("echoInt:"), NSInteger(-9)), -9);
    // 256 is 0x100 and its low byte is 0, so copying it into a one-byte BOOL would give NO; the
    // conversion has to test for nonzero instead.
    EXPECT_EQ(msgSend<BOOL>(echo, sel("echoBool:"), 256), YES);
    EXPECT_EQ(msgSend<NSInteger>(echo, sel("echoBool:"), true), 1);
    EXPECT_EQ(msgSend<bool>(echo, sel("echoLong:"), 0), false);
    // Integers and float into double, and back to float.
    EXPECT_EQ(msgSend<double>(echo, sel("echoDouble:"), 3), 3.0);
    EXPECT_EQ(msgSend<double>(echo, sel("echoDouble:"), 1.5f), 1.5);
    EXPECT_EQ(msgSend<float>(echo, sel("echoDouble:"), 0.75), 0.75f);
    // Strings between C, C++ and string objects.
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoCString:"), std::string("c++")), "c++");
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoString:"), "literal"), "literal");
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoString:"), CFSTR("定数")), "定数");
    // The length is in characters, not bytes: these two take six bytes in UTF-8 and count as 2.
    EXPECT_EQ(msgSend<NSUInteger>(echo, sel("lengthOf:"), "日本"), 2u);   // a string object made for the call
    EXPECT_EQ(msgSend<NSUInteger>(echo, sel("lengthOf:"), std::string("abc")), 3u);
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoNSString:"), CFSTR("obj")), "obj");
    // What a conversion made lives until the result has been read.
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoCString:"), std::string_view("view of a longer text").substr(0, 4)),
              "view");
    // The result refers to the string object made from the literal, so that object can go only
    // after its text has been copied into the std::string. The case above is similar: the four
    // characters of the view have no terminator behind them, so a C string parameter needs a copy
    // that outlives the call.
    EXPECT_EQ(msgSend<std::string>(echo, sel("echoNSString:"), "made for the call"), "made for the call");
    // Class converts to id.
    EXPECT_EQ(msgSend<id>(echo, sel("echoId:"), Classes().echo), static_cast<id>(Classes().echo));
}

// The table covers argument types, the number of arguments and the result type. Some conversions
// that might be expected are refused: 2.5 isn't cut to an integer, 0 isn't taken as nil, and a C
// string isn't turned into a selector.
TEST_F(MessageSendTest, MismatchesAreReportedNotReinterpreted) {
    id plain = msgSend<id>(NSObjectClass(), sel("new"));
    struct Case {
        // Stored as a function so that the send happens inside MismatchMessage, where its
        // exception is caught. The lambdas capture by reference, so plain has to stay alive until
        // the loop is done.
        std::function<void()> send;
        std::string message;
    };
    // Arguments are counted from 1, without receiver and selector: in sum:with: the 1.0 is
    // argument 1 and is refused, while 2.0 would suit the double parameter. The cases about
    // results pass acceptable arguments, so that nothing else can fail first.
    std::vector<Case> cases = {
        {[&] { msgSend<NSRect>(echo, sel("echoRect:"), plain); },
         "-[VMEcho echoRect:]: argument 1 is an object of class NSObject, expected NSRect"},
        {[&] { msgSend<NSRect>(echo, sel("echoRect:"), NSMakeRange(0, 1)); },
         "-[VMEcho echoRect:]: argument 1 is NSRange, expected NSRect"},
        {[&] { msgSend<NSInteger>(echo, sel("echoLong:"), 2.5); },
         "-[VMEcho echoLong:]: argument 1 is double, expected integer"},
        {[&] { msgSend<SEL>(echo, sel("echoSel:"), "copy:"); },
         "-[VMEcho echoSel:]: argument 1 is C string, expected SEL"},
        {[&] { msgSend<id>(echo, sel("echoId:"), 0); },
         "-[VMEcho echoId:]: argument 1 is integer, expected id"},
        {[&] { msgSend<NSUInteger>(echo, sel("lengthOf:"), plain); },
         "-[VMEcho lengthOf:]: argument 1 is an object of class NSObject, expected an object of type objc::String"},
        {[&] { msgSend<double>(echo, sel("sum:with:"), 1.0, 2.0); },
         "-[VMEcho sum:with:]: argument 1 is double, expected integer"},
        {[&] { msgSend<void>(echo, sel("echoLong:")); },
         "-[VMEcho echoLong:]: takes 1 argument, 0 were given"},
        {[&] { msgSend<void>(echo, sel("nothing"), 1, 2); },
         "-[VMEcho nothing]: takes 0 arguments, 2 were given"},
        {[&] { msgSend<NSInteger>(echo, sel("echoRect:"), NSZeroRect); },
         "-[VMEcho echoRect:] returns NSRect; asked for integer"},
        {[&] { msgSend<id>(echo, sel("nothing")); },
         "-[VMEcho nothing] returns nothing; asked for id"},
        {[&] { msgSend<id>(echo, sel("echoString:"), "x"); },
         "-[VMEcho echoString:] returns std::string; asked for id (a string result is not an object; ask for std::string)"},
        {[&] { msgSend<const char*>(echo, sel("echoString:"), "x"); },
         "-[VMEcho echoString:] returns std::string; asked for const char* (the result is a C++ string; ask for std::string)"},
    };
    for (const auto& c : cases) EXPECT_EQ(MismatchMessage(c.send), c.message);
    CFRelease(plain);
}

TEST(InheritanceTest, SubclassesInheritAndOverride) {
    id base = msgSend<id>(Classes().probe, sel("new"));
    id derived = msgSend<id>(Classes().derivedProbe, sel("new"));
    EXPECT_EQ(msgSend<std::string>(base, sel("label")), "probe");
    EXPECT_EQ(msgSend<std::string>(derived, sel("label")), "derived");
    // Sent to the derived object but answered with the base text, so the overridden label is still
    // within the subclass's reach.
    EXPECT_EQ(msgSend<std::string>(derived, sel("superLabel")), "probe");
    EXPECT_EQ(msgSend<int>(derived, sel("baseOnly")), 1);
    // The superclass's factory and init serve the subclass.
    ASSERT_NE(dynamic_cast<Probe*>(derived), nullptr);
    EXPECT_TRUE(static_cast<Probe*>(derived)->initialised);
    EXPECT_EQ(derived->isa(), Classes().derivedProbe);
    // Class methods are inherited and see the receiving class.
    EXPECT_EQ(msgSend<std::string>(Classes().derivedProbe, sel("kind")), "kind of VMDerivedProbe");
    // Lookup goes upwards from the receiver's class, so a method of the subclass is unknown to an
    // object of the superclass.
    EXPECT_THROW(msgSend<BOOL>(base, sel("derivedOnly")), UnrecognizedSelector);
    CFRelease(base);
    CFRelease(derived);
}

TEST(InheritanceTest, AddedMethodsReplaceAndApplyToLiveObjects) {
    Class cls = ClassBuilder("VMReplaced", NSObjectClass()).method("answer", [](id) { return 1L; });
    id obj = msgSend<id>(cls, sel("new"));
    EXPECT_EQ(msgSend<long>(obj, sel("answer")), 1);
    // Extend reopens a registered class, whose name the constructor would refuse as taken. obj was
    // made before the change and still answers 2 instead of 1 afterwards, so a send must not use a
    // method remembered from object creation or from an earlier call.
    ClassBuilder::Extend(cls).method("answer", [](id) { return 2L; }).method("extra", [](id) { return YES; });
    EXPECT_EQ(msgSend<long>(obj, sel("answer")), 2);
    EXPECT_EQ(msgSend<BOOL>(obj, sel("extra")), YES);
    CFRelease(obj);
}

TEST(RespondsToSelectorTest, FollowsTheChainOfEachSide) {
    id base = msgSend<id>(Classes().probe, sel("new"));
    id derived = msgSend<id>(Classes().derivedProbe, sel("new"));
    struct Case {
        id receiver;
        const char* selector;
        bool responds;
    };
    const std::vector<Case> cases = {
        {derived, "label", true},
        {derived, "baseOnly", true},
        {derived, "derivedOnly", true},
        {derived, "respondsToSelector:", true},
        {base, "derivedOnly", false},
        {base, "noSuchThing", false},
        {Classes().probe, "alloc", true},            // class methods
        {Classes().probe, "kind", true},
        {Classes().probe, "value", false},           // an instance method is not the class's
        {Classes().probe, "respondsToSelector:", true},   // the root's instance methods serve classes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msgSend<BOOL>(c.receiver, sel("respondsToSelector:"), sel(c.selector)), c.responds ? YES : NO)
            << object_getClassName(c.receiver) << " " << c.selector;
    }
    // value is NO above with VMProbe itself as the receiver; here the class is asked about its
    // objects, so the answer is YES.
    EXPECT_EQ(msgSend<BOOL>(Classes().probe, sel("instancesRespondToSelector:"), sel("value")), YES);
    EXPECT_EQ(msgSend<BOOL>(base, sel("respondsToSelector:"), nil), NO);
    CFRelease(base);
    CFRelease(derived);
}

TEST(PerformSelectorTest, PassesAsManyObjectsAsTheMethodTakes) {
    id echo = msgSend<id>(Classes().echo, sel("new"));
    // The object is passed on when the method takes one. echoId: takes and returns it; the method
    // named nothing takes no argument, so the object is left out instead of causing a count
    // mismatch.
    EXPECT_EQ(msgSend<id>(echo, sel("performSelector:withObject:"), sel("echoId:"), echo), echo);
    EXPECT_EQ(msgSend<id>(echo, sel("performSelector:withObject:"), sel("nothing"), echo), nil);
    // A result that is not an object answers nil.
    EXPECT_EQ(msgSend<id>(echo, sel("performSelector:withObject:"), sel("lengthOf:"), CFSTR("ab")), nil);
    // echoId: needs an object and performSelector: has none to give, so this is a mismatch: a
    // spare object is tolerated, a missing one is not.
    EXPECT_THROW(msgSend<id>(echo, sel("performSelector:"), sel("echoId:")), ArgumentMismatch);
    EXPECT_THROW(msgSend<id>(echo, sel("performSelector:"), sel("unknown")), UnrecognizedSelector);
    CFRelease(echo);
}
