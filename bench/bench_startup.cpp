// Start-up as the user waits for it: from exec of the bundle's program to the first
// paint of the document window on a real X server (its own Xvfb) with a session bus,
// the whole process, with a fresh home each run. The program reports the moment of that paint and its
// resident memory then (VELMARINE_FIRST_PAINT_REPORT); the run is then ended.
// Goal: 150 ms and 100 MB.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long nowNs() {
    timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

std::string bundleProgram() {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "dist/Velmarine/bin/velmarine").string();
}

// A server of our own for the whole benchmark: started with the write end of a pipe
// (its argument "{fd}" names it), on which it prints where it can be reached.
struct Server {
    pid_t pid = -1;
    std::string line;   // the first line it printed; empty when it could not be started
    explicit Server(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        for (auto& a : args)
            if (const size_t at = a.find("{fd}"); at != std::string::npos) a.replace(at, 4, std::to_string(fds[1]));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
        ::close(fds[1]);
        char buf[512] = {};
        const ssize_t n = pid > 0 ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n > 0) line = std::string(buf, size_t(n)).substr(0, std::string(buf).find('\n'));
    }
    ~Server() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

struct Run {
    bool ok = false;
    double seconds = 0;
    double rssMb = 0;
    double cpuSeconds = 0;   // the program's own CPU time until then: load on the machine does not change it
    std::string error;
};

Run startOnce(const std::string& display, const std::string& bus) {
    Run r;
    const fs::path home = fs::temp_directory_path() / ("vm-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    const std::string report = (home / "first-paint").string();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("VELMARINE_FIRST_PAINT_REPORT=", 0) == 0 ||
            (!bus.empty() && v.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0))
            continue;
        env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("VELMARINE_FIRST_PAINT_REPORT=" + report);
    if (!bus.empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = bundleProgram();
    char* argv[] = {program.data(), nullptr};

    pid_t pid = -1;
    const long long start = nowNs();
    if (int err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data())) {
        r.error = "cannot start " + program + ": " + std::strerror(err);
        return r;
    }
    long long painted = 0;
    long rssKb = 0;
    while (nowNs() - start < 30LL * 1000000000LL) {
        std::ifstream in(report);
        if (in >> painted >> rssKb) break;
        painted = 0;
        ::usleep(500);
    }
    {
        // fields 14 and 15 of /proc/<pid>/stat: user and system time in clock ticks
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = all.rfind(')');
        if (close != std::string::npos) {
            std::istringstream fields(all.substr(close + 2));
            std::string f;
            long long user = 0, system = 0;
            for (int i = 3; i <= 15 && fields >> f; ++i) {
                if (i == 14) user = std::atoll(f.c_str());
                if (i == 15) system = std::atoll(f.c_str());
            }
            r.cpuSeconds = double(user + system) / double(::sysconf(_SC_CLK_TCK));
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    fs::remove_all(home);
    if (!painted) {
        r.error = "the document window was not painted within 30 s";
        return r;
    }
    r.ok = true;
    r.seconds = double(painted - start) / 1e9;
    r.rssMb = double(rssKb) / 1024.0;
    return r;
}

void BM_ExecToFirstPaint(benchmark::State& state) {
    // An X server on a free display.
    static Server x({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
    if (x.line.empty()) return state.SkipWithError("Xvfb could not be started");
    const std::string display = ":" + x.line;
    // A session bus, as every desktop session has: without one the toolkit starts its own
    // through dbus-launch while the window opens, a wait no user sees. When dbus-daemon is
    // missing, the runs inherit what the caller has.
    static Server bus({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"});
    startOnce(display, bus.line);   // the first run fills the file caches
    double rss = 0, cpu = 0;
    for (auto _ : state) {
        const Run r = startOnce(display, bus.line);
        if (!r.ok) return state.SkipWithError(r.error.c_str());
        state.SetIterationTime(r.seconds);
        rss = std::max(rss, r.rssMb);
        cpu += r.cpuSeconds;
    }
    state.counters["rss_MB_at_paint"] = rss;
    state.counters["program_cpu_ms"] = 1000.0 * cpu / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ExecToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

BENCHMARK_MAIN();
