// The save prompt before unsaved changes go: the window's close, File > New and
// opening a stored document from the side list, and quitting with several windows.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/Application.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/TextArea.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;
using doctest::Exists;
using A = SavePrompt::Answer;

// How the save dialog that "保存" opens is answered.
enum class SaveDialog { NotShown, Saved, Cancelled, NoWriter };

// One row drives all three tests below. Close works out for itself whether the window closes,
// since a written save lets New and the side list go on but keeps the window open.
struct Case {
    const char* label;
    bool modified;
    A answer;
    SaveDialog save;
    // Expected.
    bool goesOn;          // close: the window closes; New: the text is emptied; side list: the document opens
    bool flagAfter;
    bool fileWritten;
};

// In these rows Save goes on only when a file was really written: a cancelled dialog and an ending
// without a writer both leave the text and its flag as they were. No answer counts as Cancel.
const Case kCases[] = {
    {"unmodified", false, A::None, SaveDialog::NotShown, true, false, false},
    {"save_written", true, A::Save, SaveDialog::Saved, true, false, true},
    {"save_dialog_cancelled", true, A::Save, SaveDialog::Cancelled, false, true, false},
    {"save_without_writer", true, A::Save, SaveDialog::NoWriter, false, true, false},
    {"dont_save", true, A::DontSave, SaveDialog::NotShown, true, false, false},
    {"cancel", true, A::Cancel, SaveDialog::NotShown, false, true, false},
    {"no_answer", true, A::None, SaveDialog::NotShown, false, true, false},
};

class PromptMatrix : public DocumentTest, public ::testing::WithParamInterface<Case> {
protected:
    // Puts the document in the case's state and scripts the answers.
    void arrange(MainWindow& w) {
        const Case& c = GetParam();
        w.MainTextArea()->SetText("unsaved words");
        // Set after SetText, so the row decides the flag whatever the text change did to it.
        w.textChangFlag = c.modified;
        // Nothing is queued for an unmodified document, which must not ask at all.
        if (c.modified) promptAnswers.push_back(c.answer);
        if (c.save == SaveDialog::Saved) saveAnswers.push_back(target());
        if (c.save == SaveDialog::Cancelled) saveAnswers.push_back("");
        // .doc has no writer, so the dialog is answered with a path and the save still fails.
        if (c.save == SaveDialog::NoWriter) saveAnswers.push_back(outside.file("unsaved.doc"));
    }
    std::string target() const { return outside.file("unsaved.rtf"); }
    // Checks which window asked and with which words. A failed ASSERT leaves only this helper; the
    // test that called it runs on.
    void expectPrompt(MainWindow& on) {
        if (!GetParam().modified) {
            EXPECT_TRUE(prompts.empty());
            return;
        }
        ASSERT_EQ(prompts.size(), 1u);
        const auto& p = prompts[0];
        EXPECT_EQ(p.parent, &on);
        EXPECT_EQ(p.icon, fw::MessageDialog::kGraphicCaution);
        EXPECT_EQ(p.message, "アプリを閉じる前に、変更した書類を保存しますか？");
        EXPECT_EQ(p.explanation, "保存しない場合は、変更した部分は破棄されます。 ");
        EXPECT_EQ(p.action, "保存");
        EXPECT_EQ(p.alternate, "保存しない");
        EXPECT_TRUE(p.cancelVisible);
        EXPECT_TRUE(p.alternateVisible);
        EXPECT_TRUE(p.actionDefault);
    }
    void expectSaved() { EXPECT_EQ(Exists(target()), GetParam().fileWritten); }
};

TEST_P(PromptMatrix, Close) {
    const Case& c = GetParam();
    arrange(Window());
    // True means that the close is refused and the window stays.
    const bool staysOpen = Window().Event_CancelClose();
    expectPrompt(Window());
    expectSaved();
    // Only "保存しない" and an unmodified document let the window close; a save keeps it open.
    const bool closes = !c.modified || c.answer == A::DontSave;
    EXPECT_EQ(staysOpen, !closes);
    if (!closes) EXPECT_EQ(Window().textChangFlag, c.flagAfter);
    EXPECT_EQ(doctest::TextOf(Window()), "unsaved words");
}

TEST_P(PromptMatrix, New) {
    const Case& c = GetParam();
    arrange(Window());
    // True comes back even when the user cancels, so the text and the flag have to tell whether
    // New went through.
    EXPECT_TRUE(Window()._FileNew_Action());
    expectPrompt(Window());
    expectSaved();
    EXPECT_EQ(doctest::TextOf(Window()), c.goesOn ? "" : "unsaved words");
    EXPECT_EQ(Window().textChangFlag, c.flagAfter);
}

