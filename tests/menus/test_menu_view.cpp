// The menu bar as a window shows it: icons, shortcuts, separators and check marks, and a
// menu rebuilt while it is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "menus/MenuHandlers.h"
#include "platform/framework/MenuBarView.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/support/Screenshot.h"

namespace {

using menutest::Calls;
using menutest::MenuTest;

// A history entry that empties and refills its own menu when chosen. HasOwnAction sends the choice
// to Action, so the call list gets the caption as its handler name, for example "entry text 0".
class Entry : public fw::MenuItem {
public:
    Entry(const std::string& text, int n) : fw::MenuItem(text) { SetShortcut("Cmd-" + std::to_string(n)); }
    bool HasOwnAction() const override { return true; }
    bool Action() override {
        Calls().push_back({"entry " + Text(), this, -1});
        // The history changes as the entry is pasted: the menu is rebuilt from its own action.
        if (auto* clip = Parent()) {
            // From here the menu no longer holds this entry, so the caption is recorded before
            // this step and no member is read after it.
            clip->RemoveAll();
            clip->Append(std::make_shared<Entry>("newest", 0));
        }
        return true;
    }
};

class MenuView : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        _ApplicationAddMenuHandlers();
        window = OpenWindow();
    }
    QAction* actionOf(const fw::MenuItemPtr& item) { return window->menuView()->actionFor(item.get()); }
    // Gives null both when the view has no action for the item and when that action opens no
    // submenu, so the tests assert the result before using it.
    QMenu* menuOf(const fw::MenuItemPtr& item) {
        QAction* a = actionOf(item);
        return a ? a->menu() : nullptr;
    }
    // Handling one event can post another, so several passes are made before a test looks at the
    // menu again.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    menutest::RecordingWindow* window = nullptr;
};

TEST_F(MenuView, ShowsCaptionsShortcutsIconsAndSeparators) {
    auto* bar = window->widget()->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    // The captions are compared as one list, so their order counts, and the history menu must
    // appear although it is built with no items.
    QStringList tops;
    for (QAction* a : bar->actions()) tops << a->text();
    EXPECT_EQ(tops, (QStringList{"ファイル", "編集", "フォーマット", "表示", "コピー履歴", "ウインドウ", "ヘルプ"}));

    struct Case { const char* name; int index; const char* shortcut; };
    // Qt's portable text puts the modifiers in its own order: "Shift+Control+N" on the item reads
    // "Meta+Shift+N" on the action, since Control is Meta and Cmd is Ctrl.
    const Case cases[] = {{"FileSaveAs", fw::MenuItem::kNoIndex, "Ctrl+Shift+S"},
                          {"TextSize", 12, "Ctrl++"},
                          {"DisplayZoom", 1, "Ctrl+Shift+."},
                          {"EditWord", fw::MenuItem::kNoIndex, "Alt+Esc"},
                          {"EditPastePlain", fw::MenuItem::kNoIndex, "Meta+V"},
                          {"TextDictRegist", fw::MenuItem::kNoIndex, "Meta+Shift+N"},
                          {"FileQuit", fw::MenuItem::kNoIndex, "Ctrl+Q"}};
    for (const auto& c : cases) {
        auto item = c.index == fw::MenuItem::kNoIndex ? bar_()->FindItem(c.name) : bar_()->FindItem(c.name, c.index);
        QAction* a = actionOf(item);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), c.shortcut) << c.name;
    }
    // Two steps up from the recent-files item lead through the File menu to the bar, from which
    // the colour menu can be found.
    QMenu* colours = menuOf(Items::FileOpenRecent()->Parent()->Parent()->FindItem("ColorMenu"));
    ASSERT_TRUE(colours);
    int icons = 0, separators = 0;
    for (QAction* a : colours->actions()) {
        icons += !a->icon().isNull();
        separators += a->isSeparator();
    }
    // The 15 TextColor members carry the icons and the three separators carry none, which makes 18
    // actions; a separator at the end of the menu is counted too.
    EXPECT_EQ(icons, 15);
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(colours->actions().size(), 18);
}

