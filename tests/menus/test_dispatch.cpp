// Choosing an item runs the handler registered under its name: on the window in which it
// was chosen, else on the application; index handlers get the member's own index.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTextEdit>

#include <map>

#include "menus/MainMenuBar.h"
#include "menus/MenuHandlers.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using menutest::Call;
using menutest::Calls;
using menutest::MenuTest;

// The two command tables: item name → index handler?
const std::map<std::string, bool> kWindowTable = {
    {"EditFind", false},      {"FileSave", false},       {"FileSaveAs", false},     {"FilePdf", false},
    {"EditRedo", false},      {"EditUndo", false},       {"TextLink", false},       {"TextTable", false},
    {"TextList", false},      {"TextSpace", false},      {"WindowToDock", true},    {"WindowLS", true},
    {"Orientation", false},   {"TextSize", true},        {"FontName", true},        {"TextStyle", true},
    {"TextColor", true},      {"FileText", false},       {"FileHTML", false},       {"EditYank", false},
    {"TextDictRegist", false}, {"GoogleTranslate", false}, {"FileClose", false},    {"SpeachOff", false},
    {"FilePropatie", false},  {"SpeachCrip", false},     {"FilePrint", false},      {"Speachfile", false},
    {"SpeachOn", false},      {"SpeachCripfile", false}, {"FontPanelOpen", false},  {"DisplayZoom", true},
    {"Ruler", true},          {"Style", true},           {"EditPastePlain", false}, {"WindowFullScreen", false},
    {"WindowTabBar", false},  {"DisplayRooler", false},  {"BackColor", true},       {"EditAuto", false},
    {"EditWord", false},      {"KeyBordViewer", false},  {"FileNew", false},        {"HelpAbout", false},
    {"OpenRecent", false},    {"FileDaving", false},     {"OpenColorPanel", false}, {"EditSmert", false}};
// True marks a handler that takes an index, which here is Voice alone. No name stands in both
// tables; the sweep over the bar relies on that to tell which object must run a command.
const std::map<std::string, bool> kApplicationTable = {
    {"About", false},       {"Help", false},          {"FileOpen", false},         {"Prefarance", false},
    {"ColorMeter", false},  {"iBooks", false},        {"MacDictionary", false},    {"Preview", false},
    {"Voice", true},        {"FilePageSetup", false}, {"FontBook", false},         {"Caluculator", false},
    {"OpenRecentClear", false}, {"VoiceOverUtility", false}, {"Acssebility", false}, {"Calculator", false},
    {"TemplateDelete", false}};

class Dispatch : public MenuTest {};

TEST_F(Dispatch, TheTablesAreRegisteredInTheirOrder) {
    auto* w = OpenWindow();
    const std::vector<std::string> windowOrder = {
        "EditFind", "FileSave", "FileSaveAs", "HelpAbout", "OpenRecent", "FilePdf", "EditRedo", "EditUndo",
        "TextLink", "TextTable", "TextList", "TextSpace", "WindowToDock", "WindowLS", "Orientation", "TextSize",
        "FontName", "TextStyle", "TextColor", "FileText", "FileHTML", "EditYank", "TextDictRegist",
        "GoogleTranslate", "FileClose", "FileDaving", "SpeachOff", "FilePropatie", "SpeachCrip", "FilePrint",
        "Speachfile", "SpeachOn", "SpeachCripfile", "FontPanelOpen", "OpenColorPanel", "DisplayZoom", "Ruler",
        "Style", "EditPastePlain", "WindowFullScreen", "WindowTabBar", "DisplayRooler", "BackColor", "EditAuto",
        "EditSmert", "EditWord", "KeyBordViewer", "FileNew"};
    // Opening the window is enough to fill its table. Comparing whole vectors catches a missing
    // name, a doubled one and a changed order alike.
    EXPECT_EQ(w->MenuHandlerNames(), windowOrder);
    EXPECT_EQ(windowOrder.size(), 48u);
    // The application's table is registered at start-up, not by the window.
    EXPECT_TRUE(app->MenuHandlerNames().empty());
    // Tests that expect an application handler to run have to make this call themselves, because
    // neither SetUp nor OpenWindow does it.
    _ApplicationAddMenuHandlers();
    const std::vector<std::string> applicationOrder = {
        "About", "Help", "FileOpen", "Prefarance", "Calculator", "ColorMeter", "iBooks", "MacDictionary", "Preview",
        "Voice", "FilePageSetup", "FontBook", "Caluculator", "OpenRecentClear", "VoiceOverUtility", "Acssebility",
        "TemplateDelete"};
    EXPECT_EQ(app->MenuHandlerNames(), applicationOrder);
    EXPECT_EQ(applicationOrder.size(), 17u);
    // Names that no item carries still reach their handlers.
    for (const char* name : {"HelpAbout", "OpenRecent", "FileDaving", "OpenColorPanel", "EditSmert"}) {
        Calls().clear();
        // A bare item with nothing but a name is enough here, because the handler is looked up by
        // name and the item needs no place in the bar.
        fw::MenuItem unlisted;
        unlisted.SetName(name);
        EXPECT_TRUE(w->RunMenuHandler(unlisted));
        EXPECT_EQ(Calls(), (std::vector<Call>{{std::string("MainWindow._") + name + "_Action", w, -1}}));
    }
    for (const char* name : {"Calculator", "TemplateDelete"}) {
        Calls().clear();
        fw::MenuItem unlisted;
        unlisted.SetName(name);
        EXPECT_TRUE(app->RunMenuHandler(unlisted));
        EXPECT_EQ(Calls(), (std::vector<Call>{{std::string("App._") + name + "_Action", app.get(), -1}}));
    }
}

