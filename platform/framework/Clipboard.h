#pragma once
#include <string>

namespace fw {

class Clipboard {
public:
    bool TextAvailable() const;
    std::string Text() const;
    void SetText(const std::string& text);
    // Contents a password manager marked as secret (x-kde-passwordManagerHint = secret).
    bool IsSecret() const;
    void Close() {}
};

} // namespace fw
