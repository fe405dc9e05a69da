#pragma once
// What backend detection looks at: the program search path, the user's
// configuration folder and this program's name. Tests pass their own.
#include <string>
#include <vector>

namespace inputsource {

struct DetectionEnvironment {
    std::vector<std::string> path;   // directories searched for fcitx5-remote and ibus
    std::string configHome;          // holds fcitx5/profile and mozc/ibus_config.textproto
    std::string programName;         // this program's file name, as input methods know it
    int timeoutMs = 1000;            // for each program run

    // The absolute folders of PATH, XDG_CONFIG_HOME or ~/.config, and the name of the
    // executable, of this process.
    static DetectionEnvironment FromProcess();
};

} // namespace inputsource
