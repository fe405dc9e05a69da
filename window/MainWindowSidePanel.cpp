// What the side panel needs to open and look right: the document list's set-up and
// filling, its handlers that do nothing, and the book captions when the rows open.
#include <algorithm>
#include <cctype>

#include "app/GlobalModule.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/KnownFolder.h"
#include "window/BookRowLayout.h"
#include "window/MainWindow.h"

namespace {

constexpr const char* kPackageEnding = ".RTFD";

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The name without its first ".RTFD", compared without regard to case.
std::string withoutPackageEnding(const std::string& name) {
    const auto at = upper(name).find(kPackageEnding);
    if (at == std::string::npos) return name;
    return name.substr(0, at) + name.substr(at + 5);
}

} // namespace

void MainWindow::LB0_Open(fw::ListBox* list) {
    fw::ListBox& l = fw::Deref(list);
    l.AcceptFileDrop("");
    selectDB = "Books00";
    l.SetAllowRowDragging(true);
    l.SetColumnAlignment(0, 2);
}

void MainWindow::LBList(const std::string& bookFolderName) {
    fw::ListBox& list = fw::Deref(LB0());
    list.DeleteAllRows();
    fw::FolderItemPtr book = fw::ApplicationFolder()->Child("DataBase")->Child(bookFolderName);
    if (book && book->Exists()) {
        for (const fw::FolderItemPtr& item : book->Children()) {
            const std::string name = item->Name();
            if (name.size() >= 5 && upper(name.substr(name.size() - 5)) == kPackageEnding)
                list.AddRow(withoutPackageEnding(name));
        }
    }
    list.SetColumnSortDirection(0, 1);
    list.SetSortedColumn(0);
    list.Sort();
    if (list.RowCount() > 0) list.SetListIndex(0);
}

bool MainWindow::LB0_CellBackgroundPaint(fw::ListBox*, int, int) { return false; }
bool MainWindow::LB0_MouseDown(fw::ListBox*, int, int) { return false; }
bool MainWindow::LB0_MouseDrag(fw::ListBox*, int, int) { return false; }
void MainWindow::LB0_MouseUp(fw::ListBox*, int, int) {}
// The list takes no keyboard input: no moves, no search.
bool MainWindow::LB0_KeyDown(fw::ListBox*, const std::string&) { return true; }
void MainWindow::LB0_Change(fw::ListBox*) {}

void MainWindow::bookBody_Open(fw::BevelButton* button) {
    fw::BevelButton& b = fw::Deref(button);
    const int i = b.Index();
    const std::string title = i >= 0 && size_t(i) < GlobalModule::bookTitles.size() ? GlobalModule::bookTitles[size_t(i)] : "";
    fw::Deref(bookBody(i)).SetCaption(title.empty() ? BookRowLayout::BookCaption(i) : title);
}

void MainWindow::bookHead_Open(fw::BevelButton*) { bookTitleEditing = false; }
