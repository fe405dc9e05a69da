// File > Open and File > "HTMLをテキストで開く...".
#include "documents/DocumentOpen.h"

#include "app/FileTypes1.h"
#include "app/GlobalModule.h"
#include "window/StatusLabels.h"
#include "documents/DocumentFilters.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "documents/DocumentTitle.h"
#include "documents/SavePrompt.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Label.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/OpenDialog.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextStream.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"

namespace DocumentOpen {

Result ReadIntoWindow(MainWindow& window, const std::string& nativePath) {
    fw::TextArea& area = fw::Deref(window.MainTextArea());
    // Asked before the read, because reading replaces the text. Stopped leaves the file untouched
    // and shows no message from here.
    if (!SavePrompt::MayReplace(window)) return Result::Stopped;
    if (!GlobalModule::ReadRTFDFromFile(&area, nativePath)) {
        fw::MsgBox(GlobalModule::CannotOpenMessage(nativePath));
        return Result::Unreadable;
    }
    return Result::Read;
}

void OpenIntoImplicitWindow() {
    fw::OpenDialog dialog;
    dialog.InitialFolder = GlobalModule::initialFolderItem;
    dialog.Filter = FileTypes1::All();
    auto file = dialog.ShowModalWithin(fw::Implicit<MainWindow>());
    if (!file) return;

    // The implicit instance afresh: the sheet may have outlived the window it was shown on.
    MainWindow& window = *fw::Implicit<MainWindow>();
    // Title, flag and counts change only after a successful read; otherwise the window goes on
    // describing the document it still holds.
    if (ReadIntoWindow(window, file->NativePath()) != Result::Read) return;

    fw::TextArea& area = fw::Deref(window.MainTextArea());
    // The title ends at the first dot: "report.v2.rtf" becomes "report".
    window.SetTitle(DocumentTitle::Of(file->Name()));
    if (auto* label = window.windowTitle()) label->SetText(window.Title());
    area.SetFocus();
    // Text just read counts as unchanged. Cleared after the read, so whatever loading did to the
    // flag does not bring up a save question later.
    window.textChangFlag = false;
    window.textCount = StatusLabels::CharacterCount(area);
    StatusLabels::ShowCounts(window);
}

} // namespace DocumentOpen

bool MainWindow::_FileHTML_Action() {
    OpenHtmlAsText();
    return true;
}

void MainWindow::OpenHtmlAsText() {
    fw::OpenDialog dialog;
    dialog.Title = DocumentStrings::kOpenAsTextTitle;
    dialog.Filter = DocumentFilters::OpenAsText();
    auto file = dialog.ShowModal();
    if (!file) return;

    std::string text;
    try {
        // Read before the save question, so an unreadable file costs the user no decision and
        // leaves the text alone.
        text = fw::ReadTextFile(*file);
    } catch (const fw::IOException&) {
        fw::MsgBox(DocumentStrings::kError);
        return;
    }
    // The whole text is replaced, so unsaved changes are asked about first.
    if (!SavePrompt::MayReplace(*this)) return;
    // The file goes in as plain characters, so HTML tags show as text. The window's title is not
    // changed here.
    fw::Deref(MainTextArea()).SetText(text);
}
