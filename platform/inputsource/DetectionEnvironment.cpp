/*
 * Fills the detection settings from environment variables and the link to the running executable;
 * configHome and programName stay empty when their sources give nothing.
 */
#include "platform/inputsource/DetectionEnvironment.h"

#include <cstdlib>

#include <unistd.h>

namespace inputsource {

DetectionEnvironment DetectionEnvironment::FromProcess() {
    DetectionEnvironment env;
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        // Only absolute folders: a relative entry would find programs in whatever the current folder is.
        if (end > start && p[start] == '/') env.path.push_back(p.substr(start, end - start));
        // After the last entry this is size + 1, which ends the loop.
        start = end + 1;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
    if (config && *config == '/') env.configHome = config;
    else if (home && *home) env.configHome = std::string(home) + "/.config";
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        // readlink writes no terminating zero, so the string takes its length from n.
        std::string file(exe, std::size_t(n));
        env.programName = file.substr(file.rfind('/') + 1);
    }
    return env;
}

} // namespace inputsource