// Every item of the bar, chosen in a document window: which handler runs, with what, and what
// the choice answers. Items that no table serves run nothing and raise nothing.
TEST_F(Dispatch, EveryItemReachesItsHandlerOrNothing) {
    // Without this table the application's items would count as unserved and the sweep would fail
    // on them.
    _ApplicationAddMenuHandlers();
    auto* w = OpenWindow();
    int reached = 0;
    bar->ForEach([&](fw::MenuItem& item) {
        // ForEach also visits the bar itself, which is no command. FileQuit and EditFind act
        // through actions of their own and have separate tests below.
        if (&item == bar.get() || item.IsSeparator() || item.Name() == "FileQuit" || item.Name() == "EditFind") return;
        SCOPED_TRACE(item.Name() + "(" + std::to_string(item.Index()) + ")");
        Calls().clear();
        bool handled = false;
        bool result = true;
        EXPECT_NO_THROW(result = app->DispatchMenuItem(item, w, &handled));
        const bool inWindow = kWindowTable.count(item.Name()) > 0;
        const bool inApp = kApplicationTable.count(item.Name()) > 0;
        // A failed ASSERT leaves only this lambda, so the sweep goes on with the next item and
        // reports further failures too.
        ASSERT_FALSE(inWindow && inApp);
        if (!inWindow && !inApp) {
            // These five are in neither table and yet are handled, so the checks for unserved
            // items don't fit them; what they do depends on the focused text.
            if (item.Name() == "EditCut" || item.Name() == "EditCopy" || item.Name() == "EditPaste" ||
                item.Name() == "EditClear" || item.Name() == "EditSelectAll")
                return;   // the standard edit commands: below
            EXPECT_TRUE(Calls().empty());
            EXPECT_FALSE(handled);
            EXPECT_FALSE(result);
            return;
        }
        const std::string handler = (inWindow ? "MainWindow._" : "App._") + item.Name() + "_Action";
        const bool indexed = inWindow ? kWindowTable.at(item.Name()) : kApplicationTable.at(item.Name());
        // record stores its this pointer as const void*, so the expected address is taken from a
        // pointer of the same class. The casts also give both branches one type.
        const void* on = inWindow ? static_cast<const void*>(w) : static_cast<const void*>(app.get());
        ASSERT_EQ(Calls().size(), 1u);
        // The member of TextSize with index 14 has to record 14, while a plain command such as
        // FileSave records -1.
        EXPECT_EQ(Calls()[0], (Call{handler, on, indexed ? item.Index() : -1}));
        // The two answers are separate: handled says that a handler ran, result is what it
        // returned. FilePrint gives handled true and result false.
        EXPECT_TRUE(handled);
        EXPECT_EQ(result, menutest::DesignedResult(handler));
        ++reached;
    });
    // Window: 32 plain names (EditFind aside) and 59 set members; application: 14 and 18 voices.
    EXPECT_EQ(reached, 32 + 59 + 14 + 18);
}

TEST_F(Dispatch, IndexHandlersGetTheMembersIndexNotItsPosition) {
    _ApplicationAddMenuHandlers();
    auto* w = OpenWindow();
    struct Case { const char* name; int index; const char* handler; };
    const Case cases[] = {{"Voice", 8, "App._Voice_Action"},
                          {"Voice", 2, "App._Voice_Action"},   // a separator stands before it
                          {"WindowToDock", 1, "MainWindow._WindowToDock_Action"},
                          {"WindowLS", 0, "MainWindow._WindowLS_Action"},
                          {"TextStyle", 1, "MainWindow._TextStyle_Action"},
                          {"TextColor", 13, "MainWindow._TextColor_Action"},
                          {"TextSize", 14, "MainWindow._TextSize_Action"}};
    for (const auto& c : cases) {
        Calls().clear();
        // Members of a set share one name, so the index is needed to pick one of them.
        auto item = bar->FindItem(c.name, c.index);
        ASSERT_TRUE(item) << c.name;
        app->DispatchMenuItem(*item, w);
        // The size is asserted first because the next lines read element 0, which an empty list
        // doesn't have.
        ASSERT_EQ(Calls().size(), 1u) << c.name;
        EXPECT_EQ(Calls()[0].handler, c.handler);
        EXPECT_EQ(Calls()[0].argument, c.index);
    }
}

