// The window's events: menu enabling, activation and the clipboard watch, moving and
// minimising by the window's surface, resizing, painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QWidget>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/framework/BevelButton.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Timer.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/objc/MessageSend.h"
#include "tests/window/WindowFixture.h"
#include "tools/SpeechActivity.h"

namespace {

using windowtest::WindowTest;

// The item must exist: the lookup's result is used unchecked.
bool enabled(MainWindow* w, const char* name) { return w->MenuItemNamed(name)->Enabled(); }

TEST_F(WindowTest, TheEnablePassFollowsTheFlagTheTextAndTheClipboard) {
    struct Case { bool modified; const char* text; const char* clipboard; };
    // Saving follows the flag alone and the three speech items for the document follow the text,
    // where a blank and a line break count as text. The clipboard item follows the clipboard,
    // whatever the document holds.
    const Case cases[] = {
        {false, "", ""}, {true, "", ""}, {false, "words", ""}, {false, " \n", ""}, {true, "x", "copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + c.clipboard + (c.modified ? "|modified" : ""));
        {
            // The guard lasts for this block and is gone before the flag is set and the enable
            // pass runs.
            fw::SilenceEvents quiet;
            window->MainTextArea()->SetText(c.text);
        }
        // Set after the text, so that replacing the text cannot decide the flag's value for the
        // case.
        window->textChangFlag = c.modified;
        if (*c.clipboard) fw::Clipboard().SetText(c.clipboard);
        else QApplication::clipboard()->clear();
        app->RunEnablePass(window);
        EXPECT_EQ(enabled(window, "FileSave"), c.modified);
        const bool hasText = *c.text != 0;
        EXPECT_EQ(enabled(window, "SpeachOn"), hasText);
        EXPECT_EQ(enabled(window, "SpeachOff"), hasText);
        EXPECT_EQ(enabled(window, "Speachfile"), hasText);
        EXPECT_EQ(enabled(window, "SpeachCripfile"), *c.clipboard != 0);
    }
}

TEST_F(WindowTest, UndoAndRedoFollowTheWindowsUndoManager) {
    objc::id view = window->TextView();
    objc::msgSend<void>(view, objc::sel_registerName("setString:"), std::string(""));
    objc::id undo = objc::msgSend<objc::id>(window->NativeWindow(), objc::sel_registerName("undoManager"));
    ASSERT_NE(undo, nullptr);
    // Comes after setString:, so whatever that call may have recorded is gone and both stacks
    // start empty.
    objc::msgSend<void>(undo, objc::sel_registerName("removeAllActions"));
    app->RunEnablePass(window);
    EXPECT_FALSE(enabled(window, "EditUndo"));
    EXPECT_FALSE(enabled(window, "EditRedo"));

    // Goes in through the view as typed text does, which records one undoable action. Undoing it
    // below moves that action to the redo stack, so the two menu items change places.
    objc::msgSend<void>(view, objc::sel_registerName("insertText:"), std::string("typed"));
    app->RunEnablePass(window);
    EXPECT_TRUE(enabled(window, "EditUndo"));
    EXPECT_FALSE(enabled(window, "EditRedo"));

    objc::msgSend<void>(undo, objc::sel_registerName("undo"));
    app->RunEnablePass(window);
    EXPECT_FALSE(enabled(window, "EditUndo"));
    EXPECT_TRUE(enabled(window, "EditRedo"));
}

// "PID STARTTIME" of this test process, as the speech script records its engine.
std::string thisProcessAsSpeech() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The second field is the command name in parentheses and may itself hold spaces or a
    // parenthesis. Cutting after the last one leaves fields that can be split at blanks.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    // The split starts at field 3 of the line, so index 19 is field 22, the start time. at()
    // throws if the line is shorter.
    return std::to_string(::getpid()) + " " + fields.at(19) + "\n";
}

TEST_F(WindowTest, SpeechThatRunsCanBeStoppedInAnEmptyDocument) {
    vmtest::TempDir speech;
    fw::services().speechStateFile = speech.file("say.pid");
    // The document is empty, so text cannot enable the stop item; it depends on the state file
    // alone.
    app->RunEnablePass(window);
    EXPECT_FALSE(enabled(window, "SpeachOff"));
    speech.write("say.pid", thisProcessAsSpeech());
    app->RunEnablePass(window);
    EXPECT_TRUE(enabled(window, "SpeachOff"));
    EXPECT_FALSE(enabled(window, "SpeachOn"));
    // The record no longer names a running process with that start time, so the file's mere
    // presence must not keep the item enabled.
    speech.write("say.pid", "999999 1\n");
    app->RunEnablePass(window);
    EXPECT_FALSE(enabled(window, "SpeachOff"));
}

TEST_F(WindowTest, ActivationMarksTheWindowMenuItemTaggedWithTheWindowAndRunsTheClipboardWatch) {
    auto menu = window->MenuItemNamed("WindowMenu");
    // Items 0 to 2 are given tags further down.
    ASSERT_GE(menu->Count(), 3);
    // With every item checked beforehand, the activation has to remove the marks and not merely
    // leave them unset.
    for (int i = 0; i < menu->Count(); ++i) menu->Item(i)->SetChecked(true);
    // The list compared below then holds just the calls made from here on.
    inputSources->clear();
    window->Event_Deactivate();
    EXPECT_EQ(window->ClipBordTimer()->Mode(), fw::Timer::kModeOff);
    // The count timer runs whether the window is active or not.
    EXPECT_EQ(window->TextCountTimer()->Mode(), fw::Timer::kModeMultiple);
    window->Event_Activate();
    EXPECT_EQ(window->ClipBordTimer()->Mode(), fw::Timer::kModeMultiple);
    // The menu's own items carry no tag: none stands for the window.
    for (int i = 0; i < menu->Count(); ++i) EXPECT_FALSE(menu->Item(i)->Checked()) << i;
    // The order matters: the copied source is released only after it has been selected.
    EXPECT_EQ(inputSources->calls(), (std::vector<std::string>{"copy ja", "select ja", "release ja"}));

    // Only a tag that is the window's number marks an item.
    const std::string tags[] = {"x", "0", "00"};
    for (int i = 0; i < 3; ++i) menu->Item(i)->SetTag(tags[i]);
    window->Event_Activate();
    EXPECT_FALSE(menu->Item(0)->Checked());
    EXPECT_TRUE(menu->Item(1)->Checked());
    EXPECT_FALSE(menu->Item(2)->Checked());
    for (int i = 0; i < 3; ++i) menu->Item(i)->SetTag("");
}

TEST_F(WindowTest, OnlyTheActiveWindowsClipboardWatchRuns) {
    MainWindow* second = open();
    second->Activate();
    settle();
    if (!second->IsActive()) GTEST_SKIP() << "this platform does not activate windows";
    EXPECT_EQ(second->ClipBordTimer()->Mode(), fw::Timer::kModeMultiple);
    EXPECT_EQ(window->ClipBordTimer()->Mode(), fw::Timer::kModeOff);
    window->Activate();
    settle();
    EXPECT_EQ(window->ClipBordTimer()->Mode(), fw::Timer::kModeMultiple);
    EXPECT_EQ(second->ClipBordTimer()->Mode(), fw::Timer::kModeOff);
    EXPECT_EQ(second->TextCountTimer()->Mode(), fw::Timer::kModeMultiple);
}

TEST_F(WindowTest, ASecondPressWithinTwentyNineTicksMinimises) {
    struct Press { int64_t gap; bool minimises; };
    // The first press is measured from tick 0, long before.
    const Press presses[] = {{0, false}, {29, true}, {29, true}, {30, false}, {31, false}, {1, true}, {400, false}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.gap);
        // Each press starts from a window that is not minimised, so the state read below is the
        // work of this press.
        window->Restore();
        settle();
        ticks += p.gap;
        EXPECT_TRUE(window->Event_MouseDown(5, 5));
        settle();
        EXPECT_EQ(window->IsMinimized(), p.minimises);
        EXPECT_EQ(window->windowclick, ticks);
    }
}

