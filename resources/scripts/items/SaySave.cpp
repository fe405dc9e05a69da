// SaySave TEXT VOICE PATH: writes the speech of TEXT as an AIFF file at PATH,
// whatever PATH ends with. espeak-ng makes a WAV beside PATH (a long speech is
// large, and the runtime folder is a small one), sox turns it into AIFF beside
// PATH, both are checked to be whole, and a rename puts the AIFF in place, so PATH
// is either the old file or the whole new one.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/tools/open/Launcher.h"
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"
#include "resources/scripts/Parameters.h"
#include "resources/scripts/SoundFiles.h"
#include "resources/scripts/SpeechVoices.h"
#include "resources/scripts/TextInput.h"

namespace {

// Removes a temporary file unless it has been renamed into place.
struct TempFile {
    std::string path;
    ~TempFile() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new empty file made from `pattern` (ending in "XXXXXX" followed by
// `suffixLength` characters); empty when it cannot be made.
std::string MakeTemp(std::string pattern, int suffixLength, std::string* error) {
    int fd = ::mkstemps(pattern.data(), suffixLength);
    if (fd < 0) {
        *error = std::strerror(errno);
        return {};
    }
    ::close(fd);
    return pattern;
}

constexpr long long kWavHeaderSize = 44;

// Nothing to speak: no characters but blanks.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

long long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vmscript;
    std::vector<std::string> params;
    std::string readError;
    if (!ReadParameters(argc, argv, params, &readError)) return Fail(std::string(kSpeechFailed) + readError);
    if (params.size() < 3) return Fail(kSaySaveUsage);
    const std::string& text = params[0];
    const std::string voice = SpeechVoices::EspeakVoiceFor(params[1]);
    const std::string& target = params[2];
    if (target.empty()) return Fail(kSaySaveUsage);

    const std::string engine = vmtool::Launcher::FindProgram("espeak-ng");
    if (engine.empty()) return Fail(kNoEspeak);
    const std::string sox = vmtool::Launcher::FindProgram("sox");
    if (sox.empty()) return Fail(kNoSox);

    // The new files are made beside the target, so that the rename stays on one
    // file system; a folder given relatively starts with "./" so that sox never
    // reads the name as an option. Their names have the form of the program's own
    // temporaries, so that the next save of the target clears what a kill left.
    std::string error;
    std::string targetFolder = FolderOf(target);
    if (targetFolder[0] != '/' && targetFolder[0] != '.') targetFolder = "./" + targetFolder;
    // A name too long to take the mark gets a temporary without it (its own name is enough then).
    constexpr size_t kNameMax = 255;
    const std::string mark = ".~velmarine-save-XXXXXX";
    const std::string temporary = 1 + NameOf(target).size() + mark.size() <= kNameMax
                                      ? targetFolder + "/." + NameOf(target) + mark
                                      : targetFolder + "/" + mark;
    TempFile wav{MakeTemp(temporary, 0, &error)};
    if (wav.path.empty()) return Fail(std::string(kCannotWrite) + target + ": " + error);

    TextInput input(text);
    if (input.fd() < 0) return Fail(std::string(kCannotWrite) + input.error());
    int status = vmtool::Launcher::Run({engine, "-b", "1", "-v", voice, "-w", wav.path, "--stdin"}, &error,
                                       input.fd());
    if (status != 0) return Fail(std::string(kSpeechFailed) + (error.empty() ? "espeak-ng" : error));
    // The engine ends with success even when the disk filled under it: its WAV must hold
    // every sample its header counts. Nothing to speak gives no WAV at all, which sox
    // cannot read; the file then holds a moment of silence, so that it is still a sound file.
    std::vector<std::string> source{"-t", "wav", wav.path};
    const bool silence = FileSize(wav.path) <= kWavHeaderSize && Blank(text);
    SoundInfo speech;
    if (silence) {
        source = {"-n", "-r", "22050", "-c", "1", "-b", "16"};
    } else {
        speech = CheckWav(wav.path);
        if (!speech.whole) return Fail(std::string(kIncomplete) + target + " (" + speech.problem + ")");
    }

    TempFile aiff{MakeTemp(temporary, 0, &error)};
    if (aiff.path.empty()) return Fail(std::string(kCannotWrite) + target + ": " + error);

    std::vector<std::string> convert{sox, "-q"};
    convert.insert(convert.end(), source.begin(), source.end());
    convert.insert(convert.end(), {"-t", "aiff", aiff.path});
    if (source[0] == "-n") convert.insert(convert.end(), {"trim", "0", "0.1"});
    status = vmtool::Launcher::Run(convert, &error);
    if (status != 0) return Fail(std::string(kConvertFailed) + (error.empty() ? "sox" : error));
    const SoundInfo converted = CheckAiff(aiff.path);
    if (!converted.whole) return Fail(std::string(kIncomplete) + target + " (" + converted.problem + ")");
    if (!silence && converted.frames != speech.frames)
        return Fail(std::string(kIncomplete) + target + " (" + std::to_string(converted.frames) + " of " +
                    std::to_string(speech.frames) + " sample frames)");
    ::unlink(wav.path.c_str());
    wav.path.clear();

    // mkstemp made the file private; the sound file gets the mode of any new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(aiff.path.c_str(), 0666 & ~mask);
    if (::rename(aiff.path.c_str(), target.c_str()) != 0)
        return Fail(std::string(kCannotWrite) + target + ": " + std::strerror(errno));
    aiff.path.clear();
    return 0;
}
