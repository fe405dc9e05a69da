// File > Save and Save As, and the plain-text and PDF exports.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FileTypes1.h"
#include "app/GlobalModule.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/Application.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;
using doctest::Exists;
using doctest::ReadFile;

// Nothing stands both for a path that does not exist and for content that KindOfFile does not
// recognise.
enum class Kind { RTF, RTFD, TXT, HTML, PDF, Nothing };

// Judges by content and not by name, so a writer chosen wrongly for an ending is noticed.
Kind KindOfFile(const std::string& path) {
    if (!Exists(path)) return Kind::Nothing;
    // An RTFD document is a folder, and it counts as one only when its TXT.rtf is inside.
    if (std::filesystem::is_directory(path)) return Exists(path + "/TXT.rtf") ? Kind::RTFD : Kind::Nothing;
    const std::string b = ReadFile(path);
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    if (b.rfind("{\\rtf", 0) == 0) return Kind::RTF;
    if (b.rfind("%PDF", 0) == 0) return Kind::PDF;
    if (b.find("<html") != std::string::npos || b.find("<!DOCTYPE") != std::string::npos) return Kind::HTML;
    // Plain text has no signature, so it is recognised only by the exact text SaveEndings types. A
    // text file with other content, even an empty one, gives Nothing and has to be checked with
    // ReadFile.
    return b == "Memo text" ? Kind::TXT : Kind::Nothing;
}

struct Ending {
    const char* name;
    Kind written;
    // nullptr and "" are different here: ".rtf" is written and listed under an empty title, while
    // "Memo.xml" is not listed at all.
    const char* recentTitle;   // nullptr: not added
};

class SaveEndings : public DocumentTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SaveEndings, TheEndingChoosesTheWriterAndOnlyAWrittenFileIsRecent) {
    const Ending& e = GetParam();
    doctest::Edit(Window(), "Memo text");
    // The answer must be queued before the command runs, because the command asks for the path
    // while it runs.
    saveAnswers.push_back(Book(0) + "/" + e.name);
    ASSERT_TRUE(Window()._FileSaveAs_Action());

    EXPECT_EQ(KindOfFile(Book(0) + "/" + e.name), e.written);
    if (e.recentTitle) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(GlobalModule::RecentOpenTitle, (std::vector<std::string>{e.recentTitle}));
        EXPECT_EQ(GlobalModule::RecentOpenFile, (std::vector<std::string>{Book(0) + "/" + e.name}));
    } else {
        EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kUnknownEnding}));
        EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
    }
    // Saving changes no flag: a modified document stays modified either way.
    EXPECT_TRUE(Window().textChangFlag);
}

// The ending is matched without regard to case, but .htm is not taken for .html. The title ends at
// the first dot, so "a.b.rtf" is listed as "a".
INSTANTIATE_TEST_SUITE_P(
    Documents, SaveEndings,
    ::testing::Values(Ending{"Memo.RTF", Kind::RTF, "Memo"}, Ending{"Memo.rtfd", Kind::RTFD, "Memo"},
                      Ending{"Memo.Html", Kind::HTML, "Memo"}, Ending{"Memo.htm", Kind::Nothing, nullptr},
                      Ending{"Memo", Kind::Nothing, nullptr}, Ending{"Memo.xml", Kind::Nothing, nullptr},
                      Ending{"a.b.rtf", Kind::RTF, "a"}, Ending{".rtf", Kind::RTF, ""},
                      Ending{"Memo.TXT", Kind::TXT, "Memo"}, Ending{"Memo.pdf", Kind::PDF, "Memo"}),
    [](const auto& info) {
        std::string n;
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique: "Memo.RTF" becomes name_Memo_RTF. The cast is needed because isalnum is
        // undefined for negative char values.
        for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return "name_" + n;
    });

