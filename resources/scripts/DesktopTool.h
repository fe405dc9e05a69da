#pragma once
// Opening one of several desktop programs that can do a job, the first one installed.
#include <string>
#include <vector>

namespace vmscript {

struct ToolCandidate {
    std::vector<std::string> programs;   // names on PATH or full paths; the first found is used
    std::vector<std::string> arguments;
    std::string desktop;                 // preferred when $XDG_CURRENT_DESKTOP names it ("KDE", ...)
};

class DesktopTool {
public:
    // Starts the first installed candidate detached and returns 0; otherwise writes
    // `missingMessage` to standard error and returns 1.
    static int OpenFirstInstalled(std::vector<ToolCandidate> candidates, const std::string& missingMessage);
};

// Writes the message on standard error; the result is the exit status 1.
int Fail(const std::string& message);

} // namespace vmscript
