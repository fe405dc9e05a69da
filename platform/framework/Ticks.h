#pragma once
#include <cstdint>
#include <functional>

namespace fw {

// The system tick count: 1/60 s steps of the system's monotonic clock (time since boot),
// not of the program's run.
int64_t Ticks();
// Tests inject a source; nullptr restores the clock.
void SetTickSourceForTesting(std::function<int64_t()> source);

} // namespace fw
