// Methods of the window class that nothing in the program calls: another way to the
// find panel, the typing aids switched in other groups, a word count, the title-bar
// accessory, minimising through the native window, a URL and the help book.
// Kept: the window class carries each of them with its designed behaviour.
#include <cctype>

#include "app/Bridge.h"
#include "app/NativeFoundation.h"
#include "app/NativeTextView.h"
#include "app/NativeWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

void MainWindow::FindPanel() {
    objc::id tv = TextView();
    objc::id items = NativeToolbar::Items(NativeWindow::Toolbar(NativeWindow()));
    NativeTextView::PerformFindPanelAction(tv, NativeArray::ObjectAtIndex(items, 9));
}

void MainWindow::TextViewSetBase() {}

void MainWindow::TextViewSetAuto() {
    objc::id tv = TextView();
    const bool v = !TextViewSetAFlag;
    using namespace NativeTextView;
    for (auto set : {SetAutomaticSpellingCorrectionEnabled, SetContinuousSpellCheckingEnabled,
                     SetGrammarCheckingEnabled, SetAutomaticDataDetectionEnabled,
                     SetAutomaticTextReplacementEnabled, SetAutomaticLinkDetectionEnabled})
        set(tv, v);
    TextViewSetAFlag = !TextViewSetAFlag;
}

void MainWindow::TextViewSetSmert() {
    objc::id tv = TextView();
    const bool v = !TextViewSetSFlag;
    using namespace NativeTextView;
    for (auto set : {SetAutomaticQuoteSubstitutionEnabled, SetAutomaticDashSubstitutionEnabled,
                     SetSmartInsertDeleteEnabled})
        set(tv, v);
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
    NativeTitlebarAccessoryViewController::SetLayoutAttribute(accessory, 2);
    NativeTitlebarAccessoryViewController::SetView(accessory, TitleBarView());
    NativeWindow::AddTitlebarAccessoryViewController(NativeWindow(), accessory);
}

void MainWindow::WindowToDock() { NativeWindow::Miniaturize(NativeWindow()); }

void MainWindow::OpenPDF(const std::string& address) {
    // Only made: nothing opens it.
    NativeURL::URLWithString(address);
}

void MainWindow::Help() {
    fw::FolderItemPtr exe = fw::ExecutableFile();
    fw::FolderItemPtr bin = fw::Deref(exe).Parent();
    fw::FolderItemPtr contents = fw::Deref(bin).Parent();
    fw::FolderItemPtr resources = fw::Deref(contents).Child("Resources");
    fw::FolderItemPtr book = fw::Deref(resources).Child("Kestrane.help");
    fw::Deref(book).Launch(true);
}
