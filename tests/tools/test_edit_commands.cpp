// The Edit, View and Window menus' commands: undo and redo, plain paste, the find
// interface, the window commands, the tool scripts and the properties sheet.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "app/GlobalModule.h"
#include "dialogs/PropatieWindow.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ScriptRunner.h"
#include "platform/framework/TextArea.h"
#include "tests/tools/DocumentFixture.h"

namespace toolstest {
namespace {

// Runs menu commands by name through choose() and checks what they do to the text, the native
// view's settings, the windows or the scripts. view() gives the concrete text view, where edits
// and settings can be reached below the level of the text area. Tests that open a second window
// pass it to choose(), which separates the window a command was chosen in from the one it acts on.
// Scripts are recorded or replaced by a function that throws, so the tests look only at the call
// and at the message.
class EditCommandTest : public DocumentTest {
protected:
    appkit::NSTextView& view() const { return *dynamic_cast<appkit::NSTextView*>(window->TextView()); }
};

TEST_F(EditCommandTest, UndoAndRedoGoToTheNativeWindowsUndoManager) {
    area().SetText("");
    view().setSelectedRange({0, 0});
    // The edit goes in through the native view, and a single undo must take back the whole word.
    view().replaceCharacters({0, 0}, "typed");
    ASSERT_EQ(area().Text(), "typed");
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_EQ(area().Text(), "");
    EXPECT_TRUE(choose("EditRedo"));
    EXPECT_EQ(area().Text(), "typed");
}

TEST_F(EditCommandTest, PlainPasteGivesTheTextTheAreasFontAndSizeAndNoCopiedStyle) {
    area().SetTextFont("Alpha Serif");
    area().SetTextSize(14);
    area().SetText("keep REPLACE keep");
    area().SetSelection(5, 7);
    // Gives "REPLACE" a style of its own. The pasted text can then go wrong in two ways, by
    // keeping the style of the replaced text or by taking that of the clipboard, and both differ
    // from Alpha Serif at 14.
    area().SetSelTextFont("Beta Sans");
    area().SetSelTextSize(30);
    area().SetSelection(5, 7);
    auto* styled = new QMimeData;
    styled->setHtml("<b style=\"font-size:40pt; font-family:'Beta Sans'\">abc</b>");
    // The same content as plain text, which is the form the command has to use.
    styled->setText("abc");
    QApplication::clipboard()->setMimeData(styled);

    EXPECT_TRUE(choose("EditPastePlain"));
    EXPECT_EQ(area().Text(), "keep abc keep");
    // Looks at each pasted character alone, so that a style left on just one of them is found.
    for (int at : {5, 6, 7}) {
        area().SetSelection(at, 1);
        EXPECT_EQ(area().SelTextFont(), "Alpha Serif") << at;
        EXPECT_FLOAT_EQ(area().SelTextSize(), 14) << at;
        EXPECT_FALSE(area().SelBold()) << at;
    }
}

TEST_F(EditCommandTest, PlainPasteWithNoTextOnTheClipboardChangesNothing) {
    area().SetText("keep this");
    area().SetSelection(5, 4);
    area().SetSelTextSize(30);
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The null pointer stands for a cleared clipboard. The picture is data without any text, and
    // the clipboard owns it once it is set.
    for (QMimeData* contents : {static_cast<QMimeData*>(nullptr), picture}) {
        if (contents) QApplication::clipboard()->setMimeData(contents);
        else QApplication::clipboard()->clear();
        area().SetSelection(5, 4);
        EXPECT_TRUE(choose("EditPastePlain"));
        EXPECT_EQ(area().Text(), "keep this");
        EXPECT_EQ(area().SelStart(), 5);
        EXPECT_EQ(area().SelLength(), 4);
        // The size of 30 set above must survive: with nothing to paste, the selection must not be
        // reset to the area's own style either.
        EXPECT_FLOAT_EQ(area().SelTextSize(), 30);
    }
}

TEST_F(EditCommandTest, FindChoosesTheFindBarOrPanelByTheSettingAndShowsNeither) {
    for (bool panel : {true, false}) {
        // Set before the window is opened, so both the opening and the command see the same value.
        GlobalModule::FindFlag = panel;
        MainWindow* w = open();
        appkit::NSTextView& v = *dynamic_cast<appkit::NSTextView*>(w->TextView());
        // Clears all three settings after opening, so whatever is on at the end was switched on by
        // the command itself.
        v.setFlag(appkit::TextViewSetting::UsesFindBar, false);
        v.setFlag(appkit::TextViewSetting::UsesFindPanel, false);
        v.setFlag(appkit::TextViewSetting::IncrementalSearching, false);
        EXPECT_TRUE(choose("EditFind", fw::MenuItem::kNoIndex, w));
        EXPECT_EQ(v.flag(appkit::TextViewSetting::UsesFindPanel), panel);
        EXPECT_EQ(v.flag(appkit::TextViewSetting::UsesFindBar), !panel);
        EXPECT_TRUE(v.flag(appkit::TextViewSetting::IncrementalSearching));
    }
}

TEST_F(EditCommandTest, WordInputDoesNothingAndAutoSwitchesTheGroup) {
    area().SetText("same");
    EXPECT_TRUE(choose("EditWord"));
    EXPECT_EQ(area().Text(), "same");
    // Compared with its own earlier value, so the test does not depend on how the flag starts.
    // Spell checking stands for the group that follows the flag.
    const bool on = window->AutoFlag;
    EXPECT_TRUE(window->_EditAuto_Action());
    EXPECT_EQ(window->AutoFlag, !on);
    EXPECT_EQ(view().flag(appkit::TextViewSetting::ContinuousSpellChecking), !on);
}

TEST_F(EditCommandTest, MinimiseInASecondWindowMinimisesTheFirst) {
    MainWindow* second = open();
    // Chosen in the second window, yet the first one is minimised, unlike the maximise and
    // full-screen commands below.
    EXPECT_TRUE(choose("WindowToDock", 1, second));
    settle();
    EXPECT_TRUE(window->IsMinimized());
    EXPECT_FALSE(second->IsMinimized());
}

TEST_F(EditCommandTest, MaximiseAndFullScreenActOnTheirOwnWindow) {
    MainWindow* second = open();
    EXPECT_TRUE(choose("WindowLS", 0, second));
    settle();
    EXPECT_TRUE(second->widget()->isMaximized());
    EXPECT_FALSE(window->widget()->isMaximized());
    EXPECT_TRUE(choose("WindowFullScreen", fw::MenuItem::kNoIndex, second));
    settle();
    EXPECT_TRUE(second->FullScreen());
    // The same command leaves full screen again, so it works as a toggle on the window's current
    // state.
    EXPECT_TRUE(choose("WindowFullScreen", fw::MenuItem::kNoIndex, second));
    settle();
    EXPECT_FALSE(second->FullScreen());
    EXPECT_FALSE(window->FullScreen());
}

TEST_F(EditCommandTest, KeyboardViewerAndUserDictionaryRunTheirScriptsWithNoParameters) {
    recordScripts();
    EXPECT_TRUE(choose("KeyBordViewer"));
    EXPECT_TRUE(choose("TextDictRegist"));
    // Comparing the whole list shows the order, the empty parameters and that no other script ran.
    EXPECT_EQ(scripts, (std::vector<ScriptRun>{{"KeyBordOpen", {}}, {"DicRegistration", {}}}));
}

TEST_F(EditCommandTest, KeyboardViewerAndUserDictionaryShowWhatWentWrong) {
    // The scripts' complaint when no such program is installed is what the user reads.
    fw::services().scriptRunner = [](const fw::FolderItem& script, const std::vector<std::string>&) {
        // Name() includes the extension, so the messages below begin with "KeyBordOpen.scpt",
        // while the recorded runs above list the bare name.
        throw fw::RuntimeException(script.Name() + ": なにもインストールされていません。");
    };
    EXPECT_TRUE(choose("KeyBordViewer"));
    EXPECT_TRUE(choose("TextDictRegist"));
    EXPECT_EQ(messages, (std::vector<std::string>{"KeyBordOpen.scpt: なにもインストールされていません。",
                                                  "DicRegistration.scpt: なにもインストールされていません。"}));
    // The exception must end in a message to the user and not reach the error list; the first
    // error is printed if one did.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EditCommandTest, PropertiesShowTheirSheetOnTheWindowInWhichTheyAreChosen) {
    MainWindow* second = open();
    QWidget* parent = nullptr;
    bool visible = false;
    // Queued before the command, because the sheet is up only while choose() runs. The callback
    // fires from the event loop inside that call and copies out what the checks need, as the sheet
    // may be gone afterwards.
    QTimer::singleShot(0, [&] {
        PropatieWindow* sheet = fw::Implicit<PropatieWindow>();
        visible = sheet->Visible();
        parent = sheet->widget()->parentWidget();
        sheet->PB()->Push();
    });
    EXPECT_TRUE(choose("FilePropatie", fw::MenuItem::kNoIndex, second));
    EXPECT_TRUE(visible);
    // The parent must be the second window, in which the command was chosen, and not the first
    // one.
    EXPECT_EQ(parent, second->widget());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace toolstest