TEST_F(Dispatch, TheWindowInWhichTheCommandIsChosenRunsIt) {
    _ApplicationAddMenuHandlers();
    auto* first = OpenWindow();
    auto* second = OpenWindow();
    // Each window keeps its own table: opening a second one must not add its names to a shared
    // list, which would then hold 96.
    EXPECT_EQ(second->MenuHandlerNames().size(), 48u);
    // The window opened last is used first and then the other, so always taking the newest or the
    // oldest window would fail one of the two.
    app->DispatchMenuItem(*bar->FindItem("FileSave"), second);
    app->DispatchMenuItem(*bar->FindItem("FileSave"), first);
    // Without a window, application commands still work and window commands do nothing.
    app->DispatchMenuItem(*bar->FindItem("FileOpen"), nullptr);
    // The refused command must leave no entry either, which is why the list below holds three
    // calls for four choices.
    EXPECT_FALSE(app->DispatchMenuItem(*bar->FindItem("FileSave"), nullptr));
    EXPECT_EQ(Calls(), (std::vector<Call>{{"MainWindow._FileSave_Action", second, -1},
                                          {"MainWindow._FileSave_Action", first, -1},
                                          {"App._FileOpen_Action", app.get(), -1}}));
}

TEST_F(Dispatch, TheFindItemPreparesTheWindowThenActsItself) {
    auto* w = OpenWindow();
    bool handled = false;
    // No responder takes the find action here: the own action answers False.
    EXPECT_FALSE(app->DispatchMenuItem(*bar->FindItem("EditFind"), w, &handled));
    EXPECT_TRUE(handled);
    // The recorded handler is designed to return True, so the False above can only come from the
    // item's own action, which runs after it.
    EXPECT_EQ(Calls(), (std::vector<Call>{{"MainWindow._EditFind_Action", w, -1}}));
}

TEST_F(Dispatch, TheFiveStandardEditCommandsActOnTheFocusedText) {
    auto* w = OpenWindow();
    auto* edit = new QTextEdit(w->contentWidget());
    edit->setPlainText("alpha beta");
    edit->show();
    edit->setFocus();
    w->Activate();
    QApplication::setActiveWindow(w->widget());
    // The edit commands act on the widget with the focus. If the focus didn't arrive, the checks
    // below would fail for a reason that has nothing to do with the menu.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    auto choose = [&](const char* name) {
        bool handled = false;
        bool result = app->DispatchMenuItem(*bar->FindItem(name), w, &handled);
        EXPECT_TRUE(handled) << name;
        EXPECT_TRUE(result) << name;
    };
    // The order of the steps carries the test: copying leaves the selection in place, so the cut
    // still takes the whole text, and the clipboard then feeds both pastes.
    choose("EditSelectAll");
    EXPECT_EQ(edit->textCursor().selectedText(), "alpha beta");
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha beta");
    choose("EditCut");
    EXPECT_EQ(edit->toPlainText(), "");
    choose("EditPaste");
    // After the first paste the cursor stands behind the new text with nothing selected, so the
    // second one adds to it instead of replacing it.
    choose("EditPaste");
    EXPECT_EQ(edit->toPlainText(), "alpha betaalpha beta");
    QTextCursor c = edit->textCursor();
    // Moving to 0 and then to 5 with the anchor kept selects "alpha". textCursor() returns a copy,
    // so the selection counts only once setTextCursor hands it back.
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    choose("EditClear");   // the selection only
    EXPECT_EQ(edit->toPlainText(), " betaalpha beta");
    // The commands did their work on the text without passing through a handler of the window or
    // the application.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Dispatch, TheQuitItemQuitsThroughItsOwnAction) {
    bool quitAsked = false;
    struct QuitProbe : menutest::RecordingWindow {
        // A local class can't use the variables of the function around it, so the flag is reached
        // through a pointer. It has to be set before the quit item is chosen, because the handler
        // writes through it unchecked.
        bool* asked = nullptr;
        bool Event_CancelClose() override { *asked = true; return true; }   // veto, so the test goes on
    };
    auto* w = fw::NewWindow<QuitProbe>();
    w->asked = &quitAsked;
    w->Show();
    bool handled = false;
    // The answer is True although the window vetoes the quit: it tells that the action ran, not
    // that the application ended.
    EXPECT_TRUE(app->DispatchMenuItem(*bar->FindItem("FileQuit"), w, &handled));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(quitAsked);
    EXPECT_TRUE(Calls().empty());
}

} // namespace
