// File > Open, a file dropped on the window, and File > "HTMLをテキストで開く...".
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/GlobalModule.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/Application.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;
using A = SavePrompt::Answer;

// One paragraph without a break, so the character field must read 250 and the line field 1.
const std::string k250(250, 'w');

// Everything a read may change.
struct DocState {
    // Tests take one snapshot before a read and one after it, and compare the two as a whole.
    std::string text, title, label, chars, lines;
    bool flag;
    int64_t baseline;
    std::vector<std::string> recent;
    // The defaulted comparison covers every member, so a field added here is checked without
    // further code, once StateOf fills it.
    bool operator==(const DocState&) const = default;
};

DocState StateOf(MainWindow& w) {
    // The values are matched to the members by position. The first five are all strings, so
    // swapping two of them would still compile. The recent files come from the global module, not
    // from the window.
    return {doctest::TextOf(w), w.Title(), w.windowTitle()->Text(), w.BarText(3)->Text(), w.BarText(5)->Text(),
            w.textChangFlag, w.textCount, GlobalModule::RecentOpenFile};
}

// How a file reaches the window.
enum class Way { FileOpen, Drop };

// Each TEST_P below runs twice, once through the open dialog and once as a drop, and so holds both
// ways to the same outcome.
class Reading : public DocumentTest, public ::testing::WithParamInterface<Way> {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        outside.write("Report.final.rtf", doctest::RtfOf(k250));
        // The length is given because the bytes contain NULs: without it the string would end
        // after the first eight.
        outside.write("notes.bin", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
        outside.write("empty.rtf", doctest::RtfOf(""));
    }
    void bring(const std::string& path) {
        if (GetParam() == Way::FileOpen) {
            // The path is queued first because the open dialog takes it while the action runs. The
            // action must return true even when the file turns out to be unreadable or the save
            // prompt is cancelled, since the tests below use bring for those cases too.
            openAnswers.push_back(path);
            EXPECT_TRUE(App::Current()->_FileOpen_Action());
        } else {
            Window().Event_DropObject({path}, 0);
        }
    }
};

TEST_P(Reading, AGoodFileBecomesTheDocument) {
    doctest::Edit(Window(), "earlier");
    // Edit marks the document as modified. With the flag cleared no save prompt is due, and a
    // prompt would fail the test because no answer is queued for it.
    Window().textChangFlag = false;
    const int64_t baseline = Window().textCount;
    bring(outside.file("Report.final.rtf"));

    EXPECT_EQ(doctest::TextOf(Window()), k250);
    // The title ends at the first dot of the file name, not the last: "Report.final.rtf" gives
    // "Report", not "Report.final".
    EXPECT_EQ(Window().Title(), "Report");
    EXPECT_EQ(Window().windowTitle()->Text(), "Report");
    EXPECT_EQ(Window().BarText(3)->Text(), "250");
    EXPECT_EQ(Window().BarText(5)->Text(), "1");
    EXPECT_FALSE(Window().textChangFlag);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(messages.empty());
    if (GetParam() == Way::FileOpen) {
        // The baseline follows File > Open; the recent files do not.
        EXPECT_EQ(Window().textCount, 250);
        EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
        // A fatal check, since the lines below index the first entry.
        ASSERT_EQ(openDialogs.size(), 1u);
        EXPECT_EQ(openDialogs[0].filter, FileTypes1::All());
        EXPECT_EQ(openDialogs[0].initialFolder, GlobalModule::initialFolderItem->NativePath());
        EXPECT_EQ(openDialogs[0].parent, &Window());
    } else {
        // A drop does the opposite: textCount keeps the value read before, while the title and the
        // full path each enter their recent list.
        EXPECT_EQ(Window().textCount, baseline);
        EXPECT_EQ(GlobalModule::RecentOpenTitle, (std::vector<std::string>{"Report"}));
        EXPECT_EQ(GlobalModule::RecentOpenFile, (std::vector<std::string>{outside.file("Report.final.rtf")}));
    }
}

