// New, Close and Print, with the save prompt before unsaved changes go.
#include "app/NativeTextView.h"
#include "documents/DocumentIO.h"
#include "documents/SavePrompt.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"

bool MainWindow::_FileNew_Action() {
    // The window whose text is emptied is the one asked about.
    MainWindow& target = *fw::Implicit<MainWindow>();
    fw::TextArea& area = fw::Deref(target.MainTextArea());
    if (!SavePrompt::MayReplace(target)) return true;
    area.SetText("");
    area.SetFocus();
    target.textChangFlag = false;
    return true;
}

bool MainWindow::_FileClose_Action() {
    Close();
    return true;
}

bool MainWindow::_FilePrint_Action() {
    fw::TextArea& area = fw::Deref(MainTextArea());
    objc::id view = GlobalModule::TextViewOf(&area);
    if (!area.Text().empty()) NativeTextView::Print(view);
    // Kept: reports the command as not handled after acting.
    return false;
}
