#include "platform/framework/Ticks.h"

#include <ctime>

#include "platform/framework/Services.h"

namespace fw {

namespace {

int64_t clockTicks() {
    // Time since boot, suspend included, and never stepped by clock changes.
    timespec ts{};
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 60 + int64_t(ts.tv_nsec) * 60 / 1000000000;
}

} // namespace

int64_t Ticks() {
    const auto& clock = services().clock;
    return clock ? clock() : clockTicks();
}

} // namespace fw
