// Say TEXT VOICE: speaks TEXT with the espeak-ng voice for VOICE and returns as
// soon as the speech has started. Speech already running from here stops first.
// When no sound device can play, the engine gives up at once (with status 0),
// so its first moments are watched and such an end is reported.
#include <cctype>
#include <chrono>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/tools/open/Launcher.h"
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"
#include "resources/scripts/Parameters.h"
#include "resources/scripts/SpeechState.h"
#include "resources/scripts/SpeechVoices.h"
#include "resources/scripts/TextInput.h"

namespace {

// How long a start is watched: the engine fails to open the sound output well within it,
// and speech that plays lasts longer.
constexpr auto kWatch = std::chrono::milliseconds(300);
constexpr auto kStep = std::chrono::milliseconds(10);

std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, at)) > 0; at += n) out.append(buf, size_t(n));
    return out;
}

// The engine's complaint about its sound output: its last line that says "error".
std::string soundError(const std::string& err) {
    std::string found, line;
    auto check = [&] {
        std::string lower;
        for (char c : line) lower += char(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("error") != std::string::npos) found = line;
    };
    for (char c : err) {
        if (c == '\n') {
            check();
            line.clear();
        } else {
            line += c;
        }
    }
    check();
    return found;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vmscript;
    std::vector<std::string> params;
    std::string readError;
    if (!ReadParameters(argc, argv, params, &readError)) return Fail(std::string(kCannotSpeak) + readError);
    if (params.empty()) return Fail(kSayUsage);
    const std::string& text = params[0];
    const std::string voice = SpeechVoices::EspeakVoiceFor(params.size() > 1 ? params[1] : "");

    const std::string engine = vmtool::Launcher::FindProgram("espeak-ng");
    if (engine.empty()) return Fail(kNoEspeak);

    SpeechState::Stop();
    if (text.empty()) return 0;

    TextInput input(text);
    if (input.fd() < 0) return Fail(std::string(kCannotSpeak) + input.error());

    // The engine's standard error, kept in memory while its start is watched.
    const int errFd = ::memfd_create("say-stderr", MFD_CLOEXEC);

    pid_t pid = -1;
    std::string error;
    if (!vmtool::Launcher::StartDetached({engine, "-b", "1", "-v", voice, "--stdin"}, input.fd(), &pid, &error, errFd)) {
        if (errFd >= 0) ::close(errFd);
        return Fail(std::string(kCannotSpeak) + error);
    }
    if (!SpeechState::Record(pid, &error)) {
        if (errFd >= 0) ::close(errFd);
        return Fail(std::string(kCannotRecord) + error);
    }
    if (errFd < 0) return 0;

    const auto until = std::chrono::steady_clock::now() + kWatch;
    while (SpeechState::Runs(pid) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kStep);
    std::string complaint;
    if (!SpeechState::Runs(pid)) complaint = soundError(readAll(errFd));
    ::close(errFd);
    if (!complaint.empty()) return Fail(std::string(kNoAudio) + "\n(espeak-ng: " + complaint + ")");
    return 0;
}
