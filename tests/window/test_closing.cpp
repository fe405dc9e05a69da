// Closing a document window: the book titles are stored, the application quits and
// writes them, and every other modified window asks its save prompt first.
#include <gtest/gtest.h>

#include "app/GlobalModule.h"
#include "platform/framework/BevelButton.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/TextArea.h"
#include "tests/window/WindowFixture.h"

namespace {

using windowtest::WindowTest;

// What one save prompt showed, copied while the dialog was up, so that a test can look at it after
// the close has run its course.
struct Prompt {
    std::string message, explanation, action, alternate;
    bool cancelShown = false;
    fw::Window* parent = nullptr;
};

class Closing : public WindowTest {
protected:
    // Answers every save prompt with the button chosen by `pick` and records the prompts.
    void answerWith(std::function<fw::MessageDialogButton*(fw::MessageDialog&)> pick) {
        // The handler outlives this call, so `pick` is captured by value. The prompt is recorded
        // before the answer is chosen, and the returned pointer names one of the dialog's own
        // buttons.
        fw::services().messageDialog = [this, pick](fw::MessageDialog& d, fw::Window* parent) {
            prompts.push_back({d.Message, d.Explanation, d.ActionButton.Caption, d.AlternateActionButton.Caption,
                               d.CancelButton.Visible, parent});
            return pick(d);
        };
    }
    std::string settings() const { return config.read("Velmarine/Velmarine.json"); }
    std::vector<Prompt> prompts;
};

TEST_F(Closing, ClosingCopiesTheCaptionsIntoTheTitlesAndQuits) {
    // Three captions that a copy could get wrong: an empty one must stay empty and not fall back
    // to "Books03", one equal to its default is stored as it stands, and one with a comma must
    // stay a single title.
    window->bookBody(3)->SetCaption("");         // a title being edited
    window->bookBody(4)->SetCaption("Books04");
    window->bookBody(7)->SetCaption("旅行, 2024");
    window->textChangFlag = false;
    window->Close();
    EXPECT_TRUE(app->HasClosed());
    // Asserted, since the elements are read by index below.
    ASSERT_EQ(GlobalModule::bookTitles.size(), 10u);
    EXPECT_EQ(GlobalModule::bookTitles[0], "Books00");
    EXPECT_EQ(GlobalModule::bookTitles[3], "");
    EXPECT_EQ(GlobalModule::bookTitles[4], "Books04");
    EXPECT_EQ(GlobalModule::bookTitles[7], "旅行, 2024");
    EXPECT_NE(settings().find("旅行, 2024"), std::string::npos);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(Closing, DefaultCaptionsAreStoredAsTitles) {
    window->Close();
    EXPECT_EQ(GlobalModule::bookTitles[3], "Books03");
}

TEST_F(Closing, AShortTitleListIsFilledUpToTenAtClose) {
    // Only two titles are stored beforehand; the ten captions of the window supply the list, so
    // element 9 becomes that row's default caption.
    GlobalModule::bookTitles = {"a", "b"};
    window->Close();
    ASSERT_EQ(GlobalModule::bookTitles.size(), 10u);
    EXPECT_EQ(GlobalModule::bookTitles[9], "Books09");
}

TEST_F(Closing, ASecondModifiedWindowAsksAndItsCancelStopsTheQuit) {
    MainWindow* second = open();
    second->textChangFlag = true;
    // Only the second window is modified, so the single prompt recorded must be its own, which the
    // parent confirms.
    window->textChangFlag = false;
    answerWith([](fw::MessageDialog& d) { return &d.CancelButton; });
    window->Close();
    settle();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].message, "アプリを閉じる前に、変更した書類を保存しますか？");
    EXPECT_EQ(prompts[0].explanation, "保存しない場合は、変更した部分は破棄されます。 ");
    EXPECT_EQ(prompts[0].action, "保存");
    EXPECT_EQ(prompts[0].alternate, "保存しない");
    EXPECT_TRUE(prompts[0].cancelShown);
    EXPECT_EQ(prompts[0].parent, second);
    EXPECT_FALSE(app->HasClosed());
    // The settings are written by the quit itself, so a cancelled quit leaves no file even though
    // the first window is gone.
    EXPECT_FALSE(config.exists("Velmarine/Velmarine.json"));
    ASSERT_EQ(app->Windows().size(), 1u);
    EXPECT_EQ(app->Windows()[0], second);
    EXPECT_TRUE(second->textChangFlag);

    // Closing the second one asks again; "保存しない" lets it close and the application quit.
    prompts.clear();
    answerWith([](fw::MessageDialog& d) { return &d.AlternateActionButton; });
    second->Close();
    // One prompt in all: the quit that follows does not ask again for the window just dismissed.
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(app->HasClosed());
    EXPECT_TRUE(config.exists("Velmarine/Velmarine.json"));
}

TEST_F(Closing, SavingFromThePromptKeepsTheWindowOpenAndClearsTheFlagOnlyWhenWritten) {
    struct Case { const char* saveAs; bool written; };
    // The same window serves all three cases, which works because a save chosen at the prompt
    // stops the close whether or not a file results. A cancelled dialog and the .odt name write
    // nothing and leave the flag set; the .rtf name writes the file and clears it.
    for (const Case& c : {Case{nullptr, false}, Case{"kept.rtf", true}, Case{"kept.odt", false}}) {
        SCOPED_TRACE(c.saveAs ? c.saveAs : "save dialog cancelled");
        fw::services().saveAsDialog = [&](const fw::SaveAsDialog&, fw::Window*) -> fw::FolderItemPtr {
            return c.saveAs ? std::make_shared<fw::FolderItem>(desktop.file(c.saveAs)) : nullptr;
        };
        window->MainTextArea()->SetText("something to keep");
        window->textChangFlag = true;
        prompts.clear();
        answerWith([](fw::MessageDialog& d) { return &d.ActionButton; });
        window->Close();
        settle();
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts[0].message, "アプリを閉じる前に、変更した書類を保存しますか？");
        EXPECT_FALSE(app->HasClosed());
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->textChangFlag, !c.written);
        // Without a chosen file "-" serves as a name that is not on the Desktop.
        EXPECT_EQ(desktop.exists(c.saveAs ? c.saveAs : "-"), c.written);
    }
}

TEST_F(Closing, ATitleRenamedInOneWindowSurvivesTheCloseOfAnOlderWindow) {
    MainWindow* second = open();
    // Renamed in the first window: its caption and the stored title change together.
    window->bookBody(2)->SetCaption("日記");
    // Set by hand because SetCaption alone is not relied on to change the stored title. The second
    // window still carries "Books02", and the checks below show that this stale caption does not
    // replace the new title.
    GlobalModule::bookTitles[2] = "日記";
    window->Close();
    ASSERT_TRUE(app->HasClosed());
    EXPECT_EQ(GlobalModule::bookTitles[2], "日記");
    EXPECT_EQ(second->bookBody(2)->Caption(), "Books02");
    EXPECT_NE(settings().find("日記"), std::string::npos);
}

TEST_F(Closing, TheFlagIsClearedWhateverItWas) {
    window->textChangFlag = true;
    answerWith([](fw::MessageDialog& d) { return &d.AlternateActionButton; });
    // Keep the window object to look at after its close event.
    window->Event_Close();
    EXPECT_FALSE(window->textChangFlag);
}

} // namespace
