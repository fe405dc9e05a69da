// The editing, window and tool commands: undo and redo through the native window's
// undo manager, the find interface, yank, plain paste, the typing-aid groups, the
// window commands, the keyboard viewer and user dictionary scripts and the two sheets.
#include "app/Bridge.h"
#include "app/NativeApplication.h"
#include "app/NativeTextView.h"
#include "app/NativeUndoManager.h"
#include "app/Scripts.h"
#include "dialogs/PropatieWindow.h"
#include "dialogs/TranslateWindow.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"


bool MainWindow::_EditUndo_Action() {
    NativeUndoManager::Undo(NativeUndoManager::Of(NativeWindow()));
    return true;
}

bool MainWindow::_EditRedo_Action() {
    NativeUndoManager::Redo(NativeUndoManager::Of(NativeWindow()));
    return true;
}

bool MainWindow::_EditYank_Action() {
    NativeTextView::Yank(TextView());
    return true;
}

bool MainWindow::_EditPastePlain_Action() {
    fw::Clipboard clip;
    const std::string text = clip.TextAvailable() ? clip.Text() : std::string();
    clip.Close();
    // With no text to paste the selection stays as it is.
    if (text.empty()) return true;
    fw::TextArea& area = fw::Deref(MainTextArea());
    area.SetSelTextFont(area.TextFont());
    area.SetSelTextSize(area.TextSize());
    area.SetSelText(text);
    return true;
}

bool MainWindow::_EditFind_Action() {
    ShowFind();
    return true;
}

bool MainWindow::_EditAuto_Action() {
    SetAuto();
    return true;
}

bool MainWindow::_EditSmert_Action() {
    SetSmart();
    return true;
}

bool MainWindow::_EditWord_Action() { return true; }

bool MainWindow::_WindowToDock_Action(int) {
    // The first document window, whichever window the command was chosen in.
    fw::Implicit<MainWindow>()->Minimize();
    return true;
}

bool MainWindow::_WindowLS_Action(int) {
    Maximize();
    return true;
}

bool MainWindow::_WindowFullScreen_Action() {
    SetFullScreen(!FullScreen());
    return true;
}

bool MainWindow::_KeyBordViewer_Action() {
    Scripts::RunTellingFailure(Scripts::KeyBordOpen, {});
    return true;
}

bool MainWindow::_TextDictRegist_Action() {
    Scripts::RunTellingFailure(Scripts::DicRegistration, {});
    return true;
}

bool MainWindow::_GoogleTranslate_Action() {
    fw::Implicit<TranslateWindow>()->ShowModalWithin(this);
    return true;
}

bool MainWindow::_FilePropatie_Action() {
    fw::Implicit<PropatieWindow>()->ShowModalWithin(this);
    return true;
}

bool MainWindow::_HelpAbout_Action() {
    NativeApplication::OrderFrontStandardAboutPanel();
    return true;
}

bool MainWindow::_OpenRecent_Action() { return true; }

bool MainWindow::_FileDaving_Action() { return true; }
