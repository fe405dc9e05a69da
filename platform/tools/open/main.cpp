// The stand-in `open`: `open -a NAME [FILE...]` starts the installed Linux program
// that does the work of the named application, `open PATH...` hands each path to
// xdg-open. Arguments stay an argument vector throughout; nothing is re-parsed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/tools/open/Launcher.h"

namespace {

// The table fills these fields by position, so their order matters: a row that names a package
// must also spell out needsFile.
struct Candidate {
    const char* program;
    std::vector<std::string> fixedArgs;
    bool needsFile = false;        // useful only when there is something to open
    const char* package = nullptr; // the Debian package that has it, when not named like it
};

struct AppEntry {
    const char* name;         // the application name the command lines use
    const char* kind;         // what it is, for the message
    std::vector<Candidate> candidates;   // in order of preference
};

// Built on the first call and shared afterwards. The first installed candidate wins, so the order
// within a row decides which program starts.
const std::vector<AppEntry>& Apps() {
    static const std::vector<AppEntry> apps = {
        {"Calculator", "計算機",
         {{"gnome-calculator", {}}, {"kcalc", {}}, {"galculator", {}}, {"mate-calc", {}}, {"xcalc", {}, false, "x11-apps"}}},
        {"Digital Color Meter", "カラーピッカー", {{"gpick", {}}, {"kcolorchooser", {}}}},
        {"Font Book", "フォントビューア",
         {{"gnome-font-viewer", {}}, {"font-manager", {}}, {"kfontview", {}, false, "plasma-workspace"}}},
        {"Dictionary", "辞書", {{"goldendict", {}}, {"gnome-dictionary", {}}, {"artha", {}}}},
        {"Preview", "文書ビューア",
         {{"evince", {}}, {"okular", {}}, {"atril", {}}, {"xdg-open", {}, true}}},
        {"VoiceOver Utility", "スクリーンリーダーの設定",
         {{"orca", {"--setup"}}, {"gnome-control-center", {"universal-access"}}}},
    };
    return apps;
}

// Changes only A to Z, whatever the locale, so the bytes of a Japanese name in UTF-8 pass through
// untouched.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return s;
}

// "Calculator", "calculator" and "Calculator.app" name the same application.
std::string AppKey(const std::string& name) {
    std::string key = Lower(name);
    // The length test leaves a name that is just ".app" whole instead of emptying it.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".app") == 0) key.resize(key.size() - 4);
    while (!key.empty() && key.back() == '/') key.pop_back();
    return key;
}

bool LooksLikeUrl(const std::string& s) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        char c = s[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

// A relative path that begins with "-" would read as an option to the program.
std::string AsOperand(const std::string& path) {
    if (!path.empty() && path[0] == '-') return "./" + path;
    return path;
}

// stat follows links, so a link whose target is gone counts as absent, while a directory counts as
// present.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Returns the exit status 1, so a caller can report and return in one statement; Usage answers 2
// for a bad command line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "open: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "使い方: open -a アプリケーション名 [ファイル...]\n"
                 "        open ファイルまたはURL...\n");
    return 2;
}

// Success means only that the exec worked; what the program does later, and what it prints, is not
// seen here.
bool StartProgram(const std::string& path, const std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    return vmtool::Launcher::StartDetached(argv, -1, nullptr, error);
}

// A name in the table is settled there, by a start or a failure message; other names are looked up
// as programs on PATH. Files are passed on without a check that they exist, unlike in OpenPaths.
int OpenWithApplication(const std::string& name, const std::vector<std::string>& files) {
    std::vector<std::string> operands;
    for (const auto& f : files) operands.push_back(LooksLikeUrl(f) ? f : AsOperand(f));

    const std::string key = AppKey(name);
    for (const auto& app : Apps()) {
        if (AppKey(app.name) != key) continue;
        std::string tried, packages;
        for (const auto& c : app.candidates) {
            // Skipped before it is noted in `tried`, so "open -a Preview" with no file neither
            // starts xdg-open nor suggests installing it.
            if (c.needsFile && operands.empty()) continue;
            if (!tried.empty()) tried += ", ";
            tried += c.program;
            if (!packages.empty()) packages += ", ";
            packages += c.package ? c.package : c.program;
            std::string path = vmtool::Launcher::FindProgram(c.program);
            if (path.empty()) continue;
            // The fixed arguments go before the files, as in "orca --setup FILE".
            std::vector<std::string> args = c.fixedArgs;
            args.insert(args.end(), operands.begin(), operands.end());
            std::string error;
            if (StartProgram(path, args, &error)) return 0;
            // A program that is found but does not start ends the search; later candidates are for
            // missing programs only.
            return Fail(std::string(c.program) + " を起動できませんでした: " + error);
        }
        return Fail(std::string("「") + app.name + "」(" + app.kind +
                    ") の代わりになるプログラムがインストールされていません（探したもの: " + tried +
                    "）。次のどれかのパッケージをインストールしてください: " + packages);
    }

    // Any other name: a program of that name, if there is one.
    for (const std::string& program : {name, Lower(name)}) {
        // FindProgram would accept a name with a slash as a path, so it is stopped here. "Gimp" is
        // tried as written first, then as "gimp".
        if (program.empty() || program.find('/') != std::string::npos) continue;
        std::string path = vmtool::Launcher::FindProgram(program);
        if (path.empty()) continue;
        std::string error;
        if (StartProgram(path, operands, &error)) return 0;
        return Fail(program + " を起動できませんでした: " + error);
    }
    return Fail("アプリケーション「" + name + "」が見つかりません。");
}

// Handles the paths one after another and goes on past a failure; the result is 1 if at least one
// failed, else 0.
int OpenPaths(const std::vector<std::string>& paths) {
    std::string xdgOpen = vmtool::Launcher::FindProgram("xdg-open");
    if (xdgOpen.empty())
        return Fail("xdg-open がインストールされていません (xdg-utils をインストールしてください)。");
    int result = 0;
    for (const auto& p : paths) {
        if (!LooksLikeUrl(p) && !Exists(p)) {
            result = Fail("ファイル「" + p + "」がありません。");
            continue;
        }
        std::string error;
        // Waits for xdg-open, whose own complaints reach the terminal. `error` is filled only when
        // it could not start or a signal ended it, so a plain non-zero exit gets the short
        // message.
        int status = vmtool::Launcher::Run({xdgOpen, LooksLikeUrl(p) ? p : AsOperand(p)}, &error);
        if (status != 0) {
            result = Fail("「" + p + "」を開けませんでした" + (error.empty() ? std::string("。") : ": " + error));
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    if (args[0] == "-a") {
        if (args.size() < 2 || args[1].empty()) return Usage();
        return OpenWithApplication(args[1], {args.begin() + 2, args.end()});
    }
    size_t first = 0;
    // Lets paths after it begin with "-". A lone "-" is not an option either: the size test below
    // lets it through as a path.
    if (args[0] == "--") first = 1;
    else if (args[0].size() > 1 && args[0][0] == '-') return Usage();
    // Catches "--" with nothing after it.
    if (first >= args.size()) return Usage();
    return OpenPaths({args.begin() + static_cast<long>(first), args.end()});
}
