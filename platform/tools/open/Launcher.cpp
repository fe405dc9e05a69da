/*
 * Starts programs by fork and exec and tells the caller whether the exec itself worked. A pipe
 * that closes on exec links the two sides: end of file with no errno means the program is running,
 * an errno means it never began. Argument pointers are built before the fork, since allocating in
 * the child is not async-signal-safe. Run waits for its one child to end; StartDetached puts a
 * short-lived child in between, so the program outlives the caller.
 */
#include "platform/tools/open/Launcher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vmtool {
namespace {

// Directories can pass the X_OK test too, so the regular-file test is what keeps them out.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The pointers borrow the strings of `argv`, which must stay alive and unchanged until the exec;
// execv needs the null at the end.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Only async-signal-safe calls between fork and exec.
void RedirectStdio(int stdinFd, bool keepStderr, int stderrFd = -1) {
    int devnull = ::open("/dev/null", O_RDWR);
    if (stdinFd >= 0) {
        ::dup2(stdinFd, 0);
    } else if (devnull >= 0) {
        ::dup2(devnull, 0);
    }
    // Comes before standard output is replaced, so a stderrFd of 1 still means the output the
    // caller had.
    if (stderrFd >= 0) ::dup2(stderrFd, 2);
    if (devnull >= 0) {
        ::dup2(devnull, 1);
        if (!keepStderr && stderrFd < 0) ::dup2(devnull, 2);
        if (devnull > 2) ::close(devnull);
    }
}

// Ignored signals and the blocked mask survive an exec, so without this the new program would
// inherit them from the caller.
void ResetSignals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) ::sigaction(s, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// False on an error and also when the pipe closes before `len` bytes have come; callers take that
// as nothing reported.
bool ReadAll(int fd, void* buf, size_t len) {
    auto* p = static_cast<char*>(buf);
    size_t got = 0;
    while (got < len) {
        ssize_t n = ::read(fd, p + got, len - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

void WriteAll(int fd, const void* buf, size_t len) {
    const auto* p = static_cast<const char*>(buf);
    while (len > 0) {
        ssize_t n = ::write(fd, p, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        len -= static_cast<size_t>(n);
    }
}

// Forks with a pipe that carries what the child reports and closes on a successful exec
// (close-on-exec), which is how the parent knows the program ran. `report` is the write end
// in the child and the read end in the parent. Answers fork's result, or -1 with the reason.
pid_t ForkReporting(int& report, std::string* error) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        if (error) *error = std::strerror(errno);
        return -1;
    }
    pid_t child = ::fork();
    if (child < 0) {
        // Saved first, since the closes below may overwrite errno.
        int e = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        if (error) *error = std::strerror(e);
        return -1;
    }
    ::close(child == 0 ? ends[0] : ends[1]);
    // The parent has just closed its write end; while it held one, its read would never meet end
    // of file.
    report = child == 0 ? ends[1] : ends[0];
    return child;
}

// In a forked child: runs the program, or reports exec's errno and exits.
[[noreturn]] void ExecOrReport(const std::vector<char*>& args, int report) {
    ::execv(args[0], args.data());
    int e = errno;
    WriteAll(report, &e, sizeof e);
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which exit would
    // run and flush a second time.
    _exit(127);
}

} // namespace

std::string Launcher::FindProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets an empty last entry count: for "/bin:" (5 characters) the second round starts at
    // 5, takes "" and looks in ".", and the third start, 6, ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

bool Launcher::StartDetached(const std::vector<std::string>& argv, int stdinFd, pid_t* pid,
                             std::string* error, int stderrFd) {
    if (argv.empty()) {
        if (error) *error = "no program";
        return false;
    }
    // The child reports the grandchild's pid, then the grandchild errno if its exec fails.
    auto args = ArgvOf(argv);
    int report = -1;
    pid_t child = ForkReporting(report, error);
    if (child < 0) return false;
    if (child == 0) {
        // The child exits right after this second fork, so the program is adopted by another
        // process and the caller never has to reap it.
        pid_t grandchild = ::fork();
        if (grandchild < 0) _exit(126);
        if (grandchild == 0) {
            ::setsid();
            ResetSignals();
            RedirectStdio(stdinFd, false, stderrFd);
            ExecOrReport(args, report);
        }
        WriteAll(report, &grandchild, sizeof grandchild);
        _exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t started = -1;
    bool havePid = ReadAll(report, &started, sizeof started);
    int execErrno = 0;
    bool execFailed = havePid && ReadAll(report, &execErrno, sizeof execErrno);
    ::close(report);
    if (!havePid) {
        if (error) *error = "fork failed";
        return false;
    }
    if (execFailed) {
        if (error) *error = std::strerror(execErrno);
        return false;
    }
    if (pid) *pid = started;
    return true;
}

int Launcher::Run(const std::vector<std::string>& argv, std::string* error, int stdinFd) {
    if (argv.empty()) {
        if (error) *error = "no program";
        return -1;
    }
    auto args = ArgvOf(argv);
    int report = -1;
    pid_t child = ForkReporting(report, error);
    if (child < 0) return -1;
    if (child == 0) {
        ResetSignals();
        RedirectStdio(stdinFd, true);
        ExecOrReport(args, report);
    }
    int execErrno = 0;
    // Returns at the exec, not at the program's end, because the pipe closes then. It also tells a
    // failed exec from a program that itself exits with 127.
    bool execFailed = ReadAll(report, &execErrno, sizeof execErrno);
    ::close(report);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (execFailed) {
        if (error) *error = std::strerror(execErrno);
        return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (error) *error = std::string("killed by signal ") + std::to_string(WTERMSIG(status));
    return -1;
}

} // namespace vmtool