TEST_F(MenuView, OnlyHandlersSetCheckMarks) {
    QMenu* voices = menuOf(Items::Voice(0)->Parent()->shared_from_this());
    ASSERT_TRUE(voices);
    voices->popup(QPoint(10, 10));   // the enable pass checks the stored voice
    settle();
    EXPECT_TRUE(actionOf(Items::Voice(1))->isChecked());
    // Voice 5 is Susan, so one trigger has to store her name and move the mark from member 1 to
    // member 5.
    actionOf(Items::Voice(5))->trigger();
    EXPECT_EQ(GlobalModule::selectVoice, "Susan");
    EXPECT_TRUE(actionOf(Items::Voice(5))->isChecked());
    EXPECT_FALSE(actionOf(Items::Voice(1))->isChecked());
    // Choosing the checked member again keeps it checked: Qt's own toggle is undone.
    actionOf(Items::Voice(5))->trigger();
    EXPECT_TRUE(actionOf(Items::Voice(5))->isChecked());
    voices->hide();

    // A handler that changes no check mark leaves the item as it was.
    auto size = bar_()->FindItem("TextSize", 3);
    // The mark is set by hand and must survive the trigger; the unchecked state is then tried the
    // same way, so a toggle in either direction would show.
    size->SetChecked(true);
    actionOf(size)->trigger();
    EXPECT_TRUE(actionOf(size)->isChecked());
    EXPECT_TRUE(size->Checked());
    size->SetChecked(false);
    actionOf(size)->trigger();
    EXPECT_FALSE(actionOf(size)->isChecked());
    // Shows that the trigger did reach a handler; otherwise an unchanged mark would prove nothing.
    EXPECT_EQ(Calls().back().handler, "MainWindow._TextSize_Action");
}

TEST_F(MenuView, TheClipboardMenuCanBeRebuiltWhileItIsOpen) {
    auto clip = Items::ClipbordMenu();
    QMenu* menu = menuOf(clip);
    ASSERT_TRUE(menu);
    menu->popup(QPoint(20, 20));
    settle();
    ASSERT_TRUE(menu->isVisible());
    for (int round = 0; round < 3; ++round) {
        clip->RemoveAll();
        for (int i = 0; i < 4 + round; ++i) clip->Append(std::make_shared<Entry>("text " + std::to_string(i), i));
        // Highlighting the first action means the next round removes the very action the open menu
        // has active. The check for an empty list matters because front() needs at least one
        // element.
        if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().front());
        settle();
        EXPECT_TRUE(menu->isVisible());
        // Each round replaces the entries and adds none to the old ones: the counts are 4, 5 and
        // 6, and in the last round the final caption is "text 5".
        ASSERT_EQ(menu->actions().size(), 4 + round);
        EXPECT_EQ(menu->actions().back()->text().toStdString(), "text " + std::to_string(3 + round));
    }
    vmtest::SaveScreenshot(menu, "menu-clipboard-history");
    // An entry whose action rebuilds the menu it stands in.
    menu->actions().front()->trigger();
    settle();
    // One call only: the entry's own action ran once, and no menu handler was recorded besides it.
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].handler, "entry text 0");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "newest");
}

// History entries are any copied text: their captions show it as it is, with the item's
// own shortcut beside it (Qt reads "&" as a mnemonic and a tab as the start of the shortcut text).
TEST_F(MenuView, ACaptionShowsAmpersandsAndTabsAsTextBesideItsShortcut) {
    auto clip = Items::ClipbordMenu();
    QMenu* menu = menuOf(clip);
    ASSERT_TRUE(menu);
    struct Case { const char* caption; const char* shown; };
    const Case cases[] = {{"列A\t列B\t列C", "列A 列B 列C"}, {"Tom & Jerry", "Tom && Jerry"}, {"\tlead", " lead"}};
    clip->RemoveAll();
    for (int i = 0; i < int(std::size(cases)); ++i) clip->Append(std::make_shared<Entry>(cases[i].caption, i));
    settle();
    ASSERT_EQ(menu->actions().size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QAction* a = menu->actions()[i];
        EXPECT_EQ(a->text().toStdString(), cases[i].shown) << cases[i].caption;
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), "Ctrl+" + std::to_string(i));
    }
}

TEST_F(MenuView, PicturesOfOpenMenus) {
    // Artifacts to look at: the window, and the File, Format > colour and View menus open.
    app->RunEnablePass(window);
    vmtest::SaveScreenshot(window->widget(), "menu-window");
    const char* names[] = {"FileMenu", "ColorMenu", "DisplayMenu", "EditMenu", "FileVoice"};
    for (const char* n : names) {
        QMenu* menu = menuOf(bar_()->FindItem(n));
        ASSERT_TRUE(menu) << n;
        menu->popup(QPoint(0, 0));
        settle();
        EXPECT_FALSE(vmtest::SaveScreenshot(menu, std::string("menu-") + n).empty());
        menu->hide();
    }
}

} // namespace
