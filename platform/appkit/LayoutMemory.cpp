/*
 * Raises two glibc malloc thresholds process-wide, on the first call only.
 */
#include "platform/appkit/LayoutMemory.h"

#include <malloc.h>

namespace appkit {

void KeepLayoutMemoryBetweenKeys() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        // Without this, freed memory at the heap's top would still go back.
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)done;
}

} // namespace appkit
