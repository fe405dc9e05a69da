// Whether speech started by the Say script is running, read from its state file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"
#include "tools/SpeechActivity.h"

namespace {

// Checks SpeechActivity::IsSpeaking() against a real child process and a state file holding its
// process number and start time. The helper here reads that start time from /proc: it skips past
// the last ')', since a process name may itself hold spaces or brackets, and the 20th word after
// it is field 22 of the line. The fixture points the service at a file in its own directory, and
// each test writes records there before asking.
unsigned long long startTimeOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string f;
    for (int i = 0; i < 20; ++i) rest >> f;
    return std::stoull(f);
}

class SpeechActivityTest : public ::testing::Test {
protected:
    void SetUp() override { fw::services().speechStateFile = dir.file("say.pid"); }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    void record(const std::string& line) { dir.write("say.pid", line); }
    pid_t startChild() {
        child = ::fork();
        // The forked copy only waits to be killed, and leaves by _exit so that it never runs the
        // test program's own cleanup.
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        return child;
    }

    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir dir;
    pid_t child = -1;
};

TEST_F(SpeechActivityTest, RunningOnlyWhileTheRecordedProcessLivesWithItsStartTime) {
    EXPECT_FALSE(SpeechActivity::IsSpeaking()) << "no state file";
    const pid_t pid = startChild();
    const unsigned long long start = startTimeOf(pid);
    record(std::to_string(pid) + " " + std::to_string(start) + "\n");
    EXPECT_TRUE(SpeechActivity::IsSpeaking());

    // A reused process number has another start time.
    record(std::to_string(pid) + " " + std::to_string(start + 1) + "\n");
    EXPECT_FALSE(SpeechActivity::IsSpeaking());

    record(std::to_string(pid) + " " + std::to_string(start) + "\n");
    ::kill(pid, SIGKILL);
    // Until it is reaped the process is a zombie: no longer speaking.
    for (int i = 0; i < 100 && SpeechActivity::IsSpeaking(); ++i) ::usleep(10000);
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
    ::waitpid(pid, nullptr, 0);
    // The child is reaped, so its number may be reused; -1 keeps TearDown from killing a stranger.
    child = -1;
    EXPECT_FALSE(SpeechActivity::IsSpeaking());
}

TEST_F(SpeechActivityTest, AMalformedRecordMeansNoSpeech) {
    // In turn: nothing, no number, a zero start time, a negative process number, and no start
    // time.
    for (const char* line : {"", "garbage", "1 0", "-5 10", "12345"}) {
        record(line);
        EXPECT_FALSE(SpeechActivity::IsSpeaking()) << line;
    }
}

} // namespace
