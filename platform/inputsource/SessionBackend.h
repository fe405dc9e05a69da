#pragma once
// The input method of the user's session, found and driven off the GUI thread.
// Copies answer at once; selections are queued and run in order by a worker
// thread, so that no caller waits on a framework's program. Until a framework is
// found, a selection looks for one again (at most once per `redetectAfter`).
// A framework that switches only the focused input context (fcitx5) is switched
// once a window of this program has taken the focus (the window that opens or
// is activated, not the one that had it before) and the framework lists this
// program's context as focused: before that, it would switch whatever had the
// focus last.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/DetectionEnvironment.h"

namespace inputsource {

class SessionBackend : public Backend {
public:
    using Detector = std::function<std::unique_ptr<Backend>(const DetectionEnvironment&)>;
    struct Options {
        bool followApplicationFocus = true;   // else the focus is told with setInputFocus
        std::chrono::milliseconds redetectAfter{2000};
        std::chrono::milliseconds contextWait{2000};    // longest wait for the context's focus
        // A context of ours that had the focus already when the window took it may be
        // another window's that has not lost it yet: it is trusted after `contextSettle`.
        std::chrono::milliseconds contextSettle{300};
        std::chrono::milliseconds contextPoll{50};
        std::chrono::milliseconds reselectAfter{400};   // when the framework cannot tell
        // A selection belongs to the focus change just before it or the next one;
        // without one, the window that has the focus is switched after `anchorWait`.
        std::chrono::milliseconds anchorBefore{150};
        std::chrono::milliseconds anchorWait{1000};
        Detector detector;                              // default: BackendDetector::Detect
    };
    SessionBackend(DetectionEnvironment env, Options options);
    ~SessionBackend() override;

    std::string name() const override { return "session"; }
    // The Japanese and the ASCII-capable source are resolved when they are selected.
    std::optional<SourceInfo> sourceForLanguage(const std::string& language) override;
    std::optional<SourceInfo> currentASCIICapableSource() override;
    // Queues the selection; the framework's answer is not waited for.
    OSStatus select(const SourceInfo& source) override;

    // Told each time a window of this program takes the keyboard focus (true) and
    // when none has it (false).
    void setInputFocus(bool focused);
    // Waits until every queued selection has run (tests); false on time-out.
    bool waitIdle(std::chrono::milliseconds timeout);
    // The framework found so far, or nullptr.
    std::shared_ptr<Backend> detected() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Request {
        SourceInfo source;
        unsigned focusCount;   // focus changes before the request
        Clock::time_point at;
    };
    enum class Moment { cancelled, now, nowAndAgain };
    void work();
    void run(const Request& request);
    std::shared_ptr<Backend> framework();
    Moment awaitContext(Backend& backend, const Request& request);
    bool superseded(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds wait);

    DetectionEnvironment env_;
    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    bool busy_ = false;
    std::string waiting_;   // the id of the selection waiting for the focus
    unsigned focusCount_ = 0;   // times a window of ours has taken the focus
    Clock::time_point lastFocus_{};
    bool stop_ = false;
    bool focused_ = false;
    std::shared_ptr<Backend> detected_;
    std::chrono::steady_clock::time_point lastDetection_{};
    bool everDetected_ = false;
    std::unique_ptr<class FocusWatcher> watcher_;
    std::thread worker_;
};

} // namespace inputsource
