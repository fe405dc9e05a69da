#include "platform/inputsource/SessionBackend.h"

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
        // The same selection twice in a row switches no more than once.
        const std::string& last = queue_.empty() ? running_ : queue_.back().id;
        if (last != source.id) queue_.push_back(source);
    }
    wake_.notify_all();
    return noErr;
}

void SessionBackend::setInputFocus(bool focused) {
    {
        std::lock_guard lock(mutex_);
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
        SourceInfo wanted = queue_.front();
        queue_.pop_front();
        busy_ = true;
        running_ = wanted.id;
        lock.unlock();
        run(wanted);
        lock.lock();
        busy_ = false;
        running_.clear();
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

void SessionBackend::run(const SourceInfo& wanted) {
    std::shared_ptr<Backend> backend = framework();
    if (!backend) return;
    std::optional<SourceInfo> source =
        wanted.asciiCapable ? backend->currentASCIICapableSource() : backend->sourceForLanguage("ja");
    if (!source) return;
    Moment moment = backend->needsInputFocus() ? awaitContext(*backend) : Moment::now;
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

SessionBackend::Moment SessionBackend::awaitContext(Backend& backend) {
    std::optional<std::chrono::steady_clock::time_point> deadline;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty() || focused_; });
            if (stop_ || !queue_.empty()) return Moment::cancelled;   // a newer selection replaces this one
        }
        auto now = std::chrono::steady_clock::now();
        if (!deadline) deadline = now + options_.contextWait;
        switch (backend.inputContextState()) {
        case ContextState::focused: return Moment::now;
        case ContextState::unknown: return Moment::nowAndAgain;
        case ContextState::notYet: break;
        }
        if (now >= *deadline) return Moment::now;
        std::unique_lock lock(mutex_);
        if (superseded(lock, options_.contextPoll)) return Moment::cancelled;
    }
}

} // namespace inputsource
