// The value objects the window code passes around: colours, data and URLs.
#include <QFile>

#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSData.h"
#include "platform/appkit/NSURL.h"
#include "tests/platform/appkit/AppKitFixture.h"
#include "tests/support/TempDir.h"

namespace {

using objc::id;

// Checks the colour, data and URL objects purely through messages, with no window or text view.
// The fixture registers the classes, make() looks one up by name and takes over the object its
// factory method returns, and send() reads the values back. Constant objects such as the named
// colours are fetched with send() instead, since the caller does not own them.
template <class R = void, class... A>
R send(objc::id receiver, const char* selector, const A&... args) {
    return objc::msgSend<R>(receiver, objc::sel(selector), args...);
}

// Adopts the result because these factory methods hand their caller a reference. When the method
// answers nil the result compares equal to nullptr, which the URL test relies on.
objc::Ref<> make(const char* cls, const char* selector, auto... args) {
    return objc::Ref<>::adopt(send<id>(objc::NSClassFromString(cls), selector, args...));
}

class ValuesTest : public ::testing::Test {
protected:
    // Has to run before any class is looked up by name, which is the first thing make() does.
    void SetUp() override { appkit::EnsureClasses(); }
};

TEST_F(ValuesTest, ColoursKeepTheirComponentsWithinZeroAndOne) {
    struct Case {
        // The four components given, then the four expected. In the second case -1 rises to 0 and
        // both 2 and 7 fall to 1, while 0.5 stays, so each component is limited by itself.
        double r, g, b, a, er, eg, eb, ea;
    } cases[] = {{0.2, 0.4, 0.6, 0.8, 0.2, 0.4, 0.6, 0.8}, {-1, 2, 0.5, 7, 0, 1, 0.5, 1}};
    for (const Case& c : cases) {
        auto color = make("NSColor", "colorWithCalibratedRed:green:blue:alpha:", c.r, c.g, c.b, c.a);
        EXPECT_DOUBLE_EQ(send<double>(color, "redComponent"), c.er);
        EXPECT_DOUBLE_EQ(send<double>(color, "greenComponent"), c.eg);
        EXPECT_DOUBLE_EQ(send<double>(color, "blueComponent"), c.eb);
        EXPECT_DOUBLE_EQ(send<double>(color, "alphaComponent"), c.ea);
    }
    auto grey = make("NSColor", "colorWithCalibratedWhite:alpha:", 1.0, 0.3);
    // QColor stores alpha in fewer bits than a double, so 0.3 does not come back exactly.
    // Comparing with another QColor puts both sides through the same rounding.
    EXPECT_EQ(appkit::ColorOf(grey, Qt::black).alphaF(), QColor::fromRgbF(1, 1, 1, 0.3f).alphaF());
    EXPECT_DOUBLE_EQ(send<double>(grey, "whiteComponent"), 1.0);
    // Named colours are constants: the same object each time, never freed.
    id clear = send<id>(objc::NSClassFromString("NSColor"), "clearColor");
    EXPECT_EQ(send<id>(objc::NSClassFromString("NSColor"), "clearColor"), clear);
    // A release without a matching retain would destroy an ordinary object; the message after it
    // shows that this one is still alive.
    send(clear, "release");
    EXPECT_DOUBLE_EQ(send<double>(clear, "alphaComponent"), 0.0);
}

TEST_F(ValuesTest, DataCopiesOutAtMostWhatItHolds) {
    const char bytes[] = "abcdef";
    auto data = make("NSData", "dataWithBytes:length:", static_cast<const void*>(bytes), 6);
    EXPECT_EQ(send<objc::NSUInteger>(data, "length"), 6u);
    // Filled with zeros, so that the three copied bytes are followed by a terminator and can be
    // compared as a string.
    char out[10] = {};
    send(data, "getBytes:length:", static_cast<void*>(out), 3);
    EXPECT_EQ(std::string(out), "abc");
    char all[10] = {};
    // Asks for ten bytes of six: the copy stops at the end of the data without an error. The range
    // form below is strict instead, and throws because 4 + 5 goes past 6.
    send(data, "getBytes:length:", static_cast<void*>(all), 10);
    EXPECT_EQ(std::string(all), "abcdef");
    EXPECT_THROW(send(data, "getBytes:range:", static_cast<void*>(all), objc::NSMakeRange(4, 5)), objc::RangeError);
    auto empty = make("NSData", "dataWithBytes:length:", static_cast<const void*>(nullptr), 0);
    EXPECT_EQ(send<objc::NSUInteger>(empty, "length"), 0u);
    EXPECT_EQ(send<const void*>(empty, "bytes"), nullptr);
}

TEST_F(ValuesTest, DataWrittenAtomicallyReplacesTheWholeFile) {
    vmtest::TempDir dir;
    // Longer than the new content, so writing over it in place without cutting the file would
    // leave a tail behind "new".
    dir.write("out.bin", "a much longer old content that must not survive");
    auto data = objc::Ref<>::adopt(appkit::MakeData("new"));
    EXPECT_TRUE(send<objc::BOOL>(data, "writeToFile:atomically:", dir.file("out.bin"), objc::YES));
    EXPECT_EQ(dir.read("out.bin"), "new");
    EXPECT_TRUE(send<objc::BOOL>(data, "writeToFile:atomically:", dir.file("plain.bin"), objc::NO));
    EXPECT_EQ(dir.read("plain.bin"), "new");
    // The folder does not exist and is not created; the failure comes back as NO.
    EXPECT_FALSE(send<objc::BOOL>(data, "writeToFile:atomically:", dir.file("missing/x.bin"), objc::YES));
}

TEST_F(ValuesTest, FileURLsGiveTheirPathBack) {
    // A space and Japanese characters have to come back as they were given, not in percent-encoded
    // form.
    for (const char* path : {"/tmp/a b/書類.rtfd", "/home/user/Desktop"}) {
        auto url = make("NSURL", "fileURLWithPath:", path);
        EXPECT_EQ(send<std::string>(url, "path"), path);
        EXPECT_TRUE(send<objc::BOOL>(url, "isFileURL"));
    }
    auto web = make("NSURL", "URLWithString:", "https://example.org/a?b=1");
    EXPECT_EQ(send<std::string>(web, "absoluteString"), "https://example.org/a?b=1");
    EXPECT_FALSE(send<objc::BOOL>(web, "isFileURL"));
    // The bracket opens an IPv6 host that is never closed. Text that cannot be parsed gives nil
    // instead of a half-filled URL.
    EXPECT_EQ(make("NSURL", "URLWithString:", "http://[bad"), nullptr);
    EXPECT_EQ(make("NSURL", "URLWithString:", ""), nullptr);
}

} // namespace
