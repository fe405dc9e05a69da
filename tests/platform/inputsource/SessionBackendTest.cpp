// The session's input method found and switched off the caller's thread: in
// order, again while none is found, and for fcitx5 only once our context has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/inputsource/BackendDetector.h"
#include "platform/inputsource/NoneBackend.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/inputsource/SessionBackend.h"
#include "platform/inputsource/TextInputSources.h"
#include "tests/platform/inputsource/StubDetection.h"

using namespace inputsource;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

// A recorder that, like fcitx5, switches only the focused context, and lists
// our focused contexts as scripted, the last answer again and again.
class FocusedContextBackend : public RecordingBackend {
public:
    using Answer = std::optional<Lines>;
    explicit FocusedContextBackend(std::vector<Answer> answers) : answers_(std::move(answers)) {}
    bool needsInputFocus() const override { return true; }
    std::optional<Lines> focusedContexts() override {
        std::size_t i = std::min<std::size_t>(asked++, answers_.size() - 1);
        return answers_[i];
    }
    std::atomic<int> asked{0};

private:
    std::vector<Answer> answers_;
};

SourceInfo Japanese() { return SourceInfo{"ja", "ja", false}; }
SourceInfo Ascii() { return SourceInfo{"ascii", "", true}; }

SessionBackend::Options Manual(SessionBackend::Detector detector) {
    SessionBackend::Options o;
    o.followApplicationFocus = false;
    o.detector = std::move(detector);
    o.contextPoll = 5ms;
    o.reselectAfter = 30ms;
    o.contextSettle = 10s;   // a context of ours focused before is not trusted in these tests
    return o;
}

} // namespace

TEST(SessionBackendTest, SelectionsDoNotWaitForTheFrameworkAndRunInOrder) {
    RecordingBackend* recorder = nullptr;
    SessionBackend session({}, Manual([&](const DetectionEnvironment&) -> std::unique_ptr<Backend> {
        std::this_thread::sleep_for(300ms);   // a slow daemon
        auto b = std::make_unique<RecordingBackend>();
        recorder = b.get();
        return b;
    }));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(session.select(Japanese()), noErr);
    session.select(Japanese());   // the same again: switched once
    session.select(Ascii());
    session.select(Japanese());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms);
    ASSERT_TRUE(session.waitIdle(5s));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->calls(),
              (Lines{"copy ja", "select ja", "copy ascii", "select ascii", "copy ja", "select ja"}));
}

TEST(SessionBackendTest, LooksAgainWhileNoneIsFound) {
    struct Case {
        std::chrono::milliseconds redetectAfter;
        int detections;   // after three selections, the second finding a framework
        bool selected;
    };
    for (const Case& c : {Case{0ms, 2, true}, Case{1h, 1, false}}) {
        int detections = 0;
        RecordingBackend* recorder = nullptr;
        auto options = Manual([&](const DetectionEnvironment&) -> std::unique_ptr<Backend> {
            if (++detections == 1) return std::make_unique<NoneBackend>();
            auto b = std::make_unique<RecordingBackend>();
            recorder = b.get();
            return b;
        });
        options.redetectAfter = c.redetectAfter;
        SessionBackend session({}, options);
        for (int i = 0; i < 3; ++i) {
            session.select(Japanese());
            ASSERT_TRUE(session.waitIdle(5s));
        }
        EXPECT_EQ(detections, c.detections) << c.redetectAfter.count();
        EXPECT_EQ(recorder != nullptr && !recorder->calls().empty(), c.selected) << c.redetectAfter.count();
        if (recorder) {
            EXPECT_EQ(recorder->calls(), (Lines{"copy ja", "select ja", "copy ja", "select ja"}));
        }
    }
}

TEST(SessionBackendTest, Fcitx5IsSwitchedOnceOurContextHasTheFocus) {
    FocusedContextBackend* fcitx = nullptr;
    SessionBackend session({}, Manual([&](const DetectionEnvironment&) {
        auto b = std::make_unique<FocusedContextBackend>(std::vector<FocusedContextBackend::Answer>{
            Lines{}, Lines{}, Lines{}, Lines{"ours"}});
        fcitx = b.get();
        return b;
    }));
    // Application and window open: no window has the focus yet.
    session.select(Japanese());
    session.select(Japanese());
    EXPECT_FALSE(session.waitIdle(150ms));
    ASSERT_NE(fcitx, nullptr);
    EXPECT_EQ(fcitx->asked, 0);
    EXPECT_EQ(fcitx->calls(), Lines{"copy ja"});

    session.setInputFocus(true);
    ASSERT_TRUE(session.waitIdle(5s));
    EXPECT_EQ(fcitx->asked, 4);   // asked until the list shows a context of ours focused
    EXPECT_EQ(fcitx->calls(), (Lines{"copy ja", "select ja"}));
}

