// Copying, selecting and releasing input sources, through the recording backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/inputsource/NoneBackend.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/inputsource/TextInputSources.h"
#include "platform/objc/ClassRecord.h"
#include "tests/support/TestServices.h"

using namespace inputsource;
using Calls = std::vector<std::string>;

namespace {

// The caller's steps as they are written: copy, select (status not looked at), release.
void SelectLikeTheCaller(int mode) {
    // Mode 0 asks for the ASCII-capable source and anything else for Japanese, so 1, -1 and 42 in
    // the table below take the same branch.
    TISInputSourceRef source = mode == 0 ? TISCopyCurrentASCIICapableKeyboardInputSource()
                                         : TISCopyInputSourceForLanguage(CFSTR("ja"));
    // The source may be null at this point and is passed on unchecked; this relies on selection
    // answering paramErr and on CFRelease doing nothing for null.
    TISSelectInputSource(source);
    CFRelease(source);
}

class TextInputSourcesTest : public ::testing::Test {
protected:
    // Puts a fresh recording backend into the test's services, which own it, and hands back a
    // plain pointer for reading its calls. The pointer is good until the next install, which
    // destroys the backend it points to.
    RecordingBackend* install(RecordingBackend::Options options = {}) {
        auto backend = std::make_unique<RecordingBackend>(options);
        // Taken before the move, since the unique_ptr is null afterwards.
        RecordingBackend* raw = backend.get();
        services->inputBackend = std::move(backend);
        return raw;
    }
    vmtest::TestServices services;
};

} // namespace

TEST_F(TextInputSourcesTest, ModesSelectAndReleaseExactlyOnce) {
    struct Case {
        int mode;
        bool japanese;
        bool ascii;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {1, true, true, {"copy ja", "select ja", "release ja"}},
        {-1, true, true, {"copy ja", "select ja", "release ja"}},
        {42, true, false, {"copy ja", "select ja", "release ja"}},
        {1, false, true, {"copy ja"}},   // no source: nothing selected, nothing released
        {0, true, true, {"copy ascii", "select ascii", "release ascii"}},
        {0, true, false, {"copy ascii"}},
    };
    for (const auto& c : cases) {
        // A new backend for each row starts with an empty call list, so calls from an earlier row
        // can't leak into the comparison. The options are, in order, Japanese available, ASCII
        // available and the status that selection returns.
        RecordingBackend* rec = install({c.japanese, c.ascii, noErr});
        SelectLikeTheCaller(c.mode);
        EXPECT_EQ(rec->calls(), c.calls) << "mode " << c.mode;
    }
}

TEST_F(TextInputSourcesTest, MissingSourceIsHarmless) {
    install({false, false, noErr});
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("ja")), nullptr);
    EXPECT_EQ(TISCopyCurrentASCIICapableKeyboardInputSource(), nullptr);
    EXPECT_EQ(TISSelectInputSource(nullptr), paramErr);
    CFRelease(nullptr);
    EXPECT_EQ(TISCopyInputSourceForLanguage(nullptr), nullptr);
}

// Region and letter case are dropped before the backend is asked: ja-JP, ja_JP and JA are recorded
// as copy ja.
TEST_F(TextInputSourcesTest, LanguageCodesAskForTheirPrimaryLanguage) {
    RecordingBackend* rec = install();
    for (const char* code : {"ja", "ja-JP", "ja_JP", "JA"}) {
        objc::CFStringRef s = objc::CFStringCreateWithCString(nullptr, code, objc::kCFStringEncodingUTF8);
        TISInputSourceRef source = TISCopyInputSourceForLanguage(s);
        EXPECT_NE(source, nullptr) << code;
        CFRelease(source);
        CFRelease(s);
    }
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("en")), nullptr);
    EXPECT_EQ(TISCopyInputSourceForLanguage(CFSTR("")), nullptr);
    EXPECT_EQ(rec->calls(), (Calls{"copy ja", "release ja", "copy ja", "release ja", "copy ja", "release ja",
                                  "copy ja", "release ja", "copy en"}));
}

TEST_F(TextInputSourcesTest, ReleaseIsTheLastReferenceGoing) {
    RecordingBackend* rec = install();
    TISInputSourceRef source = TISCopyInputSourceForLanguage(CFSTR("ja"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(objc::object_getClassName(source), std::string("TISInputSource"));
    // Copy gave one reference and retain makes two. The first release leaves one and the backend
    // hears nothing; the second leaves none, and that is when release ja is recorded.
    CFRetain(source);
    CFRelease(source);
    EXPECT_EQ(rec->calls(), (Calls{"copy ja"}));
    CFRelease(source);
    EXPECT_EQ(rec->calls(), (Calls{"copy ja", "release ja"}));
}

TEST_F(TextInputSourcesTest, SelectionStatusComesFromTheBackend) {
    install({true, true, ioErr});
    TISInputSourceRef source = TISCopyInputSourceForLanguage(CFSTR("ja"));
    EXPECT_EQ(TISSelectInputSource(source), ioErr);
    CFRelease(source);
}

TEST_F(TextInputSourcesTest, ASourceOutlivingItsBackendSelectsNothing) {
    RecordingBackend* first = install();
    TISInputSourceRef source = TISCopyInputSourceForLanguage(CFSTR("ja"));
    // Destroys the first backend while a source made by it is still held. Selecting that source
    // must then fail with paramErr instead of going to the new backend, and its release isn't
    // passed on either, so the second list stays empty.
    RecordingBackend* second = install();
    (void)first;   // freed by the replacement
    EXPECT_EQ(TISSelectInputSource(source), paramErr);
    CFRelease(source);
    EXPECT_TRUE(second->calls().empty());
}
