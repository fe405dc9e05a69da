// The ten book rows: choosing a book, and editing its title in place.
#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "platform/framework/Application.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextField.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;

std::vector<std::string> Captions(MainWindow& w) {
    std::vector<std::string> c;
    for (int i = 0; i < 10; ++i) c.push_back(w.bookBody(i)->Caption());
    return c;
}

// The captions of rows without a stored title, Books00 to Books09, in row order.
std::vector<std::string> FolderNames() {
    std::vector<std::string> c;
    for (int i = 0; i < 10; ++i) c.push_back("Books0" + std::to_string(i));
    return c;
}

// Drives the rows through the window's own controls. type() replaces the field's text without
// sending keys, so only key() reaches the KeyDown handler.
class BookTitles : public DocumentTest {
protected:
    // The window is looked up on each call, so the helpers still work after Restart() has replaced
    // it.
    fw::TextField& field(int i) { return *Window().bookTF(i); }
    void startEdit(int i) { Window().bookHead(i)->Push(); }
    void type(int i, const std::string& text) { field(i).SetText(text); }
    bool key(int i, const char* k) { return field(i).KeyDown(k); }
};

TEST_F(BookTitles, ReturnCommitsTheTypedTitle) {
    EXPECT_EQ(Captions(Window()), FolderNames());
    startEdit(3);
    EXPECT_TRUE(Window().bookTitleEditing);
    EXPECT_TRUE(field(3).Visible());
    // While the edit is open nothing is stored yet.
    EXPECT_EQ(GlobalModule::bookTitles[3], "");
    type(3, "Novels");
    // KeyDown returns false for an ordinary character and for Return alike. Whether the edit ended
    // therefore has to be read from bookTitleEditing and the field.
    EXPECT_FALSE(key(3, "a"));
    EXPECT_TRUE(Window().bookTitleEditing);
    EXPECT_FALSE(key(3, "\r"));
    EXPECT_EQ(Window().bookBody(3)->Caption(), "Novels");
    EXPECT_EQ(GlobalModule::bookTitles[3], "Novels");
    EXPECT_FALSE(field(3).Visible());
    EXPECT_EQ(field(3).Text(), "");
    EXPECT_FALSE(Window().bookTitleEditing);

    // An empty field commits the folder name.
    startEdit(3);
    // startEdit left the field without typed text, so Return commits "Books03". That name is then
    // stored as the title, where an untouched book has "".
    EXPECT_FALSE(key(3, "\r"));
    EXPECT_EQ(Window().bookBody(3)->Caption(), "Books03");
    EXPECT_EQ(GlobalModule::bookTitles[3], "Books03");
}

// Every way of leaving the field but Return ends the edit with the old title.
enum class Leave { Escape, FocusElsewhere, OtherBook, OtherHead };

class LeavingTheField : public BookTitles, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTheField, EndsTheEditAndRestoresTheOldCaption) {
    // "Poetry" is committed first so that the old title differs both from the folder name Books05
    // and from the half-typed text. The checks can then tell a restored title from a reset one.
    startEdit(5);
    type(5, "Poetry");
    key(5, "\r");
    startEdit(5);
    type(5, "Half typed");
    switch (GetParam()) {
    case Leave::Escape: key(5, "\x1b"); break;
    // The handler is called directly, so no real focus change is needed.
    case Leave::FocusElsewhere: field(5).LostFocus(); break;
    case Leave::OtherBook: Window().bookBody(7)->Push(); break;
    case Leave::OtherHead: Window().bookHead(2)->Push(); break;
    }
    EXPECT_EQ(Window().bookBody(5)->Caption(), "Poetry");
    EXPECT_EQ(GlobalModule::bookTitles[5], "Poetry");
    EXPECT_FALSE(field(5).Visible());
    EXPECT_EQ(field(5).Text(), "");
    // Only the other head button opens an edit of its own.
    EXPECT_EQ(Window().bookTitleEditing, GetParam() == Leave::OtherHead);
    if (GetParam() == Leave::OtherBook) EXPECT_EQ(Window().selectDB, "Books07");
}

std::string LeaveName(const ::testing::TestParamInfo<Leave>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Leave: Escape is 0 and
    // OtherHead is 3.
    static const char* const names[] = {"Escape", "FocusElsewhere", "OtherBook", "OtherHead"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Documents, LeavingTheField,
                         ::testing::Values(Leave::Escape, Leave::FocusElsewhere, Leave::OtherBook, Leave::OtherHead),
                         LeaveName);

// A second push on the same head neither commits, cancels nor clears the field. This is the
// counterpart of OtherHead above, where the push lands on a different row.
TEST_F(BookTitles, AClickOnTheEditedBooksHeadKeepsTheEditOpen) {
    startEdit(4);
    type(4, "typing");
    startEdit(4);
    EXPECT_TRUE(Window().bookTitleEditing);
    EXPECT_TRUE(field(4).Visible());
    EXPECT_EQ(field(4).Text(), "typing");
}

TEST_F(BookTitles, AHeadLosingTheFocusTurnsItsTitleFieldOverOnly) {
    auto* head = Window().bookHead(6);
    // LostFocus is a callable that may be unset, so it is checked before being called.
    ASSERT_TRUE(head->LostFocus);
    ASSERT_FALSE(field(6).Visible());
    head->LostFocus();
    EXPECT_TRUE(field(6).Visible());
    for (int i = 0; i < 10; ++i)
        if (i != 6) EXPECT_FALSE(field(i).Visible()) << i;
    // The second call hides the field again: the handler flips the visibility rather than setting
    // it to a fixed state.
    head->LostFocus();
    EXPECT_FALSE(field(6).Visible());
}

TEST_F(BookTitles, ChoosingABookPressesItsRowAndListsItsDocuments) {
    // The package has to be on disk before the push, since choosing the book is what fills the
    // list. The row shows "Seven", without the extension.
    doctest::MakePackage(Book(7) + "/Seven.RTFD", "seven");
    Window().bookBody(7)->Push();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Window().bookHead(i)->Value(), i == 7) << i;
        EXPECT_EQ(Window().bookBody(i)->Value(), i == 7) << i;
    }
    EXPECT_EQ(Window().selectDB, "Books07");
    ASSERT_EQ(Window().LB0()->RowCount(), 1);
    EXPECT_EQ(Window().LB0()->List(0), "Seven");
    EXPECT_EQ(Window().LB0()->ListIndex(), 0);
    EXPECT_EQ(GlobalModule::initialFolderItem->NativePath(), Book(7));
}

TEST_F(BookTitles, CommittedTitlesAreKeptAcrossARestartAndAnOpenEditLosesNothing) {
    startEdit(1);
    // The comma shows that a title holding one comes back from the settings as a single title.
    type(1, "Letters, old");
    key(1, "\r");
    startEdit(6);
    type(6, "never committed");
    // Closing the window quits the application and writes the settings.
    Window().Close();
    ASSERT_TRUE(fw::Application::Instance()->HasClosed());
    // The application has closed, so Restart() writes nothing itself. The titles read back are
    // those stored by closing the window, and row 6 returns to Books06.
    Restart();
    auto captions = FolderNames();
    captions[1] = "Letters, old";
    EXPECT_EQ(Captions(Window()), captions);
    EXPECT_FALSE(Window().bookTitleEditing);
}

} // namespace
