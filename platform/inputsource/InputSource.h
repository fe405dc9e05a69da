#pragma once
// A copied input source (TISInputSourceRef): a native object, freed by CFRelease.
#include <memory>

#include "platform/inputsource/Backend.h"
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace inputsource {

class InputSource : public objc::Object {
public:
    InputSource(SourceInfo info, std::weak_ptr<Backend> backend);
    ~InputSource() override;
    const SourceInfo& info() const { return info_; }
    // nullptr once the backend that made the source has been replaced.
    std::shared_ptr<Backend> backend() const { return backend_.lock(); }

    static objc::Class InputSourceClass();   // "TISInputSource"

private:
    SourceInfo info_;
    std::weak_ptr<Backend> backend_;
};

} // namespace inputsource
