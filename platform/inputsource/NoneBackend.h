#pragma once
// No input-method framework: there is no source to copy or select.
#include "platform/inputsource/Backend.h"

namespace inputsource {

class NoneBackend : public Backend {
public:
    std::string name() const override { return "none"; }
    std::optional<SourceInfo> sourceForLanguage(const std::string&) override { return std::nullopt; }
    std::optional<SourceInfo> currentASCIICapableSource() override { return std::nullopt; }
    OSStatus select(const SourceInfo&) override { return paramErr; }
};

} // namespace inputsource
