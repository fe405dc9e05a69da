// The clipboard history with document windows: the timer of the active window feeds
// it, and a chosen entry goes into the front document window.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Timer.h"
#include "platform/framework/Window.h"
#include "tests/tools/DocumentFixture.h"
#include "tools/ClipBordMenuItem.h"

namespace toolstest {
namespace {

// Follows a text from the clipboard through a window's timer into the history menu, and from there
// into a document. tick() runs the timer's action by hand, so no test waits for real time. A
// chosen entry is run by the application's dispatcher, by its own Action or by a key press, and
// the text areas show where it went. Entries are fetched after the ticks, because a tick that
// takes a new text replaces the menu's items.
class ClipboardMenuTest : public DocumentTest {
protected:
    void tick(MainWindow* w) { w->ClipBordTimer()->Action(); }
    std::shared_ptr<ClipBordMenuItem> entry(int i) const {
        return std::dynamic_pointer_cast<ClipBordMenuItem>(Items::ClipbordMenu()->Item(i));
    }
};

TEST_F(ClipboardMenuTest, TheWindowsTimerTakesTheClipboardIntoTheHistory) {
    QApplication::clipboard()->setText("copied once");
    tick(window);
    tick(window);
    EXPECT_EQ(GlobalModule::ClipBordTexts, std::vector<std::string>{"copied once"});
    ASSERT_TRUE(entry(0));
    EXPECT_EQ(entry(0)->Text(), "copied once");
}

TEST_F(ClipboardMenuTest, AnEntryReplacesTheSelectionOfTheFrontDocumentWindowWithItsWholeText) {
    const std::string text = "a text much longer than the menu shows";
    QApplication::clipboard()->setText(QString::fromStdString(text));
    tick(window);
    ASSERT_TRUE(entry(0));
    // The caption holds the first 15 characters, while the pasted text further down must be the
    // whole one.
    EXPECT_EQ(entry(0)->Text(), "a text much lon...");

    MainWindow* front = open();
    front->Activate();
    settle();
    // The entry finds its target through the front window, so the test is meaningless unless the
    // new window really is in front.
    ASSERT_EQ(app->FrontWindow(), front);
    area().SetText("back window");
    front->MainTextArea()->SetText("one two three");
    // Selects "two", the 3 characters from position 4.
    front->MainTextArea()->SetSelection(4, 3);

    bool handled = false;
    EXPECT_TRUE(app->DispatchMenuItem(*entry(0), front, &handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(front->MainTextArea()->Text(), "one " + text + " three");
    EXPECT_EQ(area().Text(), "back window");

    // At a bare caret it goes in there.
    front->MainTextArea()->SetSelection(0, 0);
    // Called without the dispatcher and without naming a window, it must still reach the front
    // document.
    EXPECT_TRUE(entry(0)->Action());
    EXPECT_EQ(front->MainTextArea()->Text(), text + "one " + text + " three");
}

TEST_F(ClipboardMenuTest, WithADialogInFrontAnEntryChangesNoDocument) {
    QApplication::clipboard()->setText("from the history");
    tick(window);
    ASSERT_TRUE(entry(0));
    area().SetText("document text");
    // Selects "document", so that a paste into the window behind the dialog would visibly replace
    // it.
    area().SetSelection(0, 8);

    auto* dialog = new fw::Window();   // owned by the Qt side once shown
    dialog->Type = 1;
    dialog->Construct();
    dialog->Show();
    settle();
    ASSERT_EQ(app->FrontWindow(), dialog);

    bool handled = false;
    EXPECT_TRUE(app->DispatchMenuItem(*entry(0), dialog, &handled));
    // The command counts as handled even though no document changes.
    EXPECT_TRUE(handled);
    EXPECT_EQ(area().Text(), "document text");
    EXPECT_TRUE(errors.empty());
    dialog->Close();
    settle();
}

TEST_F(ClipboardMenuTest, CommandWithADigitPastesThatEntryAndCommandZeroStaysWithTheZoom) {
    // After the three ticks the newest text is entry 0, "middle" entry 1 and "oldest" entry 2.
    for (const char* t : {"oldest", "middle", "newest"}) {
        QApplication::clipboard()->setText(t);
        tick(window);
    }
    area().SetText("");
    window->Activate();
    area().SetFocus();
    settle();
    // Sends the key to the window's widget, so that the choice goes through shortcut matching.
    // Qt's ControlModifier stands for Command here.
    auto press = [&](int key, const char* text) {
        QKeyEvent ev(QEvent::KeyPress, key, Qt::ControlModifier, QString::fromUtf8(text));
        QApplication::sendEvent(window->widget(), &ev);
        settle();
    };
    press(Qt::Key_1, "1");
    EXPECT_EQ(area().Text(), "middle");
    press(Qt::Key_2, "2");
    // The caret stood behind the first paste, so the second one follows it.
    EXPECT_EQ(area().Text(), "middleoldest");
    // Any value but 1.0 would do, so that the reset shows. Entry 0 carries the shortcut Cmd-0 as
    // well, and the unchanged text proves that it did not run.
    GlobalModule::zoomValue = 1.5;
    press(Qt::Key_0, "0");
    EXPECT_EQ(area().Text(), "middleoldest");
    EXPECT_EQ(GlobalModule::zoomValue, 1.0) << "Cmd+0 of the View menu comes first";
}

} // namespace
} // namespace toolstest
