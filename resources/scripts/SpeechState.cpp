/*
 * Keeps a record of one running speech process in a private folder and uses it to end that process
 * later. Record writes the pid and its start time from /proc to say.pid; Stop reads them back,
 * signals the process only while both still match, and removes the file. Both find the file
 * through RuntimeFolder, so they must run with the same XDG_RUNTIME_DIR to meet.
 */
#include "resources/scripts/SpeechState.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vmscript {
namespace {

// lstat does not follow a symbolic link, so a link fails the directory test even when it leads to
// a private folder.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// Makes `path` a folder of this user with mode 0700, or says why it cannot be.
bool EnsurePrivateFolder(const std::string& path, std::string* error) {
    // An existing folder is normal after the first run, but in /tmp it may belong to someone else,
    // so the checks below apply to it too.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        if (error) *error = path + ": 他のユーザーのフォルダーか、フォルダーではありません";
        return false;
    }
    // A folder of this user that is open to others is tightened, not refused.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string PidFile(std::string* error) {
    std::string folder = SpeechState::RuntimeFolder(error);
    return folder.empty() ? std::string() : folder + "/say.pid";
}

struct ProcInfo {
    char state = 0;
    pid_t pgid = -1;
    unsigned long long startTime = 0;
};

// Fields of /proc/<pid>/stat after the command name, which may itself hold
// spaces and parentheses, so the scan starts at the last ")".
bool ReadProc(pid_t pid, ProcInfo* info) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    // From "42 (a) b) S 1 42 ..." this leaves "S 1 42 ...", so fields[0] is "S" and fields[2] is
    // the group 42.
    std::istringstream rest(line.substr(close + 1));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    // fields[0] is field 3 (state), [2] field 5 (pgrp), [19] field 22 (starttime).
    if (fields.size() < 20) return false;
    info->state = fields[0].empty() ? 0 : fields[0][0];
    info->pgid = static_cast<pid_t>(std::atol(fields[2].c_str()));
    info->startTime = std::strtoull(fields[19].c_str(), nullptr, 10);
    return true;
}

bool IsAlive(pid_t pid, unsigned long long startTime) {
    ProcInfo info;
    // Z is a zombie and X a dead process; neither can speak any more, though /proc may still list
    // them.
    return ReadProc(pid, &info) && info.startTime == startTime && info.state != 'Z' && info.state != 'X';
}

bool ReadRecord(const std::string& file, pid_t* pid, unsigned long long* startTime) {
    std::ifstream in(file);
    long p = 0;
    unsigned long long t = 0;
    // Stop may negate the pid, and kill(-1) would signal every process it may reach, so 0, 1 and
    // negative values are refused here.
    if (!(in >> p >> t) || p <= 1) return false;
    *pid = static_cast<pid_t>(p);
    *startTime = t;
    return true;
}

} // namespace

std::string SpeechState::RuntimeFolder(std::string* error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The variable's folder is only checked, never changed; if it is unset, relative or not
    // private, the /tmp folder serves.
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        std::string folder = std::string(runtime) + "/velmarine";
        if (EnsurePrivateFolder(folder, error)) return folder;
        // No second try in /tmp here: a failure inside the runtime folder is reported.
        return {};
    }
    std::string folder = "/tmp/velmarine-" + std::to_string(::getuid());
    if (EnsurePrivateFolder(folder, error)) return folder;
    return {};
}

bool SpeechState::Record(pid_t pid, std::string* error) {
    std::string file = PidFile(error);
    if (file.empty()) return false;
    ProcInfo info;
    if (!ReadProc(pid, &info)) {
        // Already over: there is nothing to stop later.
        ::unlink(file.c_str());
        return true;
    }
    // The record is written beside the final name and renamed over it, so a reader finds the old
    // record or the whole new one.
    std::string temp = file + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = temp + ": " + std::strerror(errno);
        return false;
    }
    std::string text = std::to_string(pid) + " " + std::to_string(info.startTime) + "\n";
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        if (error) *error = file + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Start times are not compared, so this suits a pid the caller has just started.
bool SpeechState::Runs(pid_t pid) {
    ProcInfo info;
    return ReadProc(pid, &info) && info.state != 'Z' && info.state != 'X';
}

bool SpeechState::Stop() {
    std::string file = PidFile(nullptr);
    pid_t pid = -1;
    unsigned long long startTime = 0;
    if (file.empty() || !ReadRecord(file, &pid, &startTime)) return false;
    bool stopped = false;
    ProcInfo info;
    // The second read fetches the group id, which IsAlive does not hand back.
    if (IsAlive(pid, startTime) && ReadProc(pid, &info)) {
        // The speech was started as the leader of its own group; the group takes
        // along anything the engine started.
        pid_t target = info.pgid == pid ? -pid : pid;
        ::kill(target, SIGTERM);
        // Waits up to 50 steps of 10 ms, about half a second, for SIGTERM to work before SIGKILL
        // follows.
        for (int i = 0; i < 50 && IsAlive(pid, startTime); ++i) ::usleep(10000);
        if (IsAlive(pid, startTime)) ::kill(target, SIGKILL);
        stopped = true;
    }
    ::unlink(file.c_str());
    return stopped;
}

} // namespace vmscript
