// Core Foundation strings and NSString: one object, UTF-8 text, UTF-16 lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objc/Runtime.h"

using namespace objc;

// The tests drive one string object through both the C functions and message sends, and expect the
// same answers from each. Text goes in as UTF-8, Latin-1 or raw UTF-16 units, while lengths,
// indexes and ranges are checked in UTF-16 units. Strings that a test creates are released before
// it ends, including those from stringWithUTF8String: and alloc/init, while CFSTR constants are
// left alone. Bad bytes give null from the creating functions, and bad indexes raise RangeError.
TEST(StringTest, RoundTripsAndCountsUTF16Units) {
    struct Case {
        std::string text;
        NSUInteger utf16;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"日本語の文章", 6},
        {"𠮷野家", 4},          // U+20BB7 takes a surrogate pair
        {"😀a", 3},
        {"ｶﾀｶﾅ\u3000全角", 7},
    };
    for (const auto& c : cases) {
        CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, c.text.c_str(), kCFStringEncodingUTF8);
        ASSERT_NE(s, nullptr) << c.text;
        EXPECT_EQ(CFStringGetLength(s), CFIndex(c.utf16)) << c.text;
        EXPECT_EQ(msgSend<NSUInteger>(s, sel("length")), c.utf16) << c.text;
        EXPECT_EQ(std::string(msgSend<const char*>(s, sel("UTF8String"))), c.text);
        EXPECT_EQ(ToString(s), c.text);
        EXPECT_EQ(s->utf16().size(), c.utf16);

        // The extra byte is for the terminating NUL, so the buffer fits exactly. Size is counted
        // in UTF-8 bytes, not in the units of CFStringGetLength: "😀a" has 3 units but needs 4 + 1
        // + 1 = 6 bytes.
        std::vector<char> exact(c.text.size() + 1);
        EXPECT_TRUE(CFStringGetCString(s, exact.data(), CFIndex(exact.size()), kCFStringEncodingUTF8));
        EXPECT_EQ(std::string(exact.data()), c.text);
        // One byte less leaves no room for the NUL: "abc" is offered 3 bytes and must fail. Empty
        // text is left out because its buffer would shrink to size 0.
        if (!c.text.empty()) {
            EXPECT_FALSE(CFStringGetCString(s, exact.data(), CFIndex(exact.size() - 1), kCFStringEncodingUTF8));
        }
        // The same text through UTF-16 gives an equal string.
        CFStringRef again = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(s->utf16().data()),
                                                         CFIndex(s->utf16().size()));
        // The second string is a separate creation, so it is compared by content and released on
        // its own.
        EXPECT_TRUE(CFEqual(s, again)) << c.text;
        CFRelease(again);
        CFRelease(s);
    }
}

TEST(StringTest, BytesThatAreNotTextMakeNoString) {
    // Each entry breaks UTF-8 differently: a byte that never occurs, a lead byte with nothing
    // after it, an overlong form, an encoded surrogate (U+D800), and a code point past U+10FFFF.
    const std::vector<std::string> invalid = {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const auto& bytes : invalid) {
        EXPECT_EQ(CFStringCreateWithCString(nullptr, bytes.c_str(), kCFStringEncodingUTF8), nullptr);
        EXPECT_EQ(msgSend<id>(NSStringClass(), sel("stringWithUTF8String:"), bytes.c_str()), nil);
        // The C++ helper keeps what it can.
        String* lenient = MakeString(bytes);
        // These three bytes are U+FFFD in UTF-8. Only its presence is checked, not how many
        // replacements one bad sequence yields.
        EXPECT_NE(lenient->utf8().find("\xef\xbf\xbd"), std::string::npos);
        CFRelease(lenient);
    }
    EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "é", kCFStringEncodingASCII), nullptr);
    // The byte 0xE9 is é in Latin-1 but would be a cut-off sequence in UTF-8, so the encoding
    // argument decides the outcome.
    CFStringRef latin = CFStringCreateWithCString(nullptr, "caf\xe9", kCFStringEncodingISOLatin1);
    EXPECT_EQ(ToString(latin), "café");
    CFRelease(latin);
    // A lone surrogate becomes U+FFFD.
    const UniChar lone[] = {u'a', 0xD800, u'b'};
    CFStringRef s = CFStringCreateWithCharacters(nullptr, lone, 3);
    // The literal is split because b is a hex digit: written together, the escape would swallow
    // it.
    EXPECT_EQ(ToString(s), "a\xef\xbf\xbd" "b");
    CFRelease(s);
}

