#pragma once
// The one speech that Say started, so that StopSay stops that process and no other.
#include <string>
#include <sys/types.h>

namespace vmscript {

class SpeechState {
public:
    // The per-user private folder for speech state and temporary sound files:
    // $XDG_RUNTIME_DIR/velmarine when that is a private folder of this user, else
    // /tmp/velmarine-<uid>. Created with mode 0700; a folder that is not ours or
    // is a symbolic link is refused. Empty with `error` set on failure.
    static std::string RuntimeFolder(std::string* error);

    // Records `pid` (with its start time, so a reused pid is never taken for it).
    static bool Record(pid_t pid, std::string* error);

    // Stops the recorded speech process and its process group, if it still
    // runs, and forgets it. True when a running speech was stopped.
    static bool Stop();

    // True while `pid` runs (a process that has ended but was not reaped does not).
    static bool Runs(pid_t pid);
};

} // namespace vmscript
