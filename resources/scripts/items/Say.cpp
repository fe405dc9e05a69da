// Say TEXT VOICE: speaks TEXT with the espeak-ng voice for VOICE and returns as
// soon as the speech has started. Speech already running from here stops first.
#include <string>
#include <vector>

#include "platform/tools/open/Launcher.h"
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"
#include "resources/scripts/Parameters.h"
#include "resources/scripts/SpeechState.h"
#include "resources/scripts/SpeechVoices.h"
#include "resources/scripts/TextInput.h"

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

    pid_t pid = -1;
    std::string error;
    if (!vmtool::Launcher::StartDetached({engine, "-b", "1", "-v", voice, "--stdin"}, input.fd(), &pid, &error))
        return Fail(std::string(kCannotSpeak) + error);
    if (!SpeechState::Record(pid, &error)) return Fail(std::string(kCannotRecord) + error);
    return 0;
}
