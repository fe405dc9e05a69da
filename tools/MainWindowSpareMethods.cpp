// Methods of the window class that nothing in the program calls: another way to the
// find panel, the typing aids switched in other groups, a word count, the title-bar
// accessory, minimising through the native window, a URL and the help book.
// Kept: the window class carries each of them with its designed behaviour.
#include <cctype>

#include "app/Bridge.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"
#include "window/NativeMessages.h"

using NativeMessages::get;
using NativeMessages::send;

void MainWindow::FindPanel() {
    objc::id tv = TextView();
    objc::id items = get(get(NativeWindow(), "toolbar"), "items");
    objc::id item = objc::msgSend<objc::id>(items, NativeMessages::sel("objectAtIndex:"), objc::NSUInteger(9));
    send(tv, "performFindPanelAction:", item);
}

void MainWindow::TextViewSetBase() {}

void MainWindow::TextViewSetAuto() {
    objc::id tv = TextView();
    const objc::BOOL v = TextViewSetAFlag ? objc::NO : objc::YES;
    for (const char* setter : {"setAutomaticSpellingCorrectionEnabled:", "setContinuousSpellCheckingEnabled:",
                               "setGrammarCheckingEnabled:", "setAutomaticDataDetectionEnabled:",
                               "setAutomaticTextReplacementEnabled:", "setAutomaticLinkDetectionEnabled:"})
        send(tv, setter, v);
    TextViewSetAFlag = !TextViewSetAFlag;
}

void MainWindow::TextViewSetSmert() {
    objc::id tv = TextView();
    const objc::BOOL v = TextViewSetSFlag ? objc::NO : objc::YES;
    for (const char* setter : {"setAutomaticQuoteSubstitutionEnabled:", "setAutomaticDashSubstitutionEnabled:",
                               "setSmartInsertDeleteEnabled:"})
        send(tv, setter, v);
    TextViewSetSFlag = !TextViewSetSFlag;
}

int64_t MainWindow::WordCount() {
    // Runs of letters and digits, counted when another character follows them; the
    // letters match in either case.
    const std::string text = fw::Deref(MainTextArea()).Text();
    int64_t count = 0;
    bool inRun = false;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) == 0x80) continue;   // inside a character
        if (byte < 0x80 && std::isalnum(byte)) {
            inRun = true;
        } else if (inRun) {
            ++count;
            inRun = false;
        }
    }
    return count;
}

void MainWindow::SetNewWindowTitle() {
    // The window keeps the controller; our reference from alloc goes when this returns.
    const objc::Ref<> accessory =
        GlobalModule::Init(GlobalModule::Alloc(GlobalModule::NSClassFromString("NSTitlebarAccessoryViewController")));
    send(accessory.get(), "setLayoutAttribute:", objc::NSInteger(2));
    send(accessory.get(), "setView:", TitleBarView());
    send(NativeWindow(), "addTitlebarAccessoryViewController:", accessory.get());
}

void MainWindow::WindowToDock() { send(NativeWindow(), "miniaturize:", objc::id(nullptr)); }

void MainWindow::OpenPDF(const std::string& address) {
    objc::id cls = GlobalModule::NSClassFromString("NSURL");
    objc::msgSend<void>(cls, NativeMessages::sel("URLWithString:"), address);
}

void MainWindow::Help() {
    fw::FolderItemPtr exe = fw::ExecutableFile();
    fw::FolderItemPtr bin = fw::Deref(exe).Parent();
    fw::FolderItemPtr contents = fw::Deref(bin).Parent();
    fw::FolderItemPtr resources = fw::Deref(contents).Child("Resources");
    fw::FolderItemPtr book = fw::Deref(resources).Child("Kestrane.help");
    fw::Deref(book).Launch(true);
}
