// One running program per user: a later start hands over and ends, a crash leaves nothing
// that stops the next start, and only a folder of this user alone is used.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/framework/SingleInstance.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = fw::SingleInstance::Outcome;

// Runs body in a child process (the claim is the process's own); returns its exit status.
int inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SingleInstance : public ::testing::Test {
protected:
    vmtest::TempDir tmp;
    std::string runtime = tmp.file("run");
    // A name of this test's own, so that parallel tests and a running program never meet.
    const std::string name = "vmtest-single-" + std::to_string(::getpid());
    std::string oldRuntime;
    bool hadRuntime = false;

    void SetUp() override {
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        if (const char* r = std::getenv("XDG_RUNTIME_DIR")) {
            hadRuntime = true;
            oldRuntime = r;
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        fw::SingleInstance::Release();
        if (hadRuntime) ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all("/tmp/" + name + "-" + std::to_string(::geteuid()));
    }
};

TEST_F(SingleInstance, ALaterStartHandsOverAndTheFirstComesToTheFront) {
    ASSERT_EQ(fw::SingleInstance::Claim(name), Outcome::First);
    int asked = 0;
    fw::SingleInstance::OnActivate([&] {
        ++asked;
        return true;
    });

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(fw::SingleInstance::Claim(name) == Outcome::HandedOver ? 0 : 1);
        int status = -1;
        // The first process answers on its event loop while the later one waits.
        while (::waitpid(pid, &status, WNOHANG) == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the later start did not hand over";
        EXPECT_EQ(asked, start);
    }
}

TEST_F(SingleInstance, AStartWhileTheFirstIsQuittingRunsOnceItHasEnded) {
    ASSERT_EQ(fw::SingleInstance::Claim(name), Outcome::First);
    // Closed already: no window to bring up; the process ends a moment later.
    bool closed = false;
    fw::SingleInstance::OnActivate([&] {
        closed = true;
        return false;
    });
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(fw::SingleInstance::Claim(name) == Outcome::First ? 0 : 1);
    int status = -1;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (closed) fw::SingleInstance::Release();   // the first process has ended
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the later start did not run on its own";
}

TEST_F(SingleInstance, AStartAfterACrashRunsNormally) {
    // The first process dies without giving anything up: its socket stays behind.
    ASSERT_EQ(inChild([&] {
                  if (fw::SingleInstance::Claim(name) != Outcome::First) return 1;
                  ::raise(SIGKILL);
                  return 2;
              }),
              128 + SIGKILL);
    ASSERT_TRUE(fs::exists(runtime + "/" + name + "/" + name + ".socket"));
    EXPECT_EQ(fw::SingleInstance::Claim(name), Outcome::First);
    // And a normal end gives it up for the start after.
    fw::SingleInstance::Release();
    EXPECT_EQ(inChild([&] { return fw::SingleInstance::Claim(name) == Outcome::First ? 0 : 1; }), 0);
}

TEST_F(SingleInstance, OnlyAFolderOfThisUserAloneIsUsed) {
    const std::string fallback = "/tmp/" + name + "-" + std::to_string(::geteuid());
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string expected;   // "" : none, the program runs alone
    };
    const passwd* nobody = ::getpwnam("nobody");
    const std::vector<Case> cases = {
        {"the runtime folder", [] {}, runtime + "/" + name},
        {"a runtime folder others may read: the private folder in /tmp",
         [&] { ::chmod(runtime.c_str(), 0755); }, fallback},
        {"no runtime folder", [] { ::unsetenv("XDG_RUNTIME_DIR"); }, fallback},
        {"a relative runtime folder", [] { ::setenv("XDG_RUNTIME_DIR", "run", 1); }, fallback},
        {"the folder in /tmp opened to others",
         [&] {
             ::unsetenv("XDG_RUNTIME_DIR");
             fs::create_directories(fallback);
             ::chmod(fallback.c_str(), 0777);
         },
         ""},
        {"the folder in /tmp is a link someone left",
         [&] {
             ::unsetenv("XDG_RUNTIME_DIR");
             fs::create_directory_symlink(tmp.path(), fallback);
         },
         ""},
        {"the folder in the runtime folder belongs to another user",
         [&] {
             fs::create_directories(runtime + "/" + name);
             ::chmod((runtime + "/" + name).c_str(), 0700);
             if (nobody && ::geteuid() == 0) ::chown((runtime + "/" + name).c_str(), nobody->pw_uid, nobody->pw_gid);
         },
         ::geteuid() == 0 && nobody ? "" : runtime + "/" + name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::chmod(runtime.c_str(), 0700);
        fs::remove_all(runtime + "/" + name);
        fs::remove_all(fallback);
        c.arrange();
        EXPECT_EQ(fw::SingleInstance::Folder(name), c.expected);
        if (!c.expected.empty()) {
            struct stat st;
            ASSERT_EQ(::lstat(c.expected.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_EQ(inChild([&] { return fw::SingleInstance::Claim(name) == Outcome::Alone ? 0 : 1; }), 0);
        }
    }
}

} // namespace
