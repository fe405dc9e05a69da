#include "platform/framework/Ticks.h"

#include <ctime>

namespace fw {

namespace {

std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}

int64_t clockTicks() {
    // Time since boot, suspend included, and never stepped by clock changes.
    timespec ts{};
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 60 + int64_t(ts.tv_nsec) * 60 / 1000000000;
}

} // namespace

int64_t Ticks() { return source() ? source()() : clockTicks(); }

void SetTickSourceForTesting(std::function<int64_t()> s) { source() = std::move(s); }

} // namespace fw
