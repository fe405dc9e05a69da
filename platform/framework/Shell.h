#pragma once
#include <string>

namespace fw {

// Runs one command line with /bin/sh -c. The bundle's Resources/bin comes first
// on PATH, so the stand-ins there (open, textutil) are found before anything else.
class Shell {
public:
    // Waits for the command to end (at most TimeOutSeconds; 0 waits without limit).
    void Execute(const std::string& commandLine);
    const std::string& Result() const { return result_; }   // standard output and error
    int ExitCode() const { return exitCode_; }               // -1 when it could not run or timed out
    int TimeOutSeconds = 60;

    // Quotes an argument for the shell: every byte kept, nothing expanded.
    static std::string Quote(const std::string& argument);

private:
    std::string result_;
    int exitCode_ = 0;
};

// The PATH the shell and the script runner give their children.
std::string ChildSearchPath();

} // namespace fw
