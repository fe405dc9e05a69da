// The ten book rows: the body button chooses the book, the head button edits its title.
//
// While a title is edited the stored title and the caption stay as they were (the
// field lies over the caption); Return commits the field's text, and leaving the
// field any other way (Escape, the focus going elsewhere, another book) ends the
// edit with nothing changed.
#include "app/GlobalModule.h"
#include "documents/DocumentLibrary.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextField.h"
#include "window/MainWindow.h"

namespace {

constexpr const char* kReturn = "\r";
constexpr const char* kEscape = "\x1b";

std::string ShownTitle(int book) {
    const auto& titles = GlobalModule::bookTitles;
    const std::string stored = book >= 0 && size_t(book) < titles.size() ? titles[size_t(book)] : std::string();
    return stored.empty() ? DocumentLibrary::BookFolderName(book) : stored;
}

void StoreTitle(int book, const std::string& title) {
    auto& titles = GlobalModule::bookTitles;
    if (titles.size() < size_t(DocumentLibrary::kBookCount)) titles.resize(DocumentLibrary::kBookCount);
    if (book >= 0 && book < DocumentLibrary::kBookCount) titles[size_t(book)] = title;
}

// Hides and empties the open field and leaves the editing state.
void CloseTitleField(MainWindow& w, int book) {
    w.bookTitleEditing = false;
    if (auto* field = w.bookTF(book)) {
        field->SetText("");
        field->SetVisible(false);
    }
}

// Ends an open edit without committing: caption and stored title as before.
void CancelTitleEdit(MainWindow& w) {
    if (!w.bookTitleEditing) return;
    const int book = int(w.selectHBB);
    CloseTitleField(w, book);
    if (auto* body = w.bookBody(book)) body->SetCaption(ShownTitle(book));
}

} // namespace

void MainWindow::bookBody_Action(fw::BevelButton* button) {
    CancelTitleEdit(*this);
    const int i = button->Index();
    for (int j = 0; j < DocumentLibrary::kBookCount; ++j) {
        if (auto* head = bookHead(j)) head->SetValue(false);
        if (auto* body = bookBody(j)) body->SetValue(false);
    }
    if (auto* head = bookHead(i)) head->SetValue(true);
    if (auto* body = bookBody(i)) body->SetValue(true);
    selectDB = DocumentLibrary::BookFolderName(i);
    LBList(selectDB);
    if (auto* list = LB0(); list && list->RowCount() > 0) list->SetListIndex(0);
    GlobalModule::initialFolderItem = DocumentLibrary::BookFolder(selectDB);
}

void MainWindow::bookHead_Action(fw::BevelButton* button) {
    const int i = button->Index();
    if (bookTitleEditing) {
        if (selectHBB == i) return;
        CancelTitleEdit(*this);
    }
    auto* field = bookTF(i);
    if (!field) return;
    selectHBB = i;
    field->SetText("");
    field->SetVisible(true);
    field->SetFocus();
    bookTitleEditing = true;
    field->LostFocus = [this, i] {
        if (bookTitleEditing && selectHBB == i) CancelTitleEdit(*this);
    };
}

// The head buttons take no focus; the field's visibility follows the edit alone.
void MainWindow::bookHead_LostFocus(fw::BevelButton* button) {
    // Head buttons take no focus, so this runs only when the platform gives them one.
    if (auto* field = bookTF(button->Index())) field->SetVisible(!field->Visible());
}

void MainWindow::bookTF_TextChange(fw::TextField*) {}

bool MainWindow::bookTF_KeyDown(fw::TextField* field, const std::string& key) {
    const int i = field->Index();
    if (key == kEscape) {
        if (bookTitleEditing && selectHBB == i) CancelTitleEdit(*this);
        return false;
    }
    if (key != kReturn) return false;
    const std::string typed = field->Text();
    const std::string title = typed.empty() ? DocumentLibrary::BookFolderName(i) : typed;
    if (auto* body = bookBody(i)) body->SetCaption(title);
    StoreTitle(i, title);
    CloseTitleField(*this, i);
    return false;
}
