/*
 * Copies the text into an in-memory file and rewinds it, so that whoever inherits the descriptor
 * reads from the first byte. Empty text still gives a valid, empty file.
 */
#include "resources/scripts/TextInput.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace vmscript {

TextInput::TextInput(const std::string& text) {
    fd_ = ::memfd_create("velmarine-text", MFD_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    const char* p = text.data();
    size_t left = text.size();
    // write may take only part of the text, so the rest is offered again.
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::lseek(fd_, 0, SEEK_SET);
}

TextInput::~TextInput() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace vmscript
