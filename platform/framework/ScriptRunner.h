#pragma once
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"

namespace fw {

// Runs a compiled script file (the windows keep painting while it runs): the file is executed directly, with no shell in
// between and no arguments; the parameters come on its standard input, each as
// "<length>:<bytes>", with VELMARINE_SCRIPT_PARAMETERS=stdin in its environment. Returns when the script
// has returned. Throws fw::IOException when the file is missing or cannot run,
// and fw::RuntimeException with the script's message when it exits non-zero; the
// messages are for the user, in Japanese.
void RunScript(const FolderItem& script, const std::vector<std::string>& parameters);

// How long a script with these parameters may run before it is stopped: longer for a long text.
long long ScriptTimeOutMs(const std::vector<std::string>& parameters);

} // namespace fw
