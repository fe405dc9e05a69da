/*
 * Runs a window's repeating or one-shot action on a QTimer. Changes of mode and period go through
 * restart(), which stops the timer and starts it from the current fields.
 */
#include "platform/framework/Timer.h"

#include <QTimer>

#include "platform/framework/EventRaise.h"

namespace fw {

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] { fire(); });
    restart();
}

Timer::~Timer() = default;

void Timer::restart() {
    impl_->timer.stop();
    if (mode_ == kModeOff) return;
    impl_->timer.setSingleShot(mode_ == kModeSingle);
    impl_->timer.start(std::max(0, period_));
}

void Timer::SetMode(int mode) {
    if (mode != kModeOff && mode != kModeSingle && mode != kModeMultiple) mode = kModeOff;
    // A single timer that has fired is back at kModeOff, so asking for kModeSingle again passes
    // this check.
    if (mode == mode_ && (mode == kModeOff || impl_->timer.isActive())) return;
    mode_ = mode;
    restart();
}

void Timer::SetPeriod(int ms) {
    period_ = ms;
    if (impl_->timer.isActive()) restart();
}

void Timer::Reset() {
    if (mode_ != kModeOff) restart();
}

void Timer::fire() {
    if (window() && window()->isClosing()) {
        impl_->timer.stop();
        return;
    }
    // Turned off before the event, so a handler that sets kModeSingle again starts a new period.
    if (mode_ == kModeSingle) mode_ = kModeOff;
    RaiseEvent(*this, Action);
}

} // namespace fw
