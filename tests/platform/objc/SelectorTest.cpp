// Selectors: interned once by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/objc/Runtime.h"

using namespace objc;

// Checks that a selector name leads to a single shared record, so that selectors can be compared
// by pointer, and that converting to and from string objects keeps this identity. A null name
// gives a null selector.
TEST(SelectorTest, OneRecordPerName) {
    std::string name = "setRichText:";
    SEL a = sel_registerName(name.c_str());
    // Built in a separate buffer, so equal pointers mean that the names were matched by their text
    // and not by address.
    SEL b = sel_registerName(std::string("setRich").append("Text:").c_str());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, sel_registerName("setRichText"));
    EXPECT_STREQ(sel_getName(a), "setRichText:");
    // The count follows the colons: 1 here, 2 for tryToPerform:with: and 0 for sharedApplication.
    EXPECT_EQ(a->argumentCount, 1);
    EXPECT_EQ(sel("tryToPerform:with:")->argumentCount, 2);
    EXPECT_EQ(sel("sharedApplication")->argumentCount, 0);
}

TEST(SelectorTest, NoNameNoSelector) {
    EXPECT_EQ(sel_registerName(nullptr), nullptr);
    EXPECT_EQ(sel_registerName(""), nullptr);
    EXPECT_STREQ(sel_getName(nullptr), "<null selector>");
    EXPECT_EQ(NSSelectorFromString(nullptr), nullptr);
    EXPECT_EQ(NSSelectorFromString(CFSTR("")), nullptr);
    EXPECT_EQ(NSStringFromSelector(nullptr), nullptr);
}

TEST(SelectorTest, StringsAndSelectorsConvertBothWays) {
    CFStringRef name = CFStringCreateWithCString(nullptr, "orderFrontStandardAboutPanel:", kCFStringEncodingUTF8);
    SEL s = NSSelectorFromString(name);
    // Released before the selector is used, which therefore must not depend on the string object.
    CFRelease(name);
    EXPECT_EQ(s, sel("orderFrontStandardAboutPanel:"));
    CFStringRef back = NSStringFromSelector(s);
    EXPECT_EQ(ToString(back), "orderFrontStandardAboutPanel:");
    EXPECT_EQ(NSStringFromSelector(s), back);   // a constant, the same each time
    // A non-string object names no selector.
    id plain = msgSend<id>(NSObjectClass(), sel("new"));
    EXPECT_EQ(NSSelectorFromString(plain), nullptr);
    CFRelease(plain);
}
