#pragma once
// Where input sources come from: an input-method framework (fcitx5, IBus), none,
// or a recorder in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace inputsource {

using OSStatus = std::int32_t;
inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus ioErr = -36;      // the framework's program failed or did not answer
inline constexpr OSStatus paramErr = -50;   // no source, or one whose backend is gone

struct SourceInfo {
    std::string id;       // "ja", "fcitx5:mozc", "ibus:xkb:us::eng" ...
    std::string engine;   // what the backend switches to; "" turns the input method off
    bool asciiCapable = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string name() const = 0;
    // `language` is a lower-case primary subtag ("ja").
    virtual std::optional<SourceInfo> sourceForLanguage(const std::string& language) = 0;
    virtual std::optional<SourceInfo> currentASCIICapableSource() = 0;
    virtual OSStatus select(const SourceInfo& source) = 0;
    // Told when the last reference to a copied source has gone.
    virtual void released(const SourceInfo& source) {}

    // A framework that switches only the input context that has the focus
    // wants the selection made once this program's context has it.
    virtual bool needsInputFocus() const { return false; }
    // The framework's names of this program's input contexts that have the focus;
    // nullopt when it cannot tell.
    virtual std::optional<std::vector<std::string>> focusedContexts() { return std::nullopt; }
};

} // namespace inputsource