TEST_F(DocumentTest, TheSaveSheetStartsInTheBookAndSuggestsUntitledForTheDesignersTitle) {
    doctest::Edit(Window(), "text");
    // The second title shows that the designer's title is recognised in any case. "Report" shows
    // that another title is suggested as it is.
    for (const char* title : {"Velmarine", "VELMARINE", "Report"}) {
        Window().SetTitle(title);
        saveAnswers.push_back("");
        EXPECT_TRUE(Window().SaveFile() == false);   // cancelled: nothing written
    }
    ASSERT_EQ(saveDialogs.size(), 3u);
    EXPECT_EQ(saveDialogs[0].suggestedName, DocumentStrings::kUntitled);
    EXPECT_EQ(saveDialogs[1].suggestedName, DocumentStrings::kUntitled);
    EXPECT_EQ(saveDialogs[2].suggestedName, "Report");
    for (const auto& d : saveDialogs) {
        // text/xml is in the filter but not among the choices, in line with "Memo.xml" being
        // refused above.
        EXPECT_EQ(d.filter, "application/rtfd;application/rtf;text/plain;text/html;text/xml;application/pdf");
        // Each type a writer takes is an entry of its own, RTFD first.
        EXPECT_EQ(d.choices, "application/rtfd;application/rtf;text/plain;text/html;application/pdf");
        EXPECT_EQ(d.initialFolder, GlobalModule::initialFolderItem->NativePath());
        EXPECT_EQ(d.parent, fw::Application::Instance()->FrontWindowOfType(0));
    }
    EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentTest, AnEmptyDocumentIsNotSavedButIsExported) {
    // The action returns true although nothing is saved. It stops before the sheet, so no answer
    // has to be queued.
    EXPECT_TRUE(Window()._FileSave_Action());
    EXPECT_TRUE(saveDialogs.empty());

    // Answers are used up in order, so the text path must come before the PDF path, like the two
    // calls below.
    saveAnswers = {outside.file("empty.txt"), outside.file("empty.pdf")};
    EXPECT_TRUE(Window()._FileText_Action());
    EXPECT_TRUE(Window()._FilePdf_Action());
    EXPECT_TRUE(Exists(outside.file("empty.txt")));
    EXPECT_EQ(ReadFile(outside.file("empty.txt")), "");
    EXPECT_EQ(KindOfFile(outside.file("empty.pdf")), Kind::PDF);
}

TEST_F(DocumentTest, ExportsSuggestTheTitleUnchangedAndLeaveTheRecentFilesAlone) {
    doctest::Edit(Window(), "日本😀 exported");
    // The two empty answers cancel the third and fourth dialog, which are still recorded and
    // checked like the others.
    saveAnswers = {outside.file("e.txt"), outside.file("e.pdf"), "", ""};
    Window()._FileText_Action();
    Window()._FilePdf_Action();
    Window()._FileText_Action();   // cancelled
    Window()._FilePdf_Action();    // cancelled
    ASSERT_EQ(saveDialogs.size(), 4u);
    EXPECT_EQ(saveDialogs[0].filter, "text/plain");
    EXPECT_EQ(saveDialogs[1].filter, "application/pdf");
    for (const auto& d : saveDialogs) {
        // Save would suggest kUntitled for this same title; the exports pass it on as it is.
        EXPECT_EQ(d.suggestedName, "Velmarine");
        EXPECT_EQ(d.initialFolder, "");
        EXPECT_EQ(d.parent, &Window());
    }
    EXPECT_EQ(ReadFile(outside.file("e.txt")), "日本😀 exported");
    EXPECT_EQ(KindOfFile(outside.file("e.pdf")), Kind::PDF);
    EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentTest, SavingTheSameDocumentTwiceLeavesOneRecentEntry) {
    doctest::Edit(Window(), "text");
    // The second save overwrites the first file, and its title takes the place of the entry
    // already listed.
    saveAnswers = {Book(0) + "/Same.rtf", Book(0) + "/Same.rtf"};
    Window().SaveFile();
    Window().SaveFile();
    EXPECT_EQ(GlobalModule::RecentOpenTitle, (std::vector<std::string>{"Same"}));
}

} // namespace
