// The side list: the stored documents of the current book, opening one, and the
// moves to the Trash, to the Desktop and into the book with a key held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GlobalModule.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/KeyTracker.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::Exists;

std::vector<std::string> Rows(const fw::ListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.RowCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

// A book holding "b.RTFD", "A.rtfd", "c.txt", "dRTFD" and "a.rtfdx.rtfd" when the application starts.
class SideList : public doctest::DocumentTest {
protected:
    // Puts the items in place before the list is first filled. c.txt and the folder dRTFD, which
    // has no dot before its last letters, are there to be left out.
    void BeforeStart() override {
        const std::string book = Book(0);
        doctest::MakePackage(book + "/b.RTFD", "document b");
        doctest::MakePackage(book + "/A.rtfd", "document A");
        doctest::MakePackage(book + "/a.rtfdx.rtfd", "document ax");
        std::filesystem::create_directories(book + "/dRTFD");
        std::ofstream(book + "/c.txt") << "text";
    }
    fw::ListBox& list() { return *Window().LB0(); }
    std::string book() const { return Book(0); }
};

TEST_F(SideList, ListsThePackagesOfTheBookByTitleWithTheFirstRowSelected) {
    // The title drops the first .rtfd in the name, in capitals or not, rather than the one at the
    // end: a.rtfdx.rtfd loses the part after a and becomes ax.rtfd. The rows come out sorted, not
    // in the order the packages were made.
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd", "b"}));
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(Window().selectDB, "Books00");
}

TEST_F(SideList, ADoubleClickOpensTheRowsPackageAndTitlesTheWindowAfterIt) {
    // Cleared so that the folder found below must have come from the opening.
    GlobalModule::initialFolderItem = nullptr;
    list().SetListIndex(2);
    list().DoubleClick();
    EXPECT_EQ(doctest::TextOf(Window()), "document b");
    EXPECT_EQ(Window().Title(), "b.RTFD");
    // The label shows the name without its ending; the window title keeps it.
    EXPECT_EQ(Window().windowTitle()->Text(), "b");
    EXPECT_FALSE(Window().textChangFlag);
    ASSERT_TRUE(GlobalModule::initialFolderItem);
    EXPECT_EQ(GlobalModule::initialFolderItem->NativePath(), book());
    EXPECT_EQ(GlobalModule::filepath, book());
    EXPECT_TRUE(messages.empty());

    // The ending is rebuilt in capitals; the lookup finds "A.rtfd" all the same.
    list().SetListIndex(0);
    list().DoubleClick();
    EXPECT_EQ(doctest::TextOf(Window()), "document A");
    EXPECT_EQ(Window().windowTitle()->Text(), "A");
}

TEST_F(SideList, ARowWhosePackageIsMissingOpensNothingAndKeepsTheTitle) {
    // "ax.rtfd" was shown for "a.rtfdx.rtfd": "ax.rtfd.RTFD" does not exist.
    doctest::Edit(Window(), "kept");
    // With the flag down no prompt comes up; the missing package alone stops the opening.
    Window().textChangFlag = false;
    list().SetListIndex(1);
    list().DoubleClick();
    EXPECT_EQ(doctest::TextOf(Window()), "kept");
    EXPECT_EQ(Window().Title(), "Velmarine");
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kError}));
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd", "b"}));
}

TEST_F(SideList, DeleteHeldMovesThePackageToTheTrashAndLeavesTheDocumentAlone) {
    // Opening a row would ask about this text, so the empty prompts list shows that the held key
    // replaces the opening.
    doctest::Edit(Window(), "unsaved");
    GlobalModule::initialFolderItem = nullptr;
    GlobalModule::filepath.clear();
    keysHeld = {fw::KeyCode::Delete};
    list().SetListIndex(2);
    list().DoubleClick();
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(Exists(book() + "/b.RTFD"));
    // A trashed item has two parts: the package under files, and a record of the same name plus
    // .trashinfo under info.
    EXPECT_TRUE(Exists(trash.file("files/b.RTFD/TXT.rtf")));
    EXPECT_TRUE(Exists(trash.file("info/b.RTFD.trashinfo")));
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd"}));
    EXPECT_EQ(doctest::TextOf(Window()), "unsaved");
    EXPECT_TRUE(Window().textChangFlag);
    // The move sets the current folder just as an opening does.
    ASSERT_TRUE(GlobalModule::initialFolderItem);
    EXPECT_EQ(GlobalModule::initialFolderItem->NativePath(), book());
    EXPECT_EQ(GlobalModule::filepath, book());
    EXPECT_TRUE(messages.empty());

    // No Trash can be used: the package stays, and the user is told.
    trash.write("blocked", "");
    // blocked is a plain file, so no folder can be made below it and the Trash cannot be set up.
    fw::testing::SetTrashFolder(trash.file("blocked/Trash/files"));
    list().SetListIndex(0);
    list().DoubleClick();
    EXPECT_TRUE(Exists(book() + "/A.rtfd"));
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kTrashFailed}));
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd"}));
}

