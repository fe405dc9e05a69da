#pragma once
// What backend detection looks at: the program search path and the user's
// configuration folder. Tests pass their own.
#include <string>
#include <vector>

namespace inputsource {

struct DetectionEnvironment {
    std::vector<std::string> path;   // directories searched for fcitx5-remote and ibus
    std::string configHome;          // holds fcitx5/profile
    int timeoutMs = 1000;            // for each program run

    // The absolute folders of PATH, and XDG_CONFIG_HOME or ~/.config, of this process.
    static DetectionEnvironment FromProcess();
};

} // namespace inputsource
