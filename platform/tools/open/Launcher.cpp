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

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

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
    if (stderrFd >= 0) ::dup2(stderrFd, 2);
    if (devnull >= 0) {
        ::dup2(devnull, 1);
        if (!keepStderr && stderrFd < 0) ::dup2(devnull, 2);
        if (devnull > 2) ::close(devnull);
    }
}

void ResetSignals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) ::sigaction(s, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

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

} // namespace

std::string Launcher::FindProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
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
    // The pipe carries the grandchild's pid, then errno if its exec fails; it
    // closes on a successful exec (close-on-exec), which is how we know it ran.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    auto args = ArgvOf(argv);
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        if (error) *error = std::strerror(e);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        pid_t grandchild = ::fork();
        if (grandchild < 0) _exit(126);
        if (grandchild == 0) {
            ::setsid();
            ResetSignals();
            RedirectStdio(stdinFd, false, stderrFd);
            ::execv(args[0], args.data());
            int e = errno;
            WriteAll(report[1], &e, sizeof e);
            _exit(127);
        }
        WriteAll(report[1], &grandchild, sizeof grandchild);
        _exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t started = -1;
    bool havePid = ReadAll(report[0], &started, sizeof started);
    int execErrno = 0;
    bool execFailed = havePid && ReadAll(report[0], &execErrno, sizeof execErrno);
    ::close(report[0]);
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
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (error) *error = std::strerror(errno);
        return -1;
    }
    auto args = ArgvOf(argv);
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        if (error) *error = std::strerror(e);
        return -1;
    }
    if (child == 0) {
        ::close(report[0]);
        ResetSignals();
        RedirectStdio(stdinFd, true);
        ::execv(args[0], args.data());
        int e = errno;
        WriteAll(report[1], &e, sizeof e);
        _exit(127);
    }
    ::close(report[1]);
    int execErrno = 0;
    bool execFailed = ReadAll(report[0], &execErrno, sizeof execErrno);
    ::close(report[0]);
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