TEST_F(SideList, KeypadMinusOnARowDragMovesThatRowsPackageToTheDesktop) {
    fw::DragItem drag;
    list().SetListIndex(0);
    // True comes back with and without the key, so it does not tell whether the package moved.
    EXPECT_TRUE(list().DragRow(drag, 2));   // no key: only a drag
    EXPECT_TRUE(Exists(book() + "/b.RTFD"));

    keysHeld = {fw::KeyCode::KeypadMinus};
    EXPECT_TRUE(list().DragRow(drag, 2));   // row 2 is dragged while row 0 is selected
    EXPECT_TRUE(Exists(desktop.file("b.RTFD/TXT.rtf")));
    EXPECT_TRUE(Exists(book() + "/A.rtfd"));
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SideList, AMoveToTheDesktopNeverReplacesWhatIsThere) {
    // Differs from A.rtfd in case alone, which already counts as a clash, even where the file
    // system would hold both names.
    doctest::MakePackage(desktop.file("a.RTFD"), "the desktop's own");
    keysHeld = {fw::KeyCode::KeypadMinus};
    fw::DragItem drag;
    EXPECT_TRUE(list().DragRow(drag, 0));
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kMoveClash}));
    EXPECT_TRUE(Exists(book() + "/A.rtfd"));
    EXPECT_EQ(Rows(list()), (std::vector<std::string>{"A", "ax.rtfd", "b"}));
}

struct Drop {
    const char* name;
    bool keyHeld;
    bool moved;
    const char* listedAs;   // nullptr: not listed afterwards
};

class SideListDrop : public SideList, public ::testing::WithParamInterface<Drop> {};

TEST_P(SideListDrop, KeypadPlusMovesADroppedPackageIntoTheBook) {
    const Drop& d = GetParam();
    const std::string path = outside.file(d.name);
    // The name also decides what gets dropped: .txt makes a plain file, another ending a package.
    if (std::string(d.name).find(".txt") != std::string::npos) outside.write(d.name, "x");
    else doctest::MakePackage(path, "dropped");
    if (d.keyHeld) keysHeld = {fw::KeyCode::KeypadPlus};
    fw::DragItem drag({fw::FolderItem::FromPath(path)});
    list().DropObject(drag, 0);

    // Checked at both ends: the item is in the book or still where it was, not in both places and
    // not lost.
    EXPECT_EQ(Exists(book() + "/" + d.name), d.moved);
    EXPECT_EQ(Exists(path), !d.moved);
    const auto rows = Rows(list());
    EXPECT_EQ(d.listedAs != nullptr, std::find(rows.begin(), rows.end(), d.listedAs ? d.listedAs : "") != rows.end());
    EXPECT_TRUE(messages.empty());
}

// The move looks at the last letters without asking for a dot, so NotesRTFD goes into the book;
// the list does ask for one and does not show it. Notes.txt stays out even with the key held.
INSTANTIATE_TEST_SUITE_P(Documents, SideListDrop,
                         ::testing::Values(Drop{"Notes.rtfd", true, true, "Notes"},
                                           Drop{"Notes.rtfd", false, false, nullptr},
                                           Drop{"Notes.txt", true, false, nullptr},
                                           Drop{"NotesRTFD", true, true, nullptr}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             // Notes.rtfd appears twice, and test names must differ:
                             // Notes_rtfd_key and Notes_rtfd_nokey.
                             return n + (info.param.keyHeld ? "_key" : "_nokey");
                         });

TEST_F(SideList, ADropWhoseNameIsTakenInTheBookIsRefused) {
    // The taken name is b.RTFD: as on the Desktop, case does not make two names different.
    doctest::MakePackage(outside.file("B.rtfd"), "outside b");
    keysHeld = {fw::KeyCode::KeypadPlus};
    fw::DragItem drag({fw::FolderItem::FromPath(outside.file("B.rtfd"))});
    list().DropObject(drag, 0);
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kMoveClash}));
    // Looking for TXT.rtf, not just the folder, shows that neither package was emptied by the
    // refused move.
    EXPECT_TRUE(Exists(outside.file("B.rtfd/TXT.rtf")));
    EXPECT_TRUE(Exists(book() + "/b.RTFD/TXT.rtf"));
}

TEST_F(SideList, TheListTakesNoKeys) {
    ASSERT_TRUE(list().KeyDown);
    // The handler gives true for control characters, a letter and Return alike, so the answer does
    // not depend on the key.
    for (const char* key : {"\x1f", "\x1e", "a", "\r"}) EXPECT_TRUE(list().KeyDown(key));
}

} // namespace
