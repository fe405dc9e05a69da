#pragma once
// Picks the input-method framework that is running: fcitx5 first, then IBus,
// else none. Nothing is run unless its program is on the path.
#include <memory>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/DetectionEnvironment.h"

namespace inputsource {

class BackendDetector {
public:
    static std::unique_ptr<Backend> Detect(const DetectionEnvironment& env);
};

} // namespace inputsource
