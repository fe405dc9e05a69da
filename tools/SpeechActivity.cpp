/*
 * Tells whether recorded speech is still running by checking a noted process against /proc.
 * StateFile picks the file, IsSpeaking reads a process number and start time from it, and
 * readProcess supplies the live values to compare. Nothing is cached or written, so each call
 * looks afresh, and a missing folder, file or process simply means no speech.
 */
#include "tools/SpeechActivity.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/framework/Services.h"

namespace {

// lstat does not follow links, so a symbolic link to a folder is refused. Mode 0700 passes; 0750
// fails because group bits are set.
bool isPrivateFolderOfUser(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// The process's state letter and start time from /proc/<pid>/stat; the command name
// may hold spaces and parentheses, so the fields are read after the last ")".
bool readProcess(long pid, char* state, unsigned long long* startTime) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream rest(line.substr(close + 1));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    // The state is field 3 of the stat line and the start time field 22. Counting from the state
    // as 0, the start time is at 22 - 3 = 19, hence at least 20 fields.
    if (fields.size() < 20 || fields[0].empty()) return false;
    *state = fields[0][0];
    *startTime = std::strtoull(fields[19].c_str(), nullptr, 10);
    return true;
}

} // namespace

std::string SpeechActivity::StateFile() {
    // A path set in the services wins and is returned without the folder checks.
    if (const std::string& file = fw::services().speechStateFile; !file.empty()) return file;
    // Only looked at, never made: without the folder no speech was started.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolderOfUser(runtime)) {
        const std::string folder = std::string(runtime) + "/velmarine";
        // Once the runtime folder qualifies, the choice is final: an unsuitable subfolder gives ""
        // and /tmp is not tried.
        return isPrivateFolderOfUser(folder) ? folder + "/say.pid" : std::string();
    }
    const std::string folder = "/tmp/velmarine-" + std::to_string(::getuid());
    return isPrivateFolderOfUser(folder) ? folder + "/say.pid" : std::string();
}

bool SpeechActivity::IsSpeaking() {
    const std::string file = StateFile();
    if (file.empty()) return false;
    std::ifstream in(file);
    long pid = 0;
    unsigned long long recorded = 0;
    if (!(in >> pid >> recorded) || pid <= 1) return false;
    char state = 0;
    unsigned long long startTime = 0;
    if (!readProcess(pid, &state, &startTime)) return false;
    // Both parts are needed: a reused number has another start time, and a zombie keeps its entry
    // until it is reaped.
    return startTime == recorded && state != 'Z' && state != 'X';
}
