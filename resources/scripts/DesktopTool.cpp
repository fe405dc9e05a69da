/*
 * Starts one desktop program out of several candidates and turns the outcome into an exit status.
 * The candidates are reordered for the running desktop, then their program names are looked up in
 * turn, and the first one found decides the result.
 */
#include "resources/scripts/DesktopTool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/tools/open/Launcher.h"

namespace vmscript {
namespace {

bool DesktopIsCurrent(const std::string& name) {
    if (name.empty()) return false;
    const char* current = std::getenv("XDG_CURRENT_DESKTOP");
    if (!current) return false;
    std::string list = current;
    size_t start = 0;
    // For "ubuntu:GNOME" the entries compared are [0,6) and [7,12). After the last entry start
    // becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

int DesktopTool::OpenFirstInstalled(std::vector<ToolCandidate> candidates, const std::string& missingMessage) {
    // The running desktop's own tool first; otherwise the order given.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const ToolCandidate& c) { return DesktopIsCurrent(c.desktop); });
    // A program that is found but does not start ends the search with its own error; later
    // candidates serve only when earlier ones are not installed.
    for (const auto& c : candidates) {
        for (const auto& program : c.programs) {
            std::string path = vmtool::Launcher::FindProgram(program);
            if (path.empty()) continue;
            std::vector<std::string> argv{path};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            std::string error;
            if (vmtool::Launcher::StartDetached(argv, -1, nullptr, &error)) return 0;
            return Fail(program + " を起動できませんでした: " + error);
        }
    }
    return Fail(missingMessage);
}

} // namespace vmscript
