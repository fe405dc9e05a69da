/*
 * Turns the C-style calls into calls on a backend. A copy asks the current backend for a
 * description and wraps it in a new object that remembers that backend; a selection goes back to
 * the remembered one, not to whichever is current by then. The Ref forms take over the reference
 * that a copy hands out.
 */
#include "platform/inputsource/TextInputSources.h"

#include <cctype>
#include <mutex>

#include "platform/inputsource/SessionBackend.h"
#include "platform/framework/Services.h"
#include "platform/objc/String.h"

namespace inputsource {

namespace {

// The Text Input Sources functions may be called from any thread.
std::mutex& backendMutex() {
    static std::mutex m;
    return m;
}

// "ja-JP", "ja_JP", "JA" → "ja".
std::string PrimaryLanguage(const std::string& code) {
    std::string out;
    for (char c : code) {
        if (c == '-' || c == '_') break;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

TISInputSourceRef MakeSource(const std::shared_ptr<Backend>& backend, std::optional<SourceInfo> info) {
    if (!info) return nullptr;
    return new InputSource(std::move(*info), backend);
}

} // namespace

// The lock covers both the test and the creation, so first calls from two threads share one
// backend. Callers get their own shared pointer and use it after the lock is gone.
std::shared_ptr<Backend> CurrentBackend() {
    std::lock_guard lock(backendMutex());
    auto& backend = fw::services().inputBackend;
    if (!backend) backend = std::make_shared<SessionBackend>(DetectionEnvironment::FromProcess(), SessionBackend::Options{});
    return backend;
}

TISInputSourceRef TISCopyInputSourceForLanguage(objc::CFStringRef language) {
    if (!language) return nullptr;
    std::string code = PrimaryLanguage(language->utf8());
    // A code that starts with a separator, such as "-JP", leaves nothing to ask for.
    if (code.empty()) return nullptr;
    auto backend = CurrentBackend();
    return MakeSource(backend, backend->sourceForLanguage(code));
}

TISInputSourceRef TISCopyCurrentASCIICapableKeyboardInputSource() {
    auto backend = CurrentBackend();
    return MakeSource(backend, backend->currentASCIICapableSource());
}

objc::Ref<InputSource> CurrentASCIICapableKeyboardInputSource() {
    return objc::Ref<InputSource>::adopt(TISCopyCurrentASCIICapableKeyboardInputSource());
}

objc::Ref<InputSource> InputSourceForLanguage(objc::CFStringRef language) {
    return objc::Ref<InputSource>::adopt(TISCopyInputSourceForLanguage(language));
}

OSStatus TISSelectInputSource(TISInputSourceRef source) {
    if (!source) return paramErr;
    auto backend = source->backend();
    // The source holds its backend weakly, so one that outlives its backend can no longer be
    // selected.
    if (!backend) return paramErr;
    return backend->select(source->info());
}

} // namespace inputsource
