#pragma once
// Stub programs in a temporary folder's bin/, for code that finds programs on a search path
// and runs them: each stub logs its name and arguments ("name [a] [b]"), one line per run, to
// the folder's "log", then runs its shell body.
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace vmtest {

inline void WriteStubProgram(const TempDir& dir, const std::string& name, const std::string& body,
                             bool executable = true) {
    dir.write("bin/" + name, "#!/bin/sh\n{ printf '%s' '" + name +
                                 "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" +
                                 dir.file("log") + "'\n" + body + "\n");
    ::chmod(dir.file("bin/" + name).c_str(), executable ? 0755 : 0644);
}

// The runs the stubs logged, in order.
inline std::vector<std::string> StubLog(const TempDir& dir) {
    std::vector<std::string> lines;
    std::istringstream in(dir.read("log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace vmtest