TEST(StringTest, HeldStringsGoWithTheirLastRef) {
    Ref<String> held = CFStringCreateHeld("日本語");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->retainCount(), 1);
    EXPECT_EQ(held->utf8(), "日本語");
    String* raw = held.get();
    // The second reference keeps the object alive past reset(), so raw can still be read. The
    // count goes 1, 2, 1, and CFRelease drops the last one.
    CFRetain(raw);
    held.reset();
    EXPECT_EQ(CFGetRetainCount(raw), 1);   // the Ref gave its reference back
    CFRelease(raw);
    EXPECT_FALSE(CFStringCreateHeld("\xff"));
}

TEST(StringTest, IndexesAreUTF16Units) {
    // The units are 65E5, 672C, D842, DFB7: the last character fills indexes 2 and 3, and 4 is the
    // first index out of range.
    CFStringRef s = CFSTR("日本𠮷");
    EXPECT_EQ(msgSend<unichar>(s, sel("characterAtIndex:"), 0), 0x65E5);
    EXPECT_EQ(msgSend<unichar>(s, sel("characterAtIndex:"), 2), 0xD842);
    EXPECT_EQ(msgSend<unichar>(s, sel("characterAtIndex:"), 3), 0xDFB7);
    EXPECT_THROW(msgSend<unichar>(s, sel("characterAtIndex:"), 4), RangeError);
    EXPECT_EQ(msgSend<std::string>(s, sel("substringWithRange:"), NSMakeRange(1, 3)), "本𠮷");
    // An empty range may start at the very end, since 4 + 0 does not pass the length of 4. In the
    // next check 3 + 2 = 5 does.
    EXPECT_EQ(msgSend<std::string>(s, sel("substringWithRange:"), NSMakeRange(4, 0)), "");
    EXPECT_THROW(msgSend<std::string>(s, sel("substringWithRange:"), NSMakeRange(3, 2)), RangeError);
    EXPECT_THROW(msgSend<std::string>(s, sel("substringWithRange:"), NSMakeRange(NSUInteger(NSNotFound), 1)),
                 RangeError);
}

TEST(StringTest, ConstantsAreInternedAndTollFree) {
    CFStringRef a = CFSTR("NSApplication");
    CFStringRef b = CFSTR("NSApplication");   // another call site
    EXPECT_EQ(a, b);
    EXPECT_EQ(ConstantString("NSApplication"), a);
    EXPECT_TRUE(a->isImmortal());

    // A string made at run time is a different object from the constant with the same text.
    // Equality must therefore go by content, and equal strings must hash alike or hashed lookups
    // would miss them.
    CFStringRef made = CFStringCreateWithCString(nullptr, "NSApplication", kCFStringEncodingUTF8);
    EXPECT_NE(made, a);
    EXPECT_TRUE(CFEqual(made, a));
    EXPECT_EQ(msgSend<BOOL>(made, sel("isEqualToString:"), a), YES);
    EXPECT_EQ(msgSend<BOOL>(made, sel("isEqualToString:"), CFSTR("NSApp")), NO);
    EXPECT_EQ(msgSend<NSUInteger>(made, sel("hash")), msgSend<NSUInteger>(a, sel("hash")));
    EXPECT_EQ(msgSend<Class>(made, sel("class")), NSClassFromString("NSString"));
    EXPECT_EQ(msgSend<BOOL>(made, sel("isKindOfClass:"), NSObjectClass()), YES);
    CFRelease(made);

    id fromClass = msgSend<id>(NSStringClass(), sel("stringWithUTF8String:"), "かな");
    EXPECT_EQ(msgSend<NSUInteger>(fromClass, sel("length")), 2u);
    CFRelease(fromClass);
    // The result of init is the one kept and released, because an init method may return another
    // object than alloc did.
    id viaInit = msgSend<id>(msgSend<id>(NSStringClass(), sel("alloc")), sel("initWithUTF8String:"), "漢字");
    EXPECT_EQ(ToString(viaInit), "漢字");
    CFRelease(viaInit);
}

TEST(StringTest, ToStringOfOtherObjects) {
    EXPECT_EQ(ToString(nullptr), "");
    EXPECT_EQ(Description(nullptr), "(null)");
    id plain = msgSend<id>(NSObjectClass(), sel("new"));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The address after 0x differs from run to run.
    EXPECT_EQ(ToString(plain).rfind("<NSObject: 0x", 0), 0u);
    CFRelease(plain);
}
