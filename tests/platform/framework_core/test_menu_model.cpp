// The menu-item model: lookups, item sets, dispatch and the enable pass.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/framework/Application.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Window.h"

namespace {

using fw::MenuItem;
using fw::MenuItemPtr;

// Without an index the result is a plain item; with one it is a member of a set, whose items share
// a name and differ by index.
MenuItemPtr mk(const std::string& text, const std::string& name, int index = MenuItem::kNoIndex) {
    auto m = std::make_shared<MenuItem>(text, name);
    m->SetIndex(index);
    return m;
}

// The FontName set lies two levels below the bar, with FontBook behind it. Searches from the bar
// therefore have to go down through the submenus, and a new set member simply added at the end
// would land in the wrong place.
struct Tree {
    MenuItemPtr bar = mk("", "Bar");
    MenuItemPtr file = mk("ファイル", "FileMenu");
    MenuItemPtr style = mk("フォーマット", "StyleMenu");
    MenuItemPtr fonts = mk("全てのフォント", "FontMenu");
    MenuItemPtr font0 = mk("フォント", "FontName", 0);
    MenuItemPtr tail = mk("フォントブック", "FontBook");
    Tree() {
        bar->Append(file);
        bar->Append(style);
        style->Append(fonts);
        fonts->Append(font0);
        fonts->Append(tail);
    }
};

TEST(MenuModel, LookupsByNameAndIndex) {
    Tree t;
    EXPECT_EQ(t.bar->FindItem("FontMenu"), t.fonts);
    EXPECT_EQ(t.bar->FindItem("FontName", 0), t.font0);
    // The index has to match as well: a set that has only member 0 gives null for 1, not its
    // nearest member.
    EXPECT_EQ(t.bar->FindItem("FontName", 1), nullptr);
    EXPECT_EQ(t.bar->FindItem("NoSuchItem"), nullptr);
    EXPECT_EQ(t.fonts->Parent(), t.style.get());
    // Positions outside the children give null, so callers can test the result without checking
    // the range first.
    EXPECT_EQ(t.bar->Item(7), nullptr);
    EXPECT_EQ(t.bar->Item(-1), nullptr);
}

TEST(MenuModel, NewSetMembersFollowTheLastMemberWithTheNextIndex) {
    Tree t;
    for (int i = 1; i <= 3; ++i) {
        auto m = mk("Font " + std::to_string(i), "FontName", 0);
        // Called on the bar, though the set is two levels down. The item arrives with index 0 and
        // gets one more than the last member, so the first becomes 1 and the third 3.
        ASSERT_TRUE(t.bar->InstallSetMember(m));
        EXPECT_EQ(m->Index(), i);
    }
    ASSERT_EQ(t.fonts->Count(), 5);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(t.fonts->Item(i)->Index(), i);
    EXPECT_EQ(t.fonts->Item(4), t.tail);   // items after the set stay after it
    // No item named NoSet exists to show where the new one belongs, so it is refused.
    EXPECT_FALSE(t.bar->InstallSetMember(mk("x", "NoSet", 0)));
}

TEST(MenuModel, ObserversHearStructureAndPropertyChanges) {
    Tree t;
    std::vector<std::pair<std::string, bool>> seen;
    // The observer sits on the bar and hears of changes further down. The flag is false for a
    // property and true for structure; after an Append the item reported is the parent that gained
    // a child, here FontMenu, and not the new item.
    t.bar->AddObserver([&](MenuItem& item, bool structure) { seen.emplace_back(item.Name(), structure); });
    t.font0->SetChecked(true);
    t.fonts->Append(mk("x", "X"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("FontName"), false));
    EXPECT_EQ(seen[1], std::make_pair(std::string("FontMenu"), true));
}

class TestApp : public fw::Application {
public:
    int enablePasses = 0;
    void Event_EnableMenuItems() override { ++enablePasses; }
};

class OwnActionItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    int runs = 0;
    // Makes the dispatch call Action() instead of looking for a handler by name.
    bool HasOwnAction() const override { return true; }
    bool Action() override { ++runs; return true; }
};

// One row of the dispatch table. windowResult counts only when windowHandler is set, and the
// application's handler returns true whenever it runs.
struct DispatchCase {
    const char* name;
    bool windowHandler, appHandler, windowResult;
    const char* expectedRunner;   // "window", "app" or ""
    bool expectedResult;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, WindowHandlerThenApplicationHandlerAndNeverTwice) {
    const auto& c = GetParam();
    TestApp app;
    app.Register();
    fw::Window window;
    std::string ran;
    int runs = 0;
    if (c.windowHandler)
        window.AddMenuHandler("Cmd", fw::MenuHandlerHost::Handler([&] { ran += "window"; ++runs; return c.windowResult; }));
    if (c.appHandler) app.AddMenuHandler("Cmd", fw::MenuHandlerHost::Handler([&] { ran += "app"; ++runs; return true; }));
    auto item = mk("Command", "Cmd");
    bool handled = false;
    // The two answers differ: handled tells whether a handler ran, the result is what that handler
    // returned. In windowFalseIsNotPassedOn the window's handler runs and returns false, so
    // handled is true, the result is false and the application is not asked.
    bool result = app.DispatchMenuItem(*item, &window, &handled);
    // Each handler appends its name, so if both ran the text would be windowapp.
    EXPECT_EQ(ran, c.expectedRunner);
    EXPECT_LE(runs, 1);
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(handled, std::string(c.expectedRunner) != "");
}

