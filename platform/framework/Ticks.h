#pragma once
#include <cstdint>

namespace fw {

// The system tick count: 1/60 s steps of the system's monotonic clock (time since boot),
// not of the program's run.
int64_t Ticks();

} // namespace fw
