#pragma once
// Whether speech that the Say script started is still running. The script notes
// the engine's process as "PID STARTTIME" in say.pid of the per-user speech folder
// ($XDG_RUNTIME_DIR/velmarine when that is a private folder of this user, else
// /tmp/velmarine-<uid>); the start time tells a reused process number apart.
#include <string>

class SpeechActivity {
public:
    // True while the recorded process runs (and is no zombie).
    static bool IsSpeaking();

    // The state file that Say writes, "" when there is no usable speech folder.
    static std::string StateFile();
};
