// Shortcuts typed into a real document window: Cmd is Ctrl, Option is Alt, Control is
// Meta; a shortcut two items share goes to the first enabled one in menu order; shifted
// punctuation fires as a US keyboard sends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/MenuAccessors.h"
#include "menus/MenuHandlers.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using menutest::Call;
using menutest::Calls;
using menutest::MenuTest;

// Stands for a clipboard-history entry: an item with an action of its own.
class EntryItem : public fw::MenuItem {
public:
    EntryItem(int n) : fw::MenuItem("entry " + std::to_string(n)), n_(n) { SetShortcut("Cmd-" + std::to_string(n)); }
    bool HasOwnAction() const override { return true; }
    bool Action() override {
        Calls().push_back({"entry", this, n_});
        return true;
    }

private:
    int n_;
};

struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* handler;   // "" when nothing runs
    int argument;
};

class Keys : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        _ApplicationAddMenuHandlers();
        window = OpenWindow();
        auto clip = Items::ClipbordMenu();
        for (int i = 0; i < 3; ++i) clip->Append(std::make_shared<EntryItem>(i));
    }
    void press(int key, Qt::KeyboardModifiers mods, const char* text) {
        QKeyEvent ev(QEvent::KeyPress, key, mods, QString::fromUtf8(text));
        QApplication::sendEvent(window->widget(), &ev);
    }
    menutest::RecordingWindow* window = nullptr;
};

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier, Alt = Qt::AltModifier,
                            Meta = Qt::MetaModifier;

TEST_F(Keys, EachShortcutRunsItsItemsHandlerOnce) {
    const KeyCase cases[] = {
        {"Cmd+N", Qt::Key_N, Ctrl, "\x0e", "MainWindow._FileNew_Action", -1},
        {"Cmd+O at application level", Qt::Key_O, Ctrl, "", "App._FileOpen_Action", -1},
        {"Cmd+Shift+S: Save As before the speech item", Qt::Key_S, Ctrl | Shift, "", "MainWindow._FileSaveAs_Action", -1},
        {"Cmd+T: the text style before the Window menu", Qt::Key_T, Ctrl, "", "MainWindow._TextStyle_Action", 0},
        {"Cmd+0: zoom before the first clipboard entry", Qt::Key_0, Ctrl, "0", "MainWindow._DisplayZoom_Action", 0},
        {"Cmd-1: the second clipboard entry", Qt::Key_1, Ctrl, "1", "entry", 1},
        {"Cmd+Shift+. as Shift+. gives it", Qt::Key_Greater, Ctrl | Shift, ">", "MainWindow._DisplayZoom_Action", 1},
        {"Cmd+Shift+, as Shift+, gives it", Qt::Key_Less, Ctrl | Shift, "<", "MainWindow._DisplayZoom_Action", 2},
        {"Cmd++ as Shift+= gives it", Qt::Key_Plus, Ctrl | Shift, "+", "MainWindow._TextSize_Action", 12},
        {"Cmd++ on the keypad", Qt::Key_Plus, Ctrl | Qt::KeypadModifier, "+", "MainWindow._TextSize_Action", 12},
        {"Cmd+-", Qt::Key_Minus, Ctrl, "-", "MainWindow._TextSize_Action", 13},
        {"Cmd+,", Qt::Key_Comma, Ctrl, ",", "App._Prefarance_Action", -1},
        {"Cmd+B", Qt::Key_B, Ctrl, "", "MainWindow._TextStyle_Action", 1},
        {"Cmd+M", Qt::Key_M, Ctrl, "", "MainWindow._WindowLS_Action", 0},
        {"Cmd+Shift+F", Qt::Key_F, Ctrl | Shift, "", "MainWindow._WindowFullScreen_Action", -1},
        {"Cmd+Option+P", Qt::Key_P, Ctrl | Alt, "", "MainWindow._FilePropatie_Action", -1},
        {"Cmd+P, whose False is not passed on", Qt::Key_P, Ctrl, "", "MainWindow._FilePrint_Action", -1},
        {"Cmd+Shift+P", Qt::Key_P, Ctrl | Shift, "", "App._FilePageSetup_Action", -1},
        {"Control+V is Meta", Qt::Key_V, Meta, "", "MainWindow._EditPastePlain_Action", -1},
        {"Control+Y", Qt::Key_Y, Meta, "", "MainWindow._EditYank_Action", -1},
        {"Shift+Control+N", Qt::Key_N, Meta | Shift, "", "MainWindow._TextDictRegist_Action", -1},
        {"Option+esc", Qt::Key_Escape, Alt, "", "MainWindow._EditWord_Action", -1},
        // The window's enable event follows its undo manager: with nothing to undo or redo
        // both items are off and their shortcuts run nothing.
        {"Cmd+Z with nothing to undo", Qt::Key_Z, Ctrl, "", "", 0},
        {"Cmd+Shift+Z with nothing to redo", Qt::Key_Z, Ctrl | Shift, "", "", 0},
        {"Cmd+Shift+C", Qt::Key_C, Ctrl | Shift, "", "MainWindow._SpeachCrip_Action", -1},
        {"Cmd+F5 has no handler", Qt::Key_F5, Ctrl, "", "", 0},
        {"Cmd+S while the document is unmodified", Qt::Key_S, Ctrl, "", "", 0},
        {"Cmd+Shift+O: speech is off", Qt::Key_O, Ctrl | Shift, "", "", 0},
        {"Ctrl+. is not Cmd+Shift+.", Qt::Key_Period, Ctrl, ".", "", 0},
        {"Alt+0 is no shortcut", Qt::Key_0, Alt, "0", "", 0},
        {"plain Escape", Qt::Key_Escape, Qt::NoModifier, "", "", 0},
    };
    // A second handler for print on the application: a False from the window's is final.
    app->AddMenuHandler("FilePrint", fw::MenuHandlerHost::Handler([] {
        Calls().push_back({"App._FilePrint_Action", nullptr, -1});
        return true;
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calls().clear();
        press(c.key, c.modifiers, c.text);
        if (!*c.handler) {
            EXPECT_TRUE(Calls().empty());
            continue;
        }
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].handler, c.handler);
        EXPECT_EQ(Calls()[0].argument, c.argument);
        if (std::string(c.handler).rfind("MainWindow.", 0) == 0) EXPECT_EQ(Calls()[0].on, window);
    }
}

TEST_F(Keys, ADisabledItemLeavesItsShortcutToTheNextOne) {
    // Without a document window in front, Save As is off and the speech item (enabled here
    // by its handler) takes Cmd+Shift+S; with both off nothing runs.
    struct SpeechOn : menutest::RecordingWindow {
        void Event_EnableMenuItems() override { MenuItemNamed("SpeachOff")->SetEnabled(true); }
    };
    auto* speaking = fw::NewWindow<SpeechOn>();
    speaking->Type = 3;   // a floating window, not a document window
    speaking->Show();
    window->Hide();
    Calls().clear();
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_S, Ctrl | Shift);
    QApplication::sendEvent(speaking->widget(), &ev);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], (Call{"MainWindow._SpeachOff_Action", speaking, -1}));
}

} // namespace
