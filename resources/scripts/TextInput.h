#pragma once
#include <string>

namespace vmscript {

// The text to speak as a file descriptor for the engine's standard input: an
// anonymous in-memory file, so the text is never a command-line word and never
// lies in a shared place. The descriptor is closed with the object.
class TextInput {
public:
    explicit TextInput(const std::string& text);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    int fd() const { return fd_; }   // -1 when it could not be made
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace vmscript
