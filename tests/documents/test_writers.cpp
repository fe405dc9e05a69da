// The writers behind Save: what reaches the file, overwriting, the HTML conversion
// through the shell, and failures that are reported and leave the old file whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/GlobalModule.h"
#include "documents/DocumentIO.h"
#include "documents/DocumentStrings.h"
#include "platform/framework/TextArea.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfdPackage.h"
#include "tests/documents/DocumentTestKit.h"
#include "window/MainWindow.h"

namespace {

using doctest::DocumentTest;
using doctest::Exists;
using doctest::ReadFile;

// Returns a marker instead of failing, so that a comparison with the expected text fails and
// prints what was wrong. The view does not copy the bytes; they outlive the call because the
// caller holds them.
std::string TextOfRtf(const std::string& bytes) {
    rt::Document doc;
    if (!rt::ReadRTF(QByteArrayView(bytes.data(), qsizetype(bytes.size())), doc)) return "<not RTF>";
    return doc.text.toStdString();
}

// Takes a path and not bytes, since the package is a folder.
std::string TextOfPackage(const std::string& path) {
    rt::Document doc;
    if (!rt::ReadRTFD(QString::fromStdString(path), doc)) return "<not RTFD>";
    return doc.text.toStdString();
}

// Saves the window's text through File > Save with the given target.
void SaveAs(DocumentTest& t, std::deque<std::string>& answers, MainWindow& w, const std::string& path) {
    answers.push_back(path);
    // True means that the command was handled, not that a file was written: the failure tests
    // below pass through here as well. Success has to be read from the messages and the file.
    ASSERT_TRUE(w._FileSave_Action());
}

class Writers : public DocumentTest {
protected:
    void save(const std::string& path) { SaveAs(*this, saveAnswers, Window(), path); }
};

// The RTF and the package are read back into text, but the page is searched as raw bytes. The
// characters must therefore stand in it as UTF-8 and not as numeric entities.
TEST_F(Writers, TextBeyondTheBasicPlaneSurvivesRtfRtfdAndHtml) {
    doctest::Edit(Window(), "日本😀");
    save(outside.file("emoji.rtf"));
    save(outside.file("emoji.rtfd"));
    save(outside.file("emoji.html"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TextOfRtf(ReadFile(outside.file("emoji.rtf"))), "日本😀");
    EXPECT_EQ(TextOfPackage(outside.file("emoji.rtfd")), "日本😀");
    EXPECT_NE(ReadFile(outside.file("emoji.html")).find("日本😀"), std::string::npos);
}

TEST_F(Writers, EveryFormatSavedOpensAgain) {
    const std::string text = "日本😀 first\nsecond";
    doctest::Edit(Window(), text);
    const char* names[] = {"again.rtf", "again.rtfd", "again.txt", "again.html"};
    // All four files are saved before the first is opened, because opening replaces the text in
    // the window.
    for (const char* name : names) save(outside.file(name));
    for (const char* name : names) {
        // Other text is put in first, so that an open which did nothing would fail the comparison
        // instead of passing on the text left from before.
        Window().MainTextArea()->SetText("other");
        Window().textChangFlag = false;
        openAnswers.push_back(outside.file(name));
        ASSERT_TRUE(App::Current()->_FileOpen_Action());
        EXPECT_EQ(doctest::TextOf(Window()), text) << name;
        EXPECT_EQ(Window().Title(), "again") << name;
    }
    EXPECT_TRUE(messages.empty());
}

// A LibreOffice file opened through File > Open: its picture stays in the window and
// is left out of the plain text, and its emoji survives every format.
TEST_F(Writers, APictureIsLeftOutOfThePlainTextAndTheEmojiStays) {
    openAnswers.push_back(VM_FIXTURES_DIR "/rtf/libreoffice-picture-emoji-page-ruby.rtf");
    ASSERT_TRUE(App::Current()->_FileOpen_Action());
    // The escaped bytes mark the place of the picture within the text. They must be there after
    // opening, or their absence from the plain text would prove nothing.
    ASSERT_NE(doctest::TextOf(Window()).find("before \xEF\xBF\xBC after"), std::string::npos) << doctest::TextOf(Window());
    save(outside.file("plain.txt"));
    save(outside.file("again.rtf"));
    EXPECT_TRUE(messages.empty());
    const std::string plain = ReadFile(outside.file("plain.txt"));
    EXPECT_EQ(plain.find("\xEF\xBF\xBC"), std::string::npos) << plain;
    // Two blanks are left between the words, one from each side of the picture, because only the
    // mark itself is taken out.
    EXPECT_NE(plain.find("before  after\nemoji 😀 end"), std::string::npos) << plain;
    const std::string rtf = TextOfRtf(ReadFile(outside.file("again.rtf")));
    EXPECT_NE(rtf.find("before \xEF\xBF\xBC after\nemoji 😀 end"), std::string::npos) << rtf;
}

// Overwriting a longer file leaves nothing of it behind.
struct Overwrite {
    // The name picks the writer through its ending, and looksRight judges the result in the way
    // that format needs. The lambdas in the table capture nothing, so they convert to this plain
    // function pointer.
    const char* name;
    bool (*looksRight)(const std::string& bytes, const std::string& text);
};

class OverwriteTable : public Writers, public ::testing::WithParamInterface<Overwrite> {};

TEST_P(OverwriteTable, ALongerOldFileLeavesNoTail) {
    const std::string path = outside.file(GetParam().name);
    // The old file is far longer than anything "short" produces, so a writer that did not truncate
    // or replace it would leave a run of Q at the end.
    outside.write(GetParam().name, std::string(200000, 'Q'));
    doctest::Edit(Window(), "short");
    save(path);
    const std::string bytes = ReadFile(path);
    EXPECT_LT(bytes.size(), 200000u);
    // Four in a row are looked for because a single Q may well occur in a correct file, for
    // example in the data of a PDF.
    EXPECT_EQ(bytes.find("QQQQ"), std::string::npos);
    EXPECT_TRUE(GetParam().looksRight(bytes, "short"));
    EXPECT_TRUE(messages.empty());
}

// The test name is the ending alone: substr(2) makes "txt" from "a.txt", as a dot is not allowed
// there.
INSTANTIATE_TEST_SUITE_P(
    Writers, OverwriteTable,
    ::testing::Values(
        Overwrite{"a.txt", [](const std::string& b, const std::string& t) { return b == t; }},
        Overwrite{"a.rtf", [](const std::string& b, const std::string& t) { return TextOfRtf(b) == t; }},
        Overwrite{"a.pdf", [](const std::string& b, const std::string&) {
                      // The end mark must lie in the last 8 bytes, which leaves room for a line
                      // end after its 5 characters. For shorter output the unsigned subtraction
                      // wraps to a huge start, find returns npos and the check fails.
                      return b.rfind("%PDF", 0) == 0 && b.find("%%EOF", b.size() - 8) != std::string::npos;
                  }}),
    [](const auto& info) { return std::string(info.param.name).substr(2); });

TEST_F(Writers, HtmlReachesTheConverterWithEveryPathQuotedAsOneWord) {
    doctest::Edit(Window(), "日本😀 in HTML");
    // These names hold blanks, both kinds of quotes, two forms of command substitution and a
    // command separator. A shell would split or run each of them if the path were not quoted as
    // one word.
    const char* folders[] = {"with blanks in it", "it's \"quoted\"", "$(touch pwned)", "a;touch pwned2;b", "`touch pwned3`"};
    for (const char* folder : folders) {
        const std::string dir = outside.file(folder);
        // The folder has to exist first, since a save into a missing folder fails.
        std::filesystem::create_directories(dir);
        save(dir + "/out put.html");
        // Finding the page under exactly this path shows that the name arrived unchanged.
        EXPECT_NE(ReadFile(dir + "/out put.html").find("日本😀 in HTML"), std::string::npos) << folder;
    }
    EXPECT_TRUE(messages.empty());
    // A touch that ran would create its file in the working directory of the shell, so both likely
    // places are searched.
    for (const char* trap : {"pwned", "pwned2", "pwned3"}) {
        EXPECT_FALSE(Exists(outside.file(trap))) << trap;
        EXPECT_FALSE(Exists(std::filesystem::current_path() / trap)) << trap;
    }
    // Each export's temporary RTF is its own and is gone after it.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// The package writer that cannot write gives the general error, leaves no trace and keeps the
// name out of the recent files (the other writers' failures: test_save_failures.cpp).
TEST_F(Writers, AFailedPackageSaveGivesTheGeneralError) {
    doctest::Edit(Window(), "text");
    // The parent folder is missing, so the package cannot be created there.
    const std::string missingFolder = outside.file("no such folder/x.rtfd");
    save(missingFolder);
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kError}));
    EXPECT_FALSE(Exists(missingFolder));
    EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
    // A failed save must leave the document marked as modified, so the change still counts as
    // unsaved.
    EXPECT_TRUE(Window().textChangFlag);
}

