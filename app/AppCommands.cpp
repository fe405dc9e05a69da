// Application-level commands that need no document window.
#include "app/App.h"
#include "app/Bridge.h"
#include "app/NativeApplication.h"
#include "app/Scripts.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Shell.h"
#include "platform/framework/KnownFolder.h"
#include "platform/objc/Runtime.h"

namespace {

// What `open` said when it could not start a program, without its name in front of each line.
std::string explanation(const std::string& output) {
    std::string text, line;
    auto take = [&] {
        if (line.rfind("open: ", 0) == 0) line.erase(0, 6);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) return;
        if (!text.empty()) text += '\n';
        text += line;
    };
    for (char c : output) {
        if (c == '\n') {
            take();
            line.clear();
        } else {
            line += c;
        }
    }
    take();
    return text;
}

// "open -a " and the application's name in double quotes. When no program could be
// started, the user sees why: what was looked for and what to install.
bool runOpen(const char* application, bool result) {
    fw::Shell sh;
    sh.Execute(std::string("open -a \"") + application + "\"");
    if (sh.ExitCode() != 0) {
        std::string why = explanation(sh.Result());
        fw::MsgBox(why.empty() ? std::string("「") + application + "」を開けませんでした。" : why);
    }
    return result;
}

} // namespace

bool App::_About_Action() {
    NativeApplication::OrderFrontStandardAboutPanel();
    return true;
}

bool App::_Help_Action() {
    auto viewer = Scripts::ResourceItem("Quorvane.app");
    if (!viewer->Launch(true)) fw::MsgBox("ヘルプビューア（Quorvane.app）を起動できませんでした。");
    return true;
}

bool App::_Caluculator_Action() { return runOpen("Calculator", true); }
bool App::_Calculator_Action() { return runOpen("Calculator", true); }
bool App::_ColorMeter_Action() { return runOpen("Digital Color Meter", true); }
// Kept: the item named iBooks opens Font Book.
bool App::_iBooks_Action() { return runOpen("Font Book", true); }
bool App::_FontBook_Action() { return runOpen("Font Book", true); }
bool App::_MacDictionary_Action() { return runOpen("Dictionary", true); }
bool App::_Preview_Action() { return runOpen("Preview", true); }
// Kept: the only utility command that reports itself as not handled.
bool App::_VoiceOverUtility_Action() { return runOpen("VoiceOver Utility", false); }

bool App::_Acssebility_Action() {
    Scripts::RunTellingFailure(Scripts::AcsessbilityOpen, {});
    return true;
}

bool App::_TemplateDelete_Action() { return true; }
