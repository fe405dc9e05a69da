/*
 * Checks the text form of JSON values, how objects and arrays hold them, and what the reader
 * accepts or refuses. The writer's output is compared character by character, because number
 * format, escaped slashes and member order are all fixed. The reader must keep integers apart from
 * doubles, so that text read and written again comes out the same. Malformed text and reads of the
 * wrong type end in exceptions, not in default values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/framework/Exceptions.h"
#include "platform/framework/JSONItem.h"

using fw::JSONItem;

namespace {

struct WriteCase {
    const char* label;
    JSONItem value;
    const char* expected;
};

// Builds a value with three levels. "z" is set before "a", so a writer that sorted its keys would
// be noticed.
JSONItem nested() {
    JSONItem inner = JSONItem::Object();
    inner.Set("z", 1);
    inner.Set("a", JSONItem::Array());
    JSONItem arr = JSONItem::Array();
    arr.Append(true);
    arr.Append(JSONItem());
    // Stores a copy, so inner must be complete by now.
    arr.Append(inner);
    JSONItem outer = JSONItem::Object();
    outer.Set("list", arr);
    outer.Set("name", "x");
    return outer;
}

TEST(JSONWriter, WritesEachValueInItsFixedForm) {
    // A double always shows a decimal part, which lets the reader tell 1.0 from the integer 1. 0.1
    // + 0.2 is slightly above 0.3 in binary, and rounding to fifteen decimals removes the excess.
    // The control character case passes its length of 3, since the zero byte would otherwise end
    // the string.
    const WriteCase cases[] = {
        {"one", JSONItem(1.0), "1.0"},
        {"one and a half", JSONItem(1.5), "1.5"},
        {"sum with rounding noise", JSONItem(0.1 + 0.2), "0.3"},
        {"negative", JSONItem(-2.25), "-2.25"},
        {"zero", JSONItem(0.0), "0.0"},
        {"large", JSONItem(1e20), "1.0e+20"},
        {"fifteen decimals at most", JSONItem(0.000123456789012345), "0.000123456789012"},
        {"integer", JSONItem(int64_t(909)), "909"},
        {"negative integer", JSONItem(-14), "-14"},
        {"int64 max", JSONItem(int64_t(9223372036854775807LL)), "9223372036854775807"},
        {"booleans", JSONItem(false), "false"},
        {"null", JSONItem(), "null"},
        {"slash", JSONItem("/home/u/a.rtf"), R"("\/home\/u\/a.rtf")"},
        {"quote and backslash", JSONItem("a\"b\\c"), R"("a\"b\\c")"},
        {"named control characters", JSONItem("\b\f\n\r\t"), R"("\b\f\n\r\t")"},
        {"other control characters", JSONItem(std::string("\x01\x1f\0", 3)), R"("\u0001\u001f\u0000")"},
        {"japanese unescaped", JSONItem("ヒラギノ明朝 ProN"), "\"ヒラギノ明朝 ProN\""},
        {"emoji unescaped", JSONItem("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\""},
        {"empty string", JSONItem(""), "\"\""},
        {"empty object", JSONItem::Object(), "{}"},
        {"empty array", JSONItem::Array(), "[]"},
        {"nested, compact, insertion order", nested(), R"({"list":[true,null,{"z":1,"a":[]}],"name":"x"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.expected) << c.label;
}

// JSON has no notation for NaN or infinity, and writing them as they are would give text that no
// parser reads.
TEST(JSONWriter, NonFiniteDoublesBecomeNull) {
    EXPECT_EQ(JSONItem(std::nan("")).ToString(), "null");
    EXPECT_EQ(JSONItem(HUGE_VAL).ToString(), "null");
}

TEST(JSONObject, KeepsInsertionOrderAndReplacesInPlace) {
    JSONItem o = JSONItem::Object();
    o.Set("b", 1);
    o.Set("a", 2);
    o.Set("c", 3);
    // The key keeps its second place although value and type change.
    o.Set("a", "again");
    EXPECT_EQ(o.ToString(), R"({"b":1,"a":"again","c":3})");
    ASSERT_NE(o.Find("a"), nullptr);
    EXPECT_EQ(o.Find("a")->AsString(), "again");
    EXPECT_EQ(o.Find("missing"), nullptr);
    EXPECT_FALSE(o.HasKey("A"));
}

TEST(JSONObject, CopiesAreIndependentValues) {
    JSONItem a = JSONItem::Object();
    a.Set("k", 1);
    JSONItem b = a;
    b.Set("k", 2);
    b.Set("extra", true);
    EXPECT_EQ(a.ToString(), R"({"k":1})");
    EXPECT_EQ(b.ToString(), R"({"k":2,"extra":true})");

    JSONItem arr = JSONItem::Array();
    arr.Append(a);
    // The array holds the value that a had when it was appended, so it still shows 1 after this
    // change to 3.
    a.Set("k", 3);
    EXPECT_EQ(arr.ToString(), R"([{"k":1}])");
}

TEST(JSONReader, KeepsIntegersApartFromDoubles) {
    // A fraction or an exponent makes a number a double, even when its value is whole, as with
    // "1e2". Without either it is an integer as long as it fits: 9223372036854775807 is 2^63 - 1,
    // and one more falls back to double.
    struct Case { const char* text; JSONItem::Type type; };
    const Case cases[] = {
        {"909", JSONItem::Type::Integer},
        {"-0", JSONItem::Type::Integer},
        {"1.0", JSONItem::Type::Double},
        {"1e2", JSONItem::Type::Double},
        {"-1.5E-3", JSONItem::Type::Double},
        {"9223372036854775807", JSONItem::Type::Integer},
        {"9223372036854775808", JSONItem::Type::Double},   // does not fit 64 bits
    };
    for (const auto& c : cases) EXPECT_EQ(JSONItem::Parse(c.text).type(), c.type) << c.text;
    EXPECT_EQ(JSONItem::Parse("9223372036854775807").AsInteger(), INT64_MAX);
    EXPECT_DOUBLE_EQ(JSONItem::Parse("-1.5E-3").AsDouble(), -0.0015);
    // A double can be read as an integer only when nothing is lost: 14.0 gives 14, while 14.5
    // throws and is not rounded.
    EXPECT_EQ(JSONItem::Parse("14.0").AsInteger(), 14);
    EXPECT_THROW(JSONItem::Parse("14.5").AsInteger(), fw::RuntimeException);
    EXPECT_DOUBLE_EQ(JSONItem::Parse("14").AsDouble(), 14.0);
}

TEST(JSONReader, ReadsEscapesAndUnicode) {
    // The raw string hands the backslashes to the parser untouched. The last two escapes are a
    // surrogate pair that joins into U+1F600: 0x10000 + 0x3D * 0x400 + 0x200, stored as four bytes
    // of UTF-8.
    JSONItem s = JSONItem::Parse(R"("a\/b\"c\\d\b\f\n\r\t\u0041\u00e9\u3042\ud83d\ude00")");
    EXPECT_EQ(s.AsString(), "a/b\"c\\d\b\f\n\r\tA\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(JSONItem::Parse("\"ヒラギノ\"").AsString(), "ヒラギノ");
}

TEST(JSONReader, RoundTripsWhatTheWriterWrites) {
    JSONItem o = JSONItem::Object();
    o.Set("zoomValue", 1.5);
    o.Set("sysWindowWidth", 909);
    o.Set("path", "/a/b,c");
    o.Set("title", "日本語\n\"x\"");
    o.Set("flag", true);
    JSONItem list = JSONItem::Array();
    list.Append("");
    list.Append("x,y");
    o.Set("list", list);
    const std::string text = o.ToString();
    JSONItem back = JSONItem::Parse(text);
    // Comparing the text covers values and order together; the checks after it add the number
    // types, which must survive as well.
    EXPECT_EQ(back.ToString(), text);
    EXPECT_EQ(back.Find("sysWindowWidth")->type(), JSONItem::Type::Integer);
    EXPECT_EQ(back.Find("zoomValue")->type(), JSONItem::Type::Double);
    ASSERT_EQ(back.Members().size(), 6u);
    EXPECT_EQ(back.Members()[2].first, "path");
    EXPECT_EQ(back.Find("list")->At(1).AsString(), "x,y");
}

TEST(JSONReader, AcceptsWhitespaceAndLastDuplicateWins) {
    // The second "a" replaces the array from the first and leaves one member, just as Set() would.
    JSONItem o = JSONItem::Parse(" \r\n\t{ \"a\" : [ 1 , 2 ] , \"a\" : 3 } \n");
    EXPECT_EQ(o.ToString(), R"({"a":3})");
}

TEST(JSONReader, RejectsMalformedText) {
    // Besides broken structure, the list holds numbers that strtod would take but JSON forbids,
    // such as "01", "1." and "+1", a raw control character, surrogates without their partner, text
    // after a complete value, and 1e999, which is beyond the range of a double.
    const char* bad[] = {
        "", "   ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "01", "1.", ".5", "-", "1e",
        "+1", "tru", "nul", "\"abc", "\"a\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
        "{} {}", "1e999", "'a'", "[\"a\"]]",
    };
    for (const char* text : bad) {
        EXPECT_THROW(JSONItem::Parse(text), fw::RuntimeException) << "text: " << text;
    }
    try {
        JSONItem::Parse("{\"a\":}");
        FAIL() << "no exception";
    } catch (const fw::RuntimeException& e) {
        // Offsets count from 0: in {"a":} the colon is at 4 and the brace found in place of a
        // value is at 5.
        EXPECT_NE(std::string(e.what()).find("offset 5"), std::string::npos) << e.what();
    }
}

TEST(JSONReader, RejectsNestingBeyondTheLimitWithoutCrashing) {
    // A recursive parser without a limit could exhaust the stack on 100000 levels. The limit must
    // still admit the 200 levels tried next.
    std::string deep(100000, '[');
    EXPECT_THROW(JSONItem::Parse(deep), fw::RuntimeException);
    std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_NO_THROW(JSONItem::Parse(fine));
}

TEST(JSONItem, TypedReadsOfAnotherTypeThrow) {
    JSONItem s("text");
    EXPECT_THROW(s.AsBoolean(), fw::RuntimeException);
    EXPECT_THROW(s.AsInteger(), fw::RuntimeException);
    EXPECT_THROW(s.AsDouble(), fw::RuntimeException);
    EXPECT_THROW(JSONItem(true).AsString(), fw::RuntimeException);
    EXPECT_THROW(s.Set("k", 1), fw::RuntimeException);
    EXPECT_THROW(s.Append(1), fw::RuntimeException);
    // A bad index has an exception type of its own, apart from the one for a wrong type.
    EXPECT_THROW(JSONItem::Array().At(0), fw::OutOfBoundsException);
    // Find() and Count() are the lenient ones: on a value that is no container they give null and
    // 0.
    EXPECT_EQ(s.Find("k"), nullptr);
    EXPECT_EQ(s.Count(), 0u);
}

} // namespace