TEST_F(WindowTest, ResizingKeepsTheMarginsAndTheStripsInPlace) {
    window->SetWidth(1200);
    window->SetHeight(1000);
    settle();
    // The frames below are worked out for exactly this size, so nothing is compared if the
    // platform did not grant it.
    ASSERT_EQ(window->Width(), 1200);
    ASSERT_EQ(window->Height(), 1000);
    struct Frame { const char* what; fw::Control* c; int l, t, w, h; };
    // The window grew from 1000 by 900 to 1200 by 1000. The text area is 878 + 100 = 978 high, and
    // its right margin is 1200 - 142 - 1050 = 8. The footer moves to 885 + 100 = 985 and ends at
    // 1000; the corner ends at 1200. The side list reaches the footer too, 130 + 855 = 985. The
    // title strip ends at -79 + 35 = -44, above the visible area.
    const Frame frames[] = {
        {"text area", window->MainTextArea(), 142, 7, 1050, 978},
        {"footer", window->FutterCanvas(), 0, 985, 1200, 15},
        {"corner", window->EdgeCanvas(), 1185, 985, 15, 15},
        {"left strip", window->LeftCanvas(), 0, 0, 15, 985},
        {"top strip", window->RollerCanvas(), 127, 0, 1500, 7},
        {"side list", window->LB0(), 15, 130, 112, 855},
        {"title strip", window->TabRightCanvas(), 400, -79, 500, 35},
        {"book 9", window->bookBody(9), 35, 117, 92, 13},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(f.c->Left(), f.l);
        EXPECT_EQ(f.c->Top(), f.t);
        EXPECT_EQ(f.c->Width(), f.w);
        EXPECT_EQ(f.c->Height(), f.h);
    }
}

TEST_F(WindowTest, TheSideListTakesNoKeys) {
    // True reports the key as handled, so neither a control character nor a letter is left for the
    // list to act on.
    EXPECT_TRUE(window->LB0()->KeyDown("\x1f"));
    EXPECT_TRUE(window->LB0()->KeyDown("a"));
}

} // namespace
