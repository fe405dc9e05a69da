// SaySave TEXT VOICE PATH: writes the speech of TEXT as an AIFF file at PATH,
// whatever PATH ends with. espeak-ng makes a WAV in the private runtime folder,
// sox turns it into AIFF beside PATH, and a rename puts it in place, so PATH is
// either the old file or the whole new one.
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
#include "resources/scripts/SpeechState.h"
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

    std::string error;
    const std::string folder = SpeechState::RuntimeFolder(&error);
    if (folder.empty()) return Fail(std::string(kCannotWrite) + error);

    TempFile wav{MakeTemp(folder + "/speech-XXXXXX.wav", 4, &error)};
    if (wav.path.empty()) return Fail(std::string(kCannotWrite) + folder + ": " + error);

    TextInput input(text);
    if (input.fd() < 0) return Fail(std::string(kCannotWrite) + input.error());
    int status = vmtool::Launcher::Run({engine, "-b", "1", "-v", voice, "-w", wav.path, "--stdin"}, &error,
                                       input.fd());
    if (status != 0) return Fail(std::string(kSpeechFailed) + (error.empty() ? "espeak-ng" : error));
    // Nothing to speak gives a WAV without samples, which sox cannot read; the
    // file then holds a moment of silence, so that it is still a sound file.
    std::vector<std::string> source{"-t", "wav", wav.path};
    if (FileSize(wav.path) <= kWavHeaderSize) source = {"-n", "-r", "22050", "-c", "1", "-b", "16"};

    // The new file is made beside the target so that the rename stays on one
    // file system; a folder given relatively starts with "./" so that sox never
    // reads the name as an option.
    std::string targetFolder = FolderOf(target);
    if (targetFolder[0] != '/' && targetFolder[0] != '.') targetFolder = "./" + targetFolder;
    TempFile aiff{MakeTemp(targetFolder + "/." + NameOf(target) + ".XXXXXX", 0, &error)};
    if (aiff.path.empty()) return Fail(std::string(kCannotWrite) + target + ": " + error);

    std::vector<std::string> convert{sox, "-q"};
    convert.insert(convert.end(), source.begin(), source.end());
    convert.insert(convert.end(), {"-t", "aiff", aiff.path});
    if (source[0] == "-n") convert.insert(convert.end(), {"trim", "0", "0.1"});
    status = vmtool::Launcher::Run(convert, &error);
    if (status != 0) return Fail(std::string(kConvertFailed) + (error.empty() ? "sox" : error));

    // mkstemp made the file private; the sound file gets the mode of any new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(aiff.path.c_str(), 0666 & ~mask);
    if (::rename(aiff.path.c_str(), target.c_str()) != 0)
        return Fail(std::string(kCannotWrite) + target + ": " + std::strerror(errno));
    aiff.path.clear();
    return 0;
}
