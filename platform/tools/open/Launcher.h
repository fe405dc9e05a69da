#pragma once
// Starting other programs from the command-line stand-ins and the script items.
// Every program is run from an argument vector: nothing passes through a shell.
#include <string>
#include <sys/types.h>
#include <vector>

namespace vmtool {

class Launcher {
public:
    // The full path of an executable named `name`: `name` itself when it holds a
    // "/", else the first match on PATH. Empty when there is none.
    static std::string FindProgram(const std::string& name);

    // Starts argv[0] (a full path) so that it outlives the caller: its own session
    // and process group, not a child of the caller, standard output and error on
    // /dev/null, standard input from `stdinFd` (or /dev/null when it is -1).
    // Returns once the program has been executed; false with `error` set when it
    // could not be. `pid` receives the started process (also its group id).
    // Standard error goes to `stderrFd` instead when that is not -1.
    static bool StartDetached(const std::vector<std::string>& argv, int stdinFd, pid_t* pid,
                              std::string* error, int stderrFd = -1);

    // Runs argv[0] (a full path) and waits for it. Standard input comes from
    // `stdinFd` (or /dev/null when it is -1), standard output goes to /dev/null
    // and standard error is kept, so the tool's own complaint reaches the user.
    // Returns the exit status, or -1 with `error` set when it could not start or
    // ended by a signal.
    static int Run(const std::vector<std::string>& argv, std::string* error, int stdinFd = -1);
};

} // namespace vmtool
