// Reading aloud and speech files (submenu "スピーチ"). The handlers choose the text,
// the voice and the file; the Say, SaySave and StopSay scripts speak and write.
#include "app/GlobalModule.h"
#include "app/NativeTextView.h"
#include "app/Scripts.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace {

// The selection, else the whole text; "" when both are empty.
std::string textToSpeak(const fw::TextArea& area) {
    std::string selected = area.SelText();
    return selected.empty() ? area.Text() : selected;
}

// Where the speech save dialogs start: the desktop, or the current book folder when
// there is no desktop folder.
fw::FolderItemPtr speechFolder() {
    fw::FolderItemPtr desktop = fw::KnownFolder::Desktop();
    if (desktop && desktop->IsFolder()) return desktop;
    return GlobalModule::initialFolderItem ? GlobalModule::initialFolderItem : desktop;
}

std::string clipboardText() {
    fw::Clipboard clip;
    std::string text = clip.TextAvailable() ? clip.Text() : std::string();
    clip.Close();
    return text;
}

} // namespace

bool MainWindow::_SpeachOn_Action() {
    const std::string text = textToSpeak(fw::Deref(MainTextArea()));
    if (!text.empty()) Scripts::RunTellingFailure(Scripts::Say, {text, GlobalModule::selectVoice});
    return true;
}

bool MainWindow::_SpeachOff_Action() {
    Scripts::RunTellingFailure(Scripts::StopSay, {});
    return true;
}

bool MainWindow::_SpeachCrip_Action() {
    Scripts::RunTellingFailure(Scripts::Say, {clipboardText(), GlobalModule::selectVoice});
    return true;
}

bool MainWindow::_Speachfile_Action() {
    fw::TextArea& area = fw::Deref(MainTextArea());
    fw::SaveAsDialog dialog;
    if (!area.SelText().empty()) dialog.PromptText = "選択文で音声ファイル作成(.aiff)";
    else if (!area.Text().empty()) dialog.PromptText = "書類全文で音声ファイル作成(.aiff)";
    else dialog.PromptText = "データーがありません。";
    dialog.SuggestedFileName = Title();
    dialog.InitialFolder = speechFolder();
    fw::FolderItemPtr file = dialog.ShowModalWithin(this);
    if (!file) return true;
    // Chosen again: the text may have changed while the sheet was up.
    const std::string text = textToSpeak(area);
    if (!text.empty()) Scripts::RunTellingFailure(Scripts::SaySave, {text, GlobalModule::selectVoice, file->NativePath()});
    return true;
}

bool MainWindow::_SpeachCripfile_Action() {
    fw::SaveAsDialog dialog;
    dialog.Title = "クリップボードで音声ファイル作成";
    dialog.SuggestedFileName = "名称未設定";
    dialog.InitialFolder = speechFolder();
    // What is on the clipboard now, not what is copied while the sheet is up.
    const std::string text = clipboardText();
    fw::FolderItemPtr file = dialog.ShowModalWithin(this);
    if (file) Scripts::RunTellingFailure(Scripts::SaySave, {text, GlobalModule::selectVoice, file->NativePath()});
    return true;
}

void MainWindow::SpeakTextArea() {
    NativeTextView::StartSpeaking(TextView(), fw::Deref(MainTextArea()).Text());
}

void MainWindow::SpeakStop() { NativeTextView::StopSpeaking(TextView()); }
