// The side list's document actions: opening a stored document, and the moves to the
// Trash, to the Desktop and into the book (the list itself is filled by LBList).
#include "app/GlobalModule.h"
#include "documents/DocumentLibrary.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "documents/DocumentTitle.h"
#include "documents/SavePrompt.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/KeyTracker.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace {

// The package of a row: the row's text with ".RTFD" in the current book.
fw::FolderItemPtr PackageOfRow(const MainWindow& w, const fw::ListBox& list, int row) {
    return DocumentLibrary::BookFolder(w.selectDB)->Child(list.List(row) + ".RTFD");
}

// The open and save dialogs start in the book a double-click acted in.
void RememberBook(const MainWindow& w) {
    auto book = DocumentLibrary::BookFolder(w.selectDB);
    GlobalModule::initialFolderItem = book;
    GlobalModule::filepath = book->NativePath();
}

} // namespace

void MainWindow::LB0_DoubleClick(fw::ListBox* list) {
    try {
        const int row = list->ListIndex();
        if (row < 0) throw fw::OutOfBoundsException();
        auto package = PackageOfRow(*this, *list, row);

        // Delete held: the package goes to the Trash; the window's document is not touched, so nothing is asked.
        if (fw::KeyTracker::AsyncKeyDown(fw::KeyCode::Delete)) {
            RememberBook(*this);
            if (package->Exists()) {
                try {
                    package->MoveToTrash();
                } catch (const fw::IOException&) {
                    fw::MsgBox(DocumentStrings::kTrashFailed);
                }
            }
            LBList(selectDB);
            return;
        }

        if (!SavePrompt::MayReplace(*this)) return;
        RememberBook(*this);

        fw::TextArea& area = fw::Deref(MainTextArea());
        if (!package->Exists() || !GlobalModule::ReadRTFDFromFile(&area, package->NativePath())) {
            fw::MsgBox(DocumentStrings::kError);
            LBList(selectDB);
            return;
        }
        SetTitle(package->Name());
        if (auto* label = windowTitle()) label->SetText(DocumentTitle::Of(package->Name()));
        textChangFlag = false;
    } catch (const std::exception&) {
        LBList(selectDB);
    }
}

bool MainWindow::LB0_DragRow(fw::ListBox* list, fw::DragItem*, int row) {
    if (!fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadMinus)) return true;
    if (row < 0 || row >= list->RowCount()) return true;
    // The dragged row's package, whichever row is selected.
    auto package = PackageOfRow(*this, *list, row);
    if (package->Exists()) DocumentLibrary::ReportMove(DocumentLibrary::MoveInto(*package, fw::KnownFolder::Desktop()));
    LBList(selectDB);
    return true;
}

void MainWindow::LB0_DropObject(fw::ListBox*, fw::DragItem* obj, int) {
    if (!obj) return;
    auto dropped = obj->FolderItem();
    if (!dropped) return;
    if (!DocumentTitle::EndsWith(dropped->Name(), "RTFD")) return;
    if (!fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadPlus)) return;
    auto item = fw::FolderItem::FromPath(dropped->NativePath());
    if (item && item->Exists())
        DocumentLibrary::ReportMove(DocumentLibrary::MoveInto(*item, DocumentLibrary::BookFolder(selectDB)));
    LBList(selectDB);
}
