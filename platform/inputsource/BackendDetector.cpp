/*
 * Each framework's Detect answers null when it cannot be used, so IBus is asked only after fcitx5
 * has declined, and callers never receive null.
 */
#include "platform/inputsource/BackendDetector.h"

#include "platform/inputsource/Fcitx5Backend.h"
#include "platform/inputsource/IBusBackend.h"
#include "platform/inputsource/NoneBackend.h"

namespace inputsource {

std::unique_ptr<Backend> BackendDetector::Detect(const DetectionEnvironment& env) {
    if (auto fcitx = Fcitx5Backend::Detect(env)) return fcitx;
    if (auto ibus = IBusBackend::Detect(env)) return ibus;
    return std::make_unique<NoneBackend>();
}

} // namespace inputsource
