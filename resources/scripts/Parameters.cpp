/*
 * Packs parameters into one length-prefixed string and unpacks them again. ReadParameters picks
 * the source: it takes argv directly, or reads standard input to its end and passes the whole to
 * DecodeParameters.
 */
#include "resources/scripts/Parameters.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vmscript {

// {"ab", ""} becomes "2:ab0:". Lengths count bytes, so colons or newlines inside a parameter need
// no escaping.
std::string EncodeParameters(const std::vector<std::string>& parameters) {
    std::string out;
    for (const auto& p : parameters) out += std::to_string(p.size()) + ":" + p;
    return out;
}

// Empty input is valid and gives no parameters. On failure, out keeps those decoded before the bad
// one.
bool DecodeParameters(const std::string& input, std::vector<std::string>& out) {
    out.clear();
    size_t at = 0;
    while (at < input.size()) {
        size_t colon = input.find(':', at);
        // At most 19 digits keeps the length below 2^64, so the sum cannot wrap in a 64-bit
        // size_t.
        if (colon == std::string::npos || colon == at || colon - at > 19) return false;
        size_t length = 0;
        for (size_t i = at; i < colon; ++i) {
            if (input[i] < '0' || input[i] > '9') return false;
            length = length * 10 + size_t(input[i] - '0');
        }
        if (length > input.size() - colon - 1) return false;
        out.push_back(input.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return true;
}

bool ReadParameters(int argc, char** argv, std::vector<std::string>& out, std::string* error) {
    const char* mode = std::getenv(kParametersOnInput);
    if (!mode || std::strcmp(mode, "stdin") != 0) {
        // With argc 0 there is no program name to skip, and the range stays empty.
        out.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
        return true;
    }
    ::unsetenv(kParametersOnInput);   // not for the programs the item starts
    std::string input;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(0, buf, sizeof buf);
        if (n > 0) {
            input.append(buf, size_t(n));
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (error) *error = std::strerror(errno);
        return false;
    }
    if (!DecodeParameters(input, out)) {
        if (error) *error = "the parameters on standard input are cut short";
        return false;
    }
    return true;
}

} // namespace vmscript
