// The state the window's open event leaves: title, typing aids and their icons, ruler,
// zoom label, font list, backdrop, keyboard source, side list and book 0.
#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "app/Pictures.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Label.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TextArea.h"
#include "platform/inputsource/RecordingBackend.h"
#include "tests/window/WindowFixture.h"
#include "tools/SubToolbar.h"

namespace {

using windowtest::WindowTest;

// Reads the texts from row 0 downwards, so comparing the result checks the order as well as the
// content. An empty list gives an empty vector.
std::vector<std::string> rows(fw::ListBox* list) {
    std::vector<std::string> out;
    for (int r = 0; r < list->RowCount(); ++r) out.push_back(list->List(r));
    return out;
}

TEST_F(WindowTest, OpeningLeavesTheDesignedViewState) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list of errors.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(window->Width(), 1000);
    EXPECT_EQ(window->Height(), 900);
    EXPECT_EQ(window->MinimumWidth(), 600);
    EXPECT_EQ(window->MinimumHeight(), 400);
    EXPECT_EQ(window->Title(), "Velmarine");
    EXPECT_TRUE(window->Visible());

    // Ruler and inspector bar shown; the aids of both groups off, with the icons of "off".
    EXPECT_TRUE(window->InspectorBarFlag);
    EXPECT_TRUE(window->ShowRolerFlag);
    EXPECT_FALSE(window->AutoFlag);
    EXPECT_FALSE(window->SmartFlag);
    EXPECT_EQ(window->MainToolbar()->ToolItem2->Icon(), Pictures::Auto());
    EXPECT_EQ(window->MainToolbar()->ToolItem3->Icon(), Pictures::Smert());
    EXPECT_EQ(window->RollerCanvas()->Backdrop(), Pictures::RoolerSize());
    EXPECT_TRUE(window->MainTextArea()->HasFocus());

    // New text takes the stored default style, not the designer's System 20.
    fw::TextArea* area = window->MainTextArea();
    EXPECT_EQ(area->TextFont(), GlobalModule::sysFontName);
    EXPECT_EQ(area->TextSize(), 14);
    EXPECT_EQ(area->TextColor(), GlobalModule::sysFontColor);
    EXPECT_EQ(window->textCount, 0);
    EXPECT_FALSE(window->textChangFlag);

    // The backdrop has the window's size; the input source for Japanese was selected.
    ASSERT_TRUE(window->WindowBack);
    EXPECT_EQ(window->WindowBack->Width(), 1000);
    EXPECT_EQ(window->WindowBack->Height(), 900);
    EXPECT_EQ(window->WindowMaskColor, fw::Color::RGB(255, 255, 255));
    EXPECT_NE(std::find(inputSources->calls().begin(), inputSources->calls().end(), "select ja"),
              inputSources->calls().end());

    // The label shows the zoom with one decimal, so a zoom of 1 reads "1.0".
    EXPECT_EQ(window->BarText(1)->Text(), "1.0");
    EXPECT_EQ(window->selectDB, "Books00");
    EXPECT_EQ(window->selectHBB, 0);
    EXPECT_TRUE(window->bookHead(0)->Value());
    EXPECT_TRUE(window->bookBody(0)->Value());
    // Book 0 is the selected one, so its head and body are on and those of books 1 to 9 are off.
    // Without a stored title a book's caption is its folder name, "Books01" to "Books09".
    for (int i = 1; i < 10; ++i) {
        EXPECT_FALSE(window->bookHead(i)->Value()) << i;
        EXPECT_FALSE(window->bookBody(i)->Value()) << i;
        EXPECT_EQ(window->bookBody(i)->Caption(), "Books0" + std::to_string(i));
    }
    EXPECT_FALSE(window->bookTitleEditing);
}

TEST_F(WindowTest, TheStoredZoomFindInterfaceAndTitlesReachANewWindow) {
    struct Case { double zoom; const char* shown; };
    // 1.3000000000000003 is what repeated steps in binary fractions can leave, and it must be
    // shown rounded as "1.3". 2.0 must keep its zero.
    for (const Case& c : {Case{1.5, "1.5"}, Case{0.7, "0.7"}, Case{1.3000000000000003, "1.3"}, Case{2.0, "2.0"}}) {
        // Both values are set before open(), since the test is about what a window picks up while
        // it opens. Book 2 gets no title and so shows the fallback caption.
        GlobalModule::zoomValue = c.zoom;
        GlobalModule::bookTitles[3] = "小説";
        MainWindow* w = open();
        EXPECT_EQ(w->BarText(1)->Text(), c.shown) << c.zoom;
        EXPECT_EQ(w->bookBody(3)->Caption(), "小説");
        EXPECT_EQ(w->bookBody(2)->Caption(), "Books02");
        delete w;
    }
}

TEST_F(WindowTest, TheFirstOpenAppendsTheFontsNoItemNamesAndLaterOnesAddNone) {
    auto fonts = window->MenuItemNamed("FontMenu");
    ASSERT_TRUE(fonts);
    // Counts from the end of the menu: last(1) is the item at Count() - 1, the last one.
    auto last = [&](int back) { return fonts->Item(fonts->Count() - back); };
    EXPECT_EQ(last(2)->Text(), "Alpha Serif");
    EXPECT_EQ(last(1)->Text(), "Beta Sans");
    // The appended fonts carry an empty name. The item just before them, last(3), is still one
    // with a name, so exactly two were added behind it.
    EXPECT_EQ(last(1)->Name(), "");
    EXPECT_EQ(last(3)->Name(), "FontName");
    // The fixture's window has already been opened and has added the fonts, so this count must
    // survive a second opening.
    const int before = fonts->Count();
    open();
    EXPECT_EQ(fonts->Count(), before);
}

TEST_F(WindowTest, TheSideListShowsTheCurrentBooksPackagesSorted) {
    // Book 0 gets three packages whose endings differ in letter case. "notes.txt" has another
    // ending, "RTFD" is an ending without a name or dot, and "other.RTFD" belongs to book 1, so
    // none of these may be listed.
    addPackage("Books00", "b.RTFD");
    addPackage("Books00", "a.rtfd");
    addPackage("Books00", "Memo.Rtfd");
    addPackage("Books00", "notes.txt");
    addPackage("Books00", "RTFD");
    addPackage("Books01", "other.RTFD");
    MainWindow* w = open();
    // The endings are cut off and the order disregards letter case: by character code "Memo" would
    // come before "a".
    EXPECT_EQ(rows(w->LB0()), (std::vector<std::string>{"a", "b", "Memo"}));
    // A filled list starts with its first row selected. An empty one reports -1, no selection.
    EXPECT_EQ(w->LB0()->ListIndex(), 0);
    // A book without a folder, or without packages, leaves the list empty.
    w->LBList("Books05");
    EXPECT_TRUE(rows(w->LB0()).empty());
    EXPECT_EQ(w->LB0()->ListIndex(), -1);
    w->LBList("Books01");
    EXPECT_EQ(rows(w->LB0()), (std::vector<std::string>{"other"}));
}

} // namespace