// The lambda names each test after its row, so a failure shows which case it was.
INSTANTIATE_TEST_SUITE_P(Table, Dispatch, ::testing::Values(
    DispatchCase{"windowOnly", true, false, true, "window", true},
    DispatchCase{"windowFalseIsNotPassedOn", true, true, false, "window", false},
    DispatchCase{"windowBeforeApp", true, true, true, "window", true},
    DispatchCase{"appOnly", false, true, true, "app", true},
    DispatchCase{"none", false, false, true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuDispatch, IndexHandlersGetTheMembersIndexAndOwnActionsComeFirst) {
    TestApp app;
    app.Register();
    int got = -1;
    app.AddMenuHandler("Voice", fw::MenuHandlerHost::IndexHandler([&](int i) { got = i; return true; }));
    auto v = mk("x", "Voice", 8);
    EXPECT_TRUE(app.DispatchMenuItem(*v, nullptr));
    EXPECT_EQ(got, 8);

    OwnActionItem own("Own", "Voice");
    // Set back to -1 so that a call of the Voice handler would show. The item has that handler's
    // name, yet only its own action may run.
    got = -1;
    EXPECT_TRUE(app.DispatchMenuItem(own, nullptr));
    EXPECT_EQ(own.runs, 1);
    EXPECT_EQ(got, -1);
}

TEST(MenuEnablePass, AutomaticEnablingOffStartsEachPassDisabled) {
    TestApp app;
    app.Register();
    Tree t;
    app.MenuBar = t.bar;
    auto manual = mk("履歴削除", "OpenRecentClear");
    manual->SetAutoEnable(false);
    auto saveAs = mk("別名で保存...", "FileSaveAs");
    saveAs->SetAutoEnable(false);
    t.file->Append(manual);
    t.file->Append(saveAs);
    // Items on this list are enabled by the pass itself while a document window, one of type 0, is
    // in front.
    app.EnabledWithDocumentWindow = {"FileSaveAs"};
    // Both items start in the state opposite to the one expected, so the checks can pass only if
    // the pass really changes them.
    manual->SetEnabled(true);
    t.tail->SetEnabled(false);

    app.RunEnablePass(nullptr);
    EXPECT_FALSE(manual->Enabled());
    EXPECT_FALSE(saveAs->Enabled());   // no document window in front
    EXPECT_TRUE(t.tail->Enabled());
    EXPECT_EQ(app.enablePasses, 1);

    fw::Window doc;
    doc.Type = 0;
    doc.Show();
    app.RunEnablePass(&doc);
    EXPECT_TRUE(saveAs->Enabled());
    // This item is not on the list, and TestApp's Event_EnableMenuItems only counts, so nothing
    // turns it on again after the pass has disabled it.
    EXPECT_FALSE(manual->Enabled());
}

} // namespace

namespace {

// A control that has no copy slot, as a text view drawn on a graphics view.
class KeyRecorder : public QWidget {
public:
    std::vector<QKeyCombination> keys;

protected:
    // The base class is not called, as it would ignore the event and let it travel on to the
    // parent widget.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->keyCombination()); }
};

TEST(StandardEditCommands, AControlWithoutTheSlotGetsTheCommandsKey) {
    TestApp app;
    app.Register();
    fw::Window window;
    auto bar = mk("", "Bar");
    auto edit = mk("編集", "EditMenu");
    auto copy = mk("コピー", "EditCopy");
    copy->SetShortcut("Cmd+C");
    bar->Append(edit);
    edit->Append(copy);
    app.MenuBar = bar;
    window.SetMenuBar(bar);
    auto* recorder = new KeyRecorder;
    // The parent owns the recorder and deletes it, so the test does not.
    recorder->setParent(window.contentWidget());
    recorder->setFocusPolicy(Qt::StrongFocus);
    window.Show();
    recorder->setFocus();
    QApplication::setActiveWindow(window.widget());
    // The command goes to the control that has the focus, so the rest means nothing without it and
    // the test stops here. The window is shown and made active first, because a widget in an
    // inactive window does not hold the application's focus.
    ASSERT_EQ(QApplication::focusWidget(), recorder);

    bool handled = false;
    // No handler is registered for EditCopy and the recorder has no copy slot, so the command can
    // reach it only as a key press.
    EXPECT_TRUE(app.DispatchMenuItem(*copy, &window, &handled));
    EXPECT_TRUE(handled);
    ASSERT_EQ(recorder->keys.size(), 1u);
    // The shortcut is written Cmd+C, but the control must receive the platform's own copy key,
    // which is Ctrl+C on Linux.
    EXPECT_EQ(QKeySequence(recorder->keys[0]), QKeySequence(QKeySequence::Copy));
}

} // namespace