TEST_P(Reading, AnEmptyDocumentCountsNoCharactersOnOneLine) {
    doctest::Edit(Window(), "x");
    Window().textChangFlag = false;
    bring(outside.file("empty.rtf"));
    EXPECT_EQ(Window().BarText(3)->Text(), "0");
    // An empty text still has one line, so the two fields differ: 0 characters, 1 line.
    EXPECT_EQ(Window().BarText(5)->Text(), "1");
    EXPECT_EQ(Window().Title(), "empty");
}

TEST_P(Reading, AnUnreadableFileChangesNothingAndSaysSo) {
    doctest::Edit(Window(), "kept");
    Window().textChangFlag = false;
    // The snapshot is taken after the flag is cleared, as the flag is part of it.
    DocState before = StateOf(Window());
    bring(outside.file("notes.bin"));
    EXPECT_EQ(StateOf(Window()), before);
    EXPECT_EQ(messages, (std::vector<std::string>{"「" + outside.file("notes.bin") + "」を開けませんでした。\n" +
                                                  DocumentStrings::kWhyUnknownFormat}));

    // Also after "保存しない": the document stays, still modified.
    Window().textChangFlag = true;
    // The flag has just changed, so the first snapshot would no longer match and a new one is
    // needed.
    before = StateOf(Window());
    promptAnswers.push_back(A::DontSave);
    bring(outside.file("notes.bin"));
    EXPECT_EQ(StateOf(Window()), before);
    // The message of the first attempt is still in the list: one from before and one from this
    // attempt make two.
    EXPECT_EQ(messages.size(), 2u);
}

