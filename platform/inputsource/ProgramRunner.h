#pragma once
// Runs an input-method program with an argument vector (never through a shell)
// and a time-out, and finds programs on a search path without running anything.
#include <string>
#include <utility>
#include <vector>

namespace inputsource {

struct ProgramResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    std::string output;   // standard output
    bool succeeded() const { return started && !timedOut && exitCode == 0; }
};

class ProgramRunner {
public:
    // The first executable regular file of that name in `directories`, or "".
    static std::string FindProgram(const std::string& name, const std::vector<std::string>& directories);
    static ProgramResult Run(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
                             const std::vector<std::pair<std::string, std::string>>& environment = {});
};

} // namespace inputsource