TEST_P(PromptMatrix, SideListDoubleClick) {
    const Case& c = GetParam();
    doctest::MakePackage(Book(0) + "/Stored.RTFD", "stored words");
    // The package was made after the list had been filled at the start, so the list has to be read
    // again or it would have no row to open.
    Window().LBList(Window().selectDB);
    arrange(Window());
    auto* list = Window().LB0();
    ASSERT_EQ(list->RowCount(), 1);
    list->SetListIndex(0);
    list->DoubleClick();
    expectPrompt(Window());
    expectSaved();
    EXPECT_EQ(doctest::TextOf(Window()), c.goesOn ? "stored words" : "unsaved words");
    // The window takes the full name with its ending, and keeps its old title when the opening is
    // stopped.
    EXPECT_EQ(Window().Title(), c.goesOn ? "Stored.RTFD" : "Velmarine");
    EXPECT_EQ(Window().textChangFlag, c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(Documents, PromptMatrix, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// With nothing to write, Save counts as done: the flag is cleared and the action goes on, where a
// cancelled save would have stopped it.
TEST_F(DocumentTest, SaveForAnEmptyModifiedDocumentLosesNothingAndGoesOn) {
    doctest::MakePackage(Book(0) + "/Stored.RTFD", "stored words");
    Window().LBList(Window().selectDB);
    // Each round sets the state anew, because the step before it has cleared the flag and used up
    // the answer.
    auto emptyAndModified = [&] {
        Window().MainTextArea()->SetText("");
        Window().textChangFlag = true;
        promptAnswers.push_back(A::Save);
    };
    emptyAndModified();
    EXPECT_FALSE(Window().Event_CancelClose());   // the window may close
    EXPECT_FALSE(Window().textChangFlag);

    emptyAndModified();
    EXPECT_TRUE(Window()._FileNew_Action());
    EXPECT_FALSE(Window().textChangFlag);

    emptyAndModified();
    Window().LB0()->SetListIndex(0);
    Window().LB0()->DoubleClick();
    EXPECT_EQ(doctest::TextOf(Window()), "stored words");

    EXPECT_EQ(prompts.size(), 3u);
    EXPECT_TRUE(saveDialogs.empty());   // nothing to write, so no dialog
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentTest, NewAsksAboutTheWindowItEmptiesNotTheOneItWasChosenIn) {
    auto* further = fw::NewWindow<MainWindow>();
    further->Show();
    doctest::Edit(*further, "further text");
    // Both windows are modified, so a question about the wrong one, or a second question, would
    // show.
    doctest::Edit(Window(), "first text");
    promptAnswers.push_back(A::DontSave);
    further->_FileNew_Action();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].parent, &Window());
    EXPECT_EQ(doctest::TextOf(Window()), "");
    EXPECT_FALSE(Window().textChangFlag);
    EXPECT_EQ(doctest::TextOf(*further), "further text");
    EXPECT_TRUE(further->textChangFlag);
}

// The second window stays unmodified and is not asked about, which makes two prompts per quit for
// three windows.
TEST_F(DocumentTest, QuittingAsksEveryModifiedWindowAndACancelStopsTheQuit) {
    auto* second = fw::NewWindow<MainWindow>();
    second->Show();
    auto* third = fw::NewWindow<MainWindow>();
    third->Show();
    doctest::Edit(Window(), "one");
    doctest::Edit(*third, "three");

    // The Cancel on the second prompt also keeps the window already answered with DontSave: all
    // three are still there.
    promptAnswers = {A::DontSave, A::Cancel};
    fw::Application::Instance()->Quit();
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_FALSE(fw::Application::Instance()->HasClosed());
    EXPECT_EQ(fw::Application::Instance()->WindowCount(), 3);
    EXPECT_EQ(doctest::TextOf(*third), "three");

    // The DontSave from the stopped quit is not remembered, so both windows ask again and the
    // total goes from 2 to 4.
    promptAnswers = {A::DontSave, A::DontSave};
    fw::Application::Instance()->Quit();
    EXPECT_EQ(prompts.size(), 4u);
    EXPECT_TRUE(fw::Application::Instance()->HasClosed());
    EXPECT_TRUE(Exists(SettingsPath()));
}

} // namespace