TEST_F(Writers, AFailedHtmlConversionIsReported) {
    // A converter that fails: a stand-in that exits with an error and writes nothing.
    std::filesystem::remove(root.path() + "/Velmarine/Resources/bin/textutil");
    doctest::Edit(Window(), "text");
    // Existing content is needed to show that the failed conversion did not empty or replace the
    // target.
    outside.write("old.html", "old page");
    const std::string stub = root.path() + "/Velmarine/Resources/bin/textutil";
    {
        // The inner block closes the stream before the script is used. Its text is then on disk,
        // and Linux refuses to execute a file that is still open for writing.
        std::ofstream s(stub);
        s << "#!/bin/sh\nexit 3\n";
    }
    // A file made by ofstream is not executable. Without this the script could not start, and the
    // test would cover another failure than exit status 3.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    save(outside.file("old.html"));
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kError}));
    EXPECT_EQ(ReadFile(outside.file("old.html")), "old page");
    EXPECT_TRUE(GlobalModule::RecentOpenFile.empty());
}

TEST_F(Writers, AbsentTargetsGetTheirOwnMessagesAndWriteNothing) {
    doctest::Edit(Window(), "text");
    auto* area = Window().MainTextArea();
    using Write = GlobalModule::WriteResult (*)(const fw::TextArea*, const fw::FolderItemPtr&);
    // One function pointer type holds all five writers, so they must keep the same signature. The
    // message differs by writer: text has its own, and the PDF writer gives an empty one.
    const std::pair<Write, std::string> cases[] = {
        {GlobalModule::SaveTXT, DocumentStrings::kNoTextTarget}, {GlobalModule::SaveRTF, DocumentStrings::kNoTarget},
        {GlobalModule::SaveRTFD, DocumentStrings::kNoTarget},    {GlobalModule::SaveHTML, DocumentStrings::kNoTarget},
        {GlobalModule::SavePDFG, ""}};
    for (const auto& [write, message] : cases) {
        SCOPED_TRACE(message);
        // The writers are called directly with a null target, without a dialog or a command in
        // between.
        const GlobalModule::WriteResult result = write(area, nullptr);
        // The kind is the same for all five, so a caller can recognise a missing target even where
        // the message is empty.
        EXPECT_EQ(result.kind, GlobalModule::WriteResult::Kind::NoTarget);
        EXPECT_EQ(result.Message(), message);
    }
    // The writers show nothing themselves; the command that calls one tells the user.
    EXPECT_TRUE(messages.empty());
    // Tell turns the result into a message for the user and returns false for this failure. The
    // list was empty until now, so the one message checked next comes from this call.
    EXPECT_FALSE(GlobalModule::Tell(GlobalModule::SaveRTF(area, nullptr)));
    EXPECT_EQ(messages, (std::vector<std::string>{DocumentStrings::kNoTarget}));
}

} // namespace
