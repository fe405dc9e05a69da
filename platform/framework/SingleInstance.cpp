#include "platform/framework/SingleInstance.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fw {

namespace {

constexpr char kRequest[] = "activate\n";
constexpr char kAnswer[] = "ok\n";
constexpr char kBusy[] = "busy\n";   // quitting: the later start waits and then runs itself

struct State {
    int lockFd = -1;
    int listenFd = -1;
    std::string socketPath;
    std::function<bool()> handler;
    std::unique_ptr<QSocketNotifier> notifier;
};

State& state() {
    static State s;
    return s;
}

// A folder that is ours alone: a real folder (no link), owned by us, no access for anyone else.
bool isPrivateFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool makePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(path);
}

bool socketAddress(const std::string& path, sockaddr_un& addr) {
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Writes all of `text`; false on failure.
bool sendAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, text, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text += n;
        size -= size_t(n);
    }
    return true;
}

// Waits up to `ms` for the fd to be readable.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

enum class Answer { CameUp, Busy, Unreachable };

// The later start: asks the running process to come to the front.
Answer askTheFirst(const std::string& path) {
    sockaddr_un addr;
    if (!socketAddress(path, addr)) return Answer::Unreachable;
    // The first process binds right after taking the lock: a moment may pass between the two.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return Answer::Unreachable;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            bool sent = sendAll(fd, kRequest, sizeof kRequest - 1);
            // The answer comes once its event loop runs; a busy start-up may take a while.
            char buf[8] = {};
            const bool answered = sent && readable(fd, 15000) && ::recv(fd, buf, sizeof buf - 1, 0) > 0;
            ::close(fd);
            if (answered && std::strncmp(buf, kAnswer, sizeof kAnswer - 1) == 0) return Answer::CameUp;
            return Answer::Busy;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= until) return Answer::Unreachable;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The first process: one request from a later start.
void serveOne() {
    State& s = state();
    const int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // Only this user can reach the folder; the peer's user is checked all the same.
    ucred cred{};
    socklen_t len = sizeof cred;
    const bool ours = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
    char buf[16] = {};
    const bool asked = ours && readable(fd, 2000) && ::recv(fd, buf, sizeof buf - 1, 0) > 0 &&
                       std::strncmp(buf, kRequest, sizeof kRequest - 1) == 0;
    if (asked) {
        if (s.handler && s.handler()) sendAll(fd, kAnswer, sizeof kAnswer - 1);
        else sendAll(fd, kBusy, sizeof kBusy - 1);
    }
    ::close(fd);
}

} // namespace

std::string SingleInstance::Folder(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolder(runtime)) {
        const std::string folder = std::string(runtime) + "/" + name;
        return makePrivateFolder(folder) ? folder : std::string();
    }
    const std::string folder = "/tmp/" + name + "-" + std::to_string(::geteuid());
    return makePrivateFolder(folder) ? folder : std::string();
}

SingleInstance::Outcome SingleInstance::Claim(const std::string& name) {
    State& s = state();
    const std::string folder = Folder(name);
    if (folder.empty()) return Outcome::Alone;
    const std::string lockPath = folder + "/" + name + ".lock";
    const std::string socketPath = folder + "/" + name + ".socket";
    sockaddr_un addr;
    if (!socketAddress(socketPath, addr)) return Outcome::Alone;

    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return Outcome::Alone;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (askTheFirst(socketPath) == Answer::CameUp) {
            ::close(lock);
            return Outcome::HandedOver;
        }
        // Quitting, or still starting: once it has ended (and written what it keeps), this one runs.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            if (std::chrono::steady_clock::now() >= until) {
                // Running but out of reach: ending is safer than a second process writing the same settings.
                std::fprintf(stderr, "velmarine: another start of the program runs but does not answer\n");
                ::close(lock);
                return Outcome::HandedOver;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // Ours now: a socket still there was left by a process that ended without removing it.
    ::unlink(socketPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0) ::close(fd);
        // The lock alone still keeps later starts away; they find no one to ask and end.
        s.lockFd = lock;
        return Outcome::First;
    }
    ::chmod(socketPath.c_str(), 0600);
    s.lockFd = lock;
    s.listenFd = fd;
    s.socketPath = socketPath;
    return Outcome::First;
}

void SingleInstance::OnActivate(std::function<bool()> handler) {
    State& s = state();
    s.handler = std::move(handler);
    if (s.listenFd < 0 || s.notifier) return;
    s.notifier = std::make_unique<QSocketNotifier>(s.listenFd, QSocketNotifier::Read);
    QObject::connect(s.notifier.get(), &QSocketNotifier::activated, [] { serveOne(); });
}

void SingleInstance::Release() {
    State& s = state();
    s.notifier.reset();
    if (s.listenFd >= 0) {
        ::close(s.listenFd);
        ::unlink(s.socketPath.c_str());
        s.listenFd = -1;
    }
    if (s.lockFd >= 0) {
        ::flock(s.lockFd, LOCK_UN);
        ::close(s.lockFd);
        s.lockFd = -1;
    }
    s.handler = nullptr;
}

} // namespace fw
