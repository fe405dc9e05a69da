/*
 * Holds the one Services object, built on the first call.
 */
#include "platform/framework/Services.h"

namespace fw {

Services& services() {
    static Services s;
    return s;
}

} // namespace fw