TEST(SessionBackendTest, AWindowThatOpensIsSwitchedWhenItTakesTheFocus) {
    // The first window has had the focus for a while; a second one opens: switching
    // now would switch the first window's context.
    struct Case {
        bool secondTakesFocus;
        Lines calls;
    };
    for (const Case& c : {Case{true, {"copy ja", "select ja"}}, Case{false, {"copy ja", "select ja"}}}) {
        FocusedContextBackend* fcitx = nullptr;
        auto options = Manual([&](const DetectionEnvironment&) {
            auto b = std::make_unique<FocusedContextBackend>(std::vector<FocusedContextBackend::Answer>{
                Lines{}, Lines{"second"}});
            fcitx = b.get();
            return b;
        });
        options.anchorWait = 400ms;
        SessionBackend session({}, options);
        session.setInputFocus(true);
        std::this_thread::sleep_for(200ms);
        auto opened = std::chrono::steady_clock::now();
        session.select(Japanese());
        EXPECT_FALSE(session.waitIdle(100ms)) << c.secondTakesFocus;
        if (c.secondTakesFocus) {
            session.setInputFocus(false);
            session.setInputFocus(true);
        }
        ASSERT_TRUE(session.waitIdle(5s));
        // Without a window taking the focus, the one that has it is switched in the end.
        auto waited = std::chrono::steady_clock::now() - opened;
        if (c.secondTakesFocus) {
            EXPECT_LT(waited, 400ms);
        } else {
            EXPECT_GE(waited, 400ms);
        }
        EXPECT_EQ(fcitx->calls(), c.calls) << c.secondTakesFocus;
    }
}

TEST(SessionBackendTest, AWaitingSelectionGivesWayToANewerOne) {
    FocusedContextBackend* fcitx = nullptr;
    SessionBackend session({}, Manual([&](const DetectionEnvironment&) {
        auto b = std::make_unique<FocusedContextBackend>(std::vector<FocusedContextBackend::Answer>{
            Lines{}, Lines{"ours"}});
        fcitx = b.get();
        return b;
    }));
    session.select(Japanese());
    std::this_thread::sleep_for(50ms);   // waiting for the focus
    session.select(Ascii());
    session.setInputFocus(true);
    ASSERT_TRUE(session.waitIdle(5s));
    EXPECT_EQ(fcitx->calls(), (Lines{"copy ja", "copy ascii", "select ascii"}));
}

TEST(SessionBackendTest, Fcitx5IsSwitchedWhenTheWindowsOwnContextHasTheFocus) {
    using Answer = FocusedContextBackend::Answer;
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        std::chrono::milliseconds settle, wait;
        Lines calls;
        int asked;   // at least
    };
    const std::vector<Case> cases = {
        // Another window's context still has the focus; the new one's comes later.
        {"a new context", {Lines{"old"}, Lines{"old"}, Lines{}, Lines{"new"}}, 10s, 10s,
         {"copy ja", "select ja"}, 4},
        // The activated window's context had it already: trusted once it has kept it.
        {"kept", {Lines{"ours"}}, 60ms, 10s, {"copy ja", "select ja"}, 2},
        // The context may reach fcitx5 after the first switch: it is switched once more.
        {"cannot tell", {std::nullopt}, 10s, 10s, {"copy ja", "select ja", "select ja"}, 1},
        {"never listed", {Lines{}}, 10s, 60ms, {"copy ja", "select ja"}, 2},
    };
    for (const auto& c : cases) {
        FocusedContextBackend* fcitx = nullptr;
        auto options = Manual([&](const DetectionEnvironment&) {
            auto b = std::make_unique<FocusedContextBackend>(c.answers);
            fcitx = b.get();
            return b;
        });
        options.contextSettle = c.settle;
        options.contextWait = c.wait;
        SessionBackend session({}, options);
        session.setInputFocus(true);
        session.select(Japanese());
        ASSERT_TRUE(session.waitIdle(5s)) << c.what;
        EXPECT_EQ(fcitx->calls(), c.calls) << c.what;
        EXPECT_GE(fcitx->asked, c.asked) << c.what;
    }
}

// The real detection, with stub programs on a search path of our own.
class SessionDetectionTest : public StubDetectionTest {
protected:
    SessionBackend::Options options() {
        SessionBackend::Options o;
        o.followApplicationFocus = false;
        o.redetectAfter = 0ms;
        return o;
    }
};

TEST_F(SessionDetectionTest, WithNeitherInstalledNothingRuns) {
    SessionBackend session(env, options());
    session.select(Japanese());
    session.select(Ascii());
    ASSERT_TRUE(session.waitIdle(5s));
    EXPECT_FALSE(dir.exists("log"));
    ASSERT_TRUE(session.detected());
    EXPECT_EQ(session.detected()->name(), "none");
}

TEST_F(SessionDetectionTest, AnInputMethodStartedLaterIsUsedOnTheNextActivation) {
    stub("ibus", "[ -e '" + dir.file("running") + "' ] || exit 1\n"
                 "[ \"$1\" = list-engine ] && printf 'language: Japanese\\n  anthy - Anthy\\n'\nexit 0");
    SessionBackend session(env, options());
    session.select(Japanese());   // start-up: IBus is not running
    ASSERT_TRUE(session.waitIdle(5s));
    dir.write("running", "");
    session.select(Japanese());   // activation
    ASSERT_TRUE(session.waitIdle(5s));
    EXPECT_EQ(log(), (Lines{"ibus [list-engine]", "ibus [list-engine]", "ibus [engine] [anthy]"}));
    EXPECT_EQ(session.detected()->name(), "ibus");
}