// What the user is told names the file and says why in Japanese: each hostile small file is one
// case, and none of them changes the document.
TEST_P(Reading, EachFileNoReaderTakesIsToldWithItsReason) {
    outside.write("zero.rtf", "");
    outside.write("brace.rtf", "{");
    outside.write("nuls.txt", std::string(4096, '\0'));
    // The package folder exists but has no TXT.rtf, the name under which the text is looked for.
    outside.write("empty.rtfd/other.txt", "not the text");
    // Opening a pipe for reading normally blocks until something writes to it. The reader
    // therefore has to find out what kind of file it has before opening it, or this case would
    // hang instead of failing.
    ASSERT_EQ(::mkfifo(outside.file("pipe.rtf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(outside.file("linked.rtfd").c_str(), 0755), 0);
    // The text file is there by name, but it is a link that leads out of the package. It must be
    // refused with the same reason as a package without any text.
    ASSERT_EQ(::symlink("/etc/hostname", outside.file("linked.rtfd/TXT.rtf").c_str()), 0);
    // gone.rtf is not created above, which makes it the case of a missing file.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"zero.rtf", DocumentStrings::kWhyEmpty},        {"brace.rtf", DocumentStrings::kWhyUnknownFormat},
        {"nuls.txt", DocumentStrings::kWhyUnknownFormat}, {"empty.rtfd", DocumentStrings::kWhyNoPackage},
        {"linked.rtfd", DocumentStrings::kWhyNoPackage},  {"pipe.rtf", DocumentStrings::kWhyNotAFile},
        {"gone.rtf", DocumentStrings::kWhyMissing},
    };
    doctest::Edit(Window(), "kept");
    Window().textChangFlag = false;
    // One snapshot serves all cases, since none of them may change anything.
    const DocState before = StateOf(Window());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the comparison below also proves that exactly one message was
        // shown.
        messages.clear();
        bring(outside.file(c.name));
        EXPECT_EQ(StateOf(Window()), before);
        EXPECT_EQ(messages, (std::vector<std::string>{"「" + outside.file(c.name) + "」を開けませんでした。\n" + c.why}));
    }
}

TEST_P(Reading, WhatALimitLeftOutIsToldOnceAndTheTextStays) {
    // Tables nested twenty deep: the view keeps fewer levels of frames, all the text.
    std::string rtf = "{\\rtf1 ";
    // Opens the levels from the outside in: level 1 holds "L1", level 2 inside it "L2", and so on
    // to "L20".
    for (int k = 1; k <= 20; ++k) rtf += "\\pard\\intbl\\itap" + std::to_string(k) + " L" + std::to_string(k) + "\\par ";
    // Closes them from the inside out. Levels 20 to 2 end with the nested cell and row words; only
    // level 1 ends with the ordinary \cell and \row, after the text "end".
    for (int k = 20; k >= 1; --k)
        rtf += "\\pard\\intbl\\itap" + std::to_string(k) + (k == 1 ? " end\\cell\\trowd\\cellx4000\\row " : " \\nestcell{\\*\\nesttableprops\\trowd\\cellx3000\\nestrow}");
    outside.write("deep.rtf", rtf + "}");
    bring(outside.file("deep.rtf"));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the text.
    EXPECT_EQ(messages[0].rfind(DocumentStrings::kLeftOut, 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("表"), std::string::npos) << messages[0];
    EXPECT_EQ(Window().Title(), "deep");
    const std::string text = doctest::TextOf(Window());
    // Samples from the outermost, a middle and the innermost level, and the text after them, show
    // that flattening the frames dropped no words.
    for (const char* level : {"L1", "L6", "L20", "end"}) EXPECT_NE(text.find(level), std::string::npos) << level;

    // A whole file says nothing.
    bring(outside.file("Report.final.rtf"));
    // The list is not cleared in between, so a size that is still 1 means that the second file
    // added nothing. No prompt answer is queued either: the document just read has to count as
    // unmodified.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_P(Reading, AModifiedDocumentIsAskedAboutFirst) {
    doctest::Edit(Window(), "unsaved");
    const DocState before = StateOf(Window());
    // With File > Open the dialog comes before this prompt. The cancelled attempt must use up its
    // queued path, or one would be left over and TearDown would fail.
    promptAnswers.push_back(A::Cancel);
    bring(outside.file("Report.final.rtf"));
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(StateOf(Window()), before);

    promptAnswers.push_back(A::DontSave);
    bring(outside.file("Report.final.rtf"));
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_EQ(doctest::TextOf(Window()), k250);
    // The newly read document starts out unmodified, although the one it replaced was not.
    EXPECT_FALSE(Window().textChangFlag);
}

INSTANTIATE_TEST_SUITE_P(Documents, Reading, ::testing::Values(Way::FileOpen, Way::Drop),
                         [](const auto& info) { return info.param == Way::FileOpen ? "FileOpen" : "Drop"; });

TEST_F(DocumentTest, FileOpenCancelledChangesNothing) {
    doctest::Edit(Window(), "kept");
    const DocState before = StateOf(Window());
    // The empty answer cancels the dialog. The document is modified, yet no prompt answer is
    // queued: a cancelled dialog must not lead to the save prompt.
    openAnswers.push_back("");
    EXPECT_TRUE(App::Current()->_FileOpen_Action());
    EXPECT_EQ(StateOf(Window()), before);
}

TEST_F(DocumentTest, ADropReadsOnlyTheFirstFileAndRenamesTheCheckedWindowItem) {
    outside.write("First.rtf", doctest::RtfOf("first"));
    outside.write("Second.rtf", doctest::RtfOf("second"));
    auto menu = Window().MenuItemNamed("WindowMenu");
    ASSERT_TRUE(menu);
    // Items 0 and 1 are both used below, so fewer than two would make the test meaningless.
    ASSERT_GE(menu->Count(), 2);
    // Every check is removed before item 1 gets its own, so exactly one item stands for the window
    // and the drop has one candidate to rename.
    for (int i = 0; i < menu->Count(); ++i) menu->Item(i)->SetChecked(false);
    menu->Item(1)->SetChecked(true);
    // The name identifies the item and has to stay; only the visible text follows the file.
    const std::string name = menu->Item(1)->Name();

    Window().Event_DropObject({outside.file("First.rtf"), outside.file("Second.rtf")}, 0);
    EXPECT_EQ(doctest::TextOf(Window()), "first");
    EXPECT_EQ(GlobalModule::RecentOpenTitle, (std::vector<std::string>{"First"}));
    EXPECT_EQ(menu->Item(1)->Text(), "First");
    EXPECT_EQ(menu->Item(1)->Name(), name);
    EXPECT_TRUE(menu->Item(1)->Checked());

    // After an activation no item stands for the window, so a drop renames none.
    const std::string first = menu->Item(0)->Text();
    Window().Event_Activate();
    Window().Event_DropObject({outside.file("Second.rtf")}, 0);
    EXPECT_EQ(doctest::TextOf(Window()), "second");
    EXPECT_EQ(menu->Item(0)->Text(), first);
    // Had the second drop renamed the item, it would read "Second" here.
    EXPECT_EQ(menu->Item(1)->Text(), "First");
}

TEST_F(DocumentTest, ADropOnAFurtherWindowLeavesTheFirstAlone) {
    outside.write("Other.rtf", doctest::RtfOf("other"));
    // A window of its own, separate from the implicit one that Window() returns.
    auto* further = fw::NewWindow<MainWindow>();
    further->Show();
    further->Event_DropObject({outside.file("Other.rtf")}, 0);
    EXPECT_EQ(doctest::TextOf(*further), "other");
    EXPECT_EQ(further->Title(), "Other");
    // The first window still has the title and the empty text it started with.
    EXPECT_EQ(Window().Title(), "Velmarine");
    EXPECT_EQ(doctest::TextOf(Window()), "");
}

TEST_F(DocumentTest, OpenAsTextShowsTheSourceAndKeepsTheTitle) {
    outside.write("page.html", "<html><body><b>日本</b></body></html>");
    // Two calls, two answers: the first opens the page, the second cancels.
    openAnswers = {outside.file("page.html"), ""};
    EXPECT_TRUE(Window()._FileHTML_Action());
    EXPECT_EQ(doctest::TextOf(Window()), "<html><body><b>日本</b></body></html>");
    // Unlike File > Open, which would have made the title "page".
    EXPECT_EQ(Window().Title(), "Velmarine");
    ASSERT_EQ(openDialogs.size(), 1u);
    EXPECT_EQ(openDialogs[0].title, "Select a Text file");
    EXPECT_EQ(openDialogs[0].filter, "text/plain;text/html;text/xml;text/json");
    // No parent: this dialog is shown on its own, while File > Open passes the document window.
    EXPECT_EQ(openDialogs[0].parent, nullptr);

    EXPECT_TRUE(Window()._FileHTML_Action());   // cancelled
    EXPECT_EQ(doctest::TextOf(Window()), "<html><body><b>日本</b></body></html>");

    // The whole text is replaced: unsaved changes are asked about first.
    doctest::Edit(Window(), "unsaved");
    // Both calls take a path although the first one is cancelled at the prompt, so here too the
    // file dialog comes before the question.
    openAnswers = {outside.file("page.html"), outside.file("page.html")};
    promptAnswers = {A::Cancel, A::DontSave};
    Window()._FileHTML_Action();
    EXPECT_EQ(doctest::TextOf(Window()), "unsaved");
    Window()._FileHTML_Action();
    EXPECT_EQ(doctest::TextOf(Window()), "<html><body><b>日本</b></body></html>");
    EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(DocumentTest, OpenAsTextReadsTheEncodingsThatFileOpenReads) {
    // "日本語のメモ" in each encoding Japanese files come in.
    struct Case { const char* name; std::string bytes; };
    // All five files must give the same text, so the byte order mark of bom.txt may not show up as
    // a character, nor the escape sequences of jis.txt.
    const Case cases[] = {
        {"utf8.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\xA1\xE3\x83\xA2"},
        {"bom.txt", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\xA1\xE3\x83\xA2"},
        {"sjis.txt", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x81\x83\x82"},
        {"euc.txt", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xE1\xA5\xE2"},
        {"jis.txt", "\x1B$BF|K\\8l$N%a%b\x1B(B"},
    };
    for (const Case& c : cases) {
        outside.write(c.name, c.bytes);
        openAnswers = {outside.file(c.name)};
        Window()._FileHTML_Action();
        EXPECT_EQ(doctest::TextOf(Window()), "日本語のメモ") << c.name;
        // Cleared so that the next round is not held up by a save prompt, for which no answer is
        // queued.
        Window().textChangFlag = false;
    }
    // Bytes that are no text come in as they did: the command still shows something.
    outside.write("odd.txt", std::string("ab\0cd", 5));
    openAnswers = {outside.file("odd.txt")};
    Window()._FileHTML_Action();
    // File > Open refuses nuls.txt with a message, but this command has to stay silent even with a
    // NUL among the bytes.
    EXPECT_TRUE(messages.empty());
}

// The commands that reach the implicit document window, once the first window has gone
// while a further one stays open.
enum class Reach { FileOpen, FileNew, Minimise };

class ImplicitWindowAgain : public DocumentTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(ImplicitWindowAgain, TheWindowMadeAgainIsShown) {
    outside.write("Kept.rtf", doctest::RtfOf("kept"));
    // Closing the first window quits; the further window's unsaved text cancels that.
    auto* further = fw::NewWindow<MainWindow>();
    further->Show();
    doctest::Edit(*further, "changed");
    promptAnswers.push_back(A::Cancel);
    // Kept only to compare addresses. The window may be gone after Close, so the pointer must not
    // be followed from then on.
    MainWindow* first = &Window();
    first->Close();
    // Lets work that the close has posted run before the result is looked at.
    QApplication::processEvents();
    ASSERT_EQ(prompts.size(), 1u);
    // Looked up directly rather than through Window(), which could itself bring the implicit
    // window back and hide whether the command below did.
    ASSERT_FALSE(first == fw::FindImplicitWindow(typeid(MainWindow).name()));

    switch (GetParam()) {
    case Reach::FileOpen:
        openAnswers.push_back(outside.file("Kept.rtf"));
        App::Current()->_FileOpen_Action();
        break;
    // Called on the further window, the only one left open. Its text is still modified, but no
    // prompt is expected: the command works on the implicit window.
    case Reach::FileNew: further->_FileNew_Action(); break;
    case Reach::Minimise: further->_WindowToDock_Action(0); break;
    }
    // The cast gives nullptr both when there is no implicit window and when it has another type,
    // so the next check covers both.
    auto* made = dynamic_cast<MainWindow*>(fw::FindImplicitWindow(typeid(MainWindow).name()));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, further);
    // Holds for the minimised case as well, since Qt still counts a minimised window as visible.
    EXPECT_TRUE(made->widget()->isVisible());
    if (GetParam() == Reach::FileOpen) {
        EXPECT_EQ(doctest::TextOf(*made), "kept");
        EXPECT_EQ(made->Title(), "Kept");
        // The file must land in the window made again, not replace the unsaved text of the one the
        // user still has open.
        EXPECT_EQ(doctest::TextOf(*further), "changed");
    }
    if (GetParam() == Reach::Minimise) EXPECT_TRUE(made->IsMinimized());
    auto* app = fw::Application::Instance();
    // Goes through every window, so one that was made but left hidden would be caught too.
    for (int i = 0; i < app->WindowCount(); ++i) EXPECT_TRUE(app->WindowAt(i)->widget()->isVisible()) << i;
}

// The names become part of the test names, so they have to be distinct and made of plain letters.
std::string ReachName(const ::testing::TestParamInfo<Reach>& info) {
    switch (info.param) {
    case Reach::FileOpen: return "FileOpen";
    case Reach::FileNew: return "FileNew";
    case Reach::Minimise: return "Minimise";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Documents, ImplicitWindowAgain,
                         ::testing::Values(Reach::FileOpen, Reach::FileNew, Reach::Minimise), ReachName);

} // namespace
