#pragma once
// A timer owned by its window. Mode 0 off, 1 fires once (then turns itself off),
// 2 fires every Period milliseconds. Its Action runs on the main thread from the
// event loop; a window's timers stop when it closes.
#include <functional>
#include <memory>

#include "platform/framework/Control.h"

namespace fw {

class Timer : public Control {
public:
    static constexpr int kModeOff = 0, kModeSingle = 1, kModeMultiple = 2;

    explicit Timer(Window* window);
    ~Timer() override;

    int Mode() const { return mode_; }
    // Turning a timer on (or from single to repeating and back) starts a new period.
    void SetMode(int mode);
    int RunMode() const { return mode_; }
    void SetRunMode(int mode) { SetMode(mode); }
    int Period() const { return period_; }
    // A running timer starts a new period of the new length.
    void SetPeriod(int ms);
    // Starts the current period again.
    void Reset();

    // Events.
    std::function<void()> Action;

    struct Impl;
    void fire();   // internal

private:
    void restart();
    std::unique_ptr<Impl> impl_;
    int mode_ = kModeMultiple;
    int period_ = 1000;
};

} // namespace fw
