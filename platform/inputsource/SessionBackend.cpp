#include "platform/inputsource/SessionBackend.h"

#include <algorithm>

#include <QGuiApplication>
#include <QObject>
#include <QWindow>

#include "platform/inputsource/BackendDetector.h"

namespace inputsource {

// Tells the backend when the application's focus window comes and goes.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QGuiApplication* app, SessionBackend& backend) {
        moveToThread(app->thread());
        connect(app, &QGuiApplication::focusWindowChanged, this,
                [&backend](QWindow* window) { backend.setInputFocus(window != nullptr); });
    }
};

SessionBackend::SessionBackend(DetectionEnvironment env, Options options)
    : env_(std::move(env)), options_(std::move(options)) {
    if (!options_.detector) options_.detector = &BackendDetector::Detect;
    if (options_.followApplicationFocus) {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            watcher_ = std::make_unique<FocusWatcher>(app, *this);
            focused_ = QGuiApplication::focusWindow() != nullptr;
        } else {
            focused_ = true;   // no windows to wait for
        }
    }
    worker_ = std::thread([this] { work(); });
}

SessionBackend::~SessionBackend() {
    watcher_.reset();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::optional<SourceInfo> SessionBackend::sourceForLanguage(const std::string& language) {
    if (language != "ja") return std::nullopt;
    return SourceInfo{"ja", "ja", false};
}

std::optional<SourceInfo> SessionBackend::currentASCIICapableSource() { return SourceInfo{"ascii", "", true}; }

OSStatus SessionBackend::select(const SourceInfo& source) {
    {
        std::lock_guard lock(mutex_);
        // The same selection twice in a row switches no more than once, and one
        // that waits for the focus serves the next.
        const std::string& last = queue_.empty() ? waiting_ : queue_.back().source.id;
        if (last != source.id) queue_.push_back({source, focusCount_, Clock::now()});
    }
    wake_.notify_all();
    return noErr;
}

void SessionBackend::setInputFocus(bool focused) {
    {
        std::lock_guard lock(mutex_);
        // Focus going from one window of ours straight to another counts as well.
        if (focused) ++focusCount_, lastFocus_ = Clock::now();
        focused_ = focused;
    }
    wake_.notify_all();
}

bool SessionBackend::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !busy_; });
}

std::shared_ptr<Backend> SessionBackend::detected() const {
    std::lock_guard lock(mutex_);
    return detected_;
}

void SessionBackend::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Request request = queue_.front();
        queue_.pop_front();
        busy_ = true;
        waiting_ = request.source.id;
        lock.unlock();
        run(request);
        lock.lock();
        busy_ = false;
        waiting_.clear();
        idle_.notify_all();
    }
}

// Found once; while none is found, looked for again, but not more often than
// `redetectAfter`, so that activations stay cheap.
std::shared_ptr<Backend> SessionBackend::framework() {
    auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        if (detected_ && detected_->name() != "none") return detected_;
        if (everDetected_ && now - lastDetection_ < options_.redetectAfter) return nullptr;
        everDetected_ = true;
        lastDetection_ = now;
    }
    std::shared_ptr<Backend> found = options_.detector(env_);
    std::lock_guard lock(mutex_);
    detected_ = found;
    return found && found->name() != "none" ? found : nullptr;
}

void SessionBackend::run(const Request& request) {
    std::shared_ptr<Backend> backend = framework();
    if (!backend) return;
    std::optional<SourceInfo> source = request.source.asciiCapable ? backend->currentASCIICapableSource()
                                                                   : backend->sourceForLanguage("ja");
    if (!source) return;
    Moment moment = backend->needsInputFocus() ? awaitContext(*backend, request) : Moment::now;
    {
        std::lock_guard lock(mutex_);
        waiting_.clear();   // a selection from now on is a new one
    }
    if (moment == Moment::cancelled) return;
    backend->select(*source);
    if (moment == Moment::nowAndAgain) {
        // The context may have reached the framework only after the first switch.
        std::unique_lock lock(mutex_);
        if (superseded(lock, options_.reselectAfter) || !focused_) return;
        lock.unlock();
        backend->select(*source);
    }
}

// Waits `wait` unless a newer selection or the end comes first; true then.
bool SessionBackend::superseded(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds wait) {
    return wake_.wait_for(lock, wait, [this] { return stop_ || !queue_.empty(); });
}

SessionBackend::Moment SessionBackend::awaitContext(Backend& backend, const Request& request) {
    {
        // The window that opens takes the focus after its selection, the one that
        // is activated usually just before it.
        std::unique_lock lock(mutex_);
        auto anchored = [&] {
            return focusCount_ > request.focusCount ||
                   (focused_ && focusCount_ > 0 && lastFocus_ + options_.anchorBefore >= request.at);
        };
        wake_.wait_until(lock, request.at + options_.anchorWait,
                         [&] { return stop_ || !queue_.empty() || anchored(); });
        if (stop_ || !queue_.empty()) return Moment::cancelled;   // a newer selection replaces this one
    }
    const Clock::time_point anchored = Clock::now();
    std::optional<std::vector<std::string>> before;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty() || focused_; });
            if (stop_ || !queue_.empty()) return Moment::cancelled;
        }
        auto focused = backend.focusedContexts();
        if (!focused) return Moment::nowAndAgain;
        if (!before) before = focused;
        // A context that has taken the focus since is the window's own.
        for (const auto& id : *focused)
            if (std::find(before->begin(), before->end(), id) == before->end()) return Moment::now;
        auto waited = Clock::now() - anchored;
        if (!focused->empty() && waited >= options_.contextSettle) return Moment::now;
        if (waited >= options_.contextWait) return Moment::now;
        std::unique_lock lock(mutex_);
        if (superseded(lock, options_.contextPoll)) return Moment::cancelled;
    }
}

} // namespace inputsource
