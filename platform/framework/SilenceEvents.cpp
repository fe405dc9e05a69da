/*
 * Counts the living SilenceEvents objects, so nested ones stay silent until the last ends.
 */
#include "platform/framework/SilenceEvents.h"

namespace fw {

namespace {
int gDepth = 0;
}

SilenceEvents::SilenceEvents() { ++gDepth; }
SilenceEvents::~SilenceEvents() { --gDepth; }
bool SilenceEvents::Active() { return gDepth > 0; }

} // namespace fw
