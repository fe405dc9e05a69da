// RTF of a range, reading RTF and RTFD files into the view, and writing RTFD packages
// so that an old package is replaced only by a complete new one.
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>

#include "platform/appkit/NSData.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfdPackage.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/appkit/AppKitFixture.h"
#include "tests/support/TempDir.h"

namespace {

using objc::id;
using vmtest::AppKitTest;

// Googletest builds a new fixture for every test and for every parameter, so the view, the editor
// and the folder below are not shared between cases.
class TextFilesTest : public AppKitTest {
protected:
    // A fresh text view of its own, to read back what was written.
    objc::Ref<appkit::NSTextView> freshView() {
        // "new" hands back an object the caller owns, so adopt takes over that reference and the
        // Ref gives it up at the end of the test. The cast yields null if the class makes another
        // type.
        return objc::Ref<appkit::NSTextView>::adopt(
            dynamic_cast<appkit::NSTextView*>(send<id>(appkit::NSTextViewClass(), "new")));
    }
    // The atomic write test lists this folder and expects nothing but its own package, so the
    // fixture itself must not put files here.
    vmtest::TempDir dir;
};

TEST_F(TextFilesTest, RTFFromRangeHoldsOnlyThatPartWithItsAttributes) {
    send(view, "setString:", "Hello 😀 bold world");
    // "bold" is units 9..13: the emoji counts two.
    QTextCursor c(view->document());
    // Moving the anchor along and then keeping it selects units 9 to 13, so mergeCharFormat
    // touches just that word.
    c.setPosition(9);
    c.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);

    // Units 6 to 12 are the emoji (two), the space (one) and "bold" (four), 7 in all. The range
    // starts at the emoji, so a mix-up of characters and units would cut the text in the wrong
    // place.
    auto data = objc::Ref<>::adopt(send<id>(view, "RTFFromRange:", objc::NSMakeRange(6, 7)));
    ASSERT_NE(data, nullptr);
    const objc::NSUInteger n = send<objc::NSUInteger>(data, "length");
    // The buffer must have its full length before the call, because getBytes:length: writes
    // straight into it.
    QByteArray bytes(qsizetype(n), '\0');
    send(data, "getBytes:length:", static_cast<void*>(bytes.data()), n);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    rt::Document d = rt::ReadRTF(bytes);
    EXPECT_EQ(d.text, QString::fromUtf8("😀 bold"));
    ASSERT_FALSE(d.runs.empty());
    // A format is reached in two steps: runAt gives the run that covers a unit, and the run holds
    // an index into charFormats. Offsets count from the start of the extracted part, so 0 is the
    // emoji and 3 is the "b" of "bold" (6 + 3 = 9 in the view).
    EXPECT_FALSE(d.charFormats[size_t(d.runs[size_t(d.runAt(0))].format)].bold);
    EXPECT_TRUE(d.charFormats[size_t(d.runs[size_t(d.runAt(3))].format)].bold);
}

// The file is a path below the rtf folder of the test data. The expected strings are UTF-8 and
// need only occur somewhere in the text read.
struct ReadCase {
    const char* file;
    std::vector<const char*> contains;
};

class ReadShared : public TextFilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadShared, ReadsTheFileWithItsText) {
    VM_NEEDS_TESTDATA();
    const ReadCase& c = GetParam();
    send(view, "setString:", "舊い文 ZQX");
    // A selection away from the start gives the later check for (0, 0) its meaning: the read
    // itself has to reset it.
    send(view, "setSelectedRange:", objc::NSMakeRange(3, 2));
    const std::string path = vmtest::TestData(std::string("rtf/") + c.file);
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", path));
    const QString s = view->string();
    EXPECT_FALSE(s.contains("舊い文 ZQX"));
    for (const char* expected : c.contains) EXPECT_TRUE(s.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(send<objc::NSRange>(view, "selectedRange"), objc::NSMakeRange(0, 0));
    // A freshly read file has nothing to undo.
    EXPECT_FALSE(send<objc::BOOL>(send<id>(view, "undoManager"), "canUndo"));
    // Characters and units agree with the text read.
    EXPECT_EQ(text->Length(), int64_t(s.toUcs4().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadShared,
    ::testing::Values(
        ReadCase{"cocoa/textedit-selftest.rtf",
                 {"АБВГДЕабвгде", "ΑΒΓΔΕΖαβγδεζ",
                  "このファイルを開いた後または保存した後で、別のアプリケーションによって変更されています。"}},
        ReadCase{"word/word-ja-ms932-uc2.rtf", {"こんにちは", "テスト"}},
        ReadCase{"word/wordpad-fcharset238-czech.rtf", {"Článek týdne"}},
        ReadCase{"other/unicode-uc-edge.rtf", {"“hi”‘hi’"}},
        ReadCase{"word/pict-pngblip.rtf", {"\xEF\xBF\xBC"}},
        ReadCase{"rtfd/pocketguide.rtfd", {"before", "\xEF\xBF\xBC", "after"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "word/pict-pngblip.rtf"
        // becomes "word_pict_pngblip_rtf". Two files that differ only in punctuation would
        // collide. The cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.file;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Plain text in the encodings a Japanese desktop writes, and HTML as styled text.
struct ForeignCase {
    // Serves as the file name on disk, ending included, and as the source of the test name.
    const char* name;
    // A std::string rather than a C string, since UTF-16 content contains zero bytes.
    std::string bytes;
    const char* text;   // what the view holds after reading
};

// Must stay above kForeign, which builds strings from it: globals of one source file are
// initialized in the order they are defined.
const std::string kJapanese = "こんにちは、日本語のテキストです。";

// The UTF-16 cases pass their length because construction from a bare literal would stop at the
// first zero byte: 12 is the two-byte mark plus five units of two bytes. The first literal is
// split before "A", which would otherwise be read as another digit of the hex escape. In the
// expected texts CR LF and a lone CR both become one newline.
const ForeignCase kForeign[] = {
    {"utf8.txt", kJapanese + "\nline two", "こんにちは、日本語のテキストです。\nline two"},
    {"bom.txt", "\xEF\xBB\xBF" + kJapanese, "こんにちは、日本語のテキストです。"},
    {"utf16le.txt", std::string("\xFF\xFE" "A\0\x42\x30\r\0\n\0z\0", 12), "Aあ\nz"},
    {"utf16be.txt", std::string("\xFE\xFF\0A\x30\x42", 6), "Aあ"},
    {"sjis.txt",
     "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83"
     "\x67\x82\xC5\x82\xB7\x81\x42",
     "こんにちは、日本語のテキストです。"},
    {"euc.txt",
     "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF\xA1\xA2\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5"
     "\xC8\xA4\xC7\xA4\xB9\xA1\xA3",
     "こんにちは、日本語のテキストです。"},
    {"jis.txt",
     "\x1B\x24\x42\x24\x33\x24\x73\x24\x4B\x24\x41\x24\x4F\x21\x22\x46\x7C\x4B\x5C\x38\x6C\x24\x4E\x25\x46\x25\x2D"
     "\x25\x39\x25\x48\x24\x47\x24\x39\x21\x23\x1B\x28\x42",
     "こんにちは、日本語のテキストです。"},
    {"windows.txt", "one\r\ntwo\rthree", "one\ntwo\nthree"},
    {"empty.txt", "", ""},
    {"page.html", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title></head>"
                  "<body><p>前 <b>bold</b></p><p>after</p></body></html>", "前 bold\nafter"},
    {"page-without-ending", "<html><body><i>それ</i></body></html>", "それ"},
};

class ReadForeign : public TextFilesTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ReadForeign, ReadsTheTextAsThePlatformReaderDoes) {
    const ForeignCase& c = GetParam();
    dir.write(c.name, c.bytes);
    // Old text in the view lets the empty file prove something: the read has to succeed and clear
    // it.
    send(view, "setString:", "keep me");
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file(c.name)));
    EXPECT_EQ(view->string(), QString::fromUtf8(c.text));
    EXPECT_FALSE(send<objc::BOOL>(send<id>(view, "undoManager"), "canUndo"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadForeign, ::testing::ValuesIn(kForeign), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(TextFilesTest, HtmlKeepsItsStyles) {
    dir.write("styled.html", "<html><body><p>plain <b>bold</b> <i>italic</i></p></body></html>");
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file("styled.html")));
    // The styles are checked by a round trip through RTF, so this covers the HTML import and the
    // RTF writer together. The range is counted in UTF-16 units, as QString::size() is.
    rt::Document d = rt::ReadRTF(view->rtfFromRange({0, objc::NSUInteger(view->string().size())}));
    ASSERT_EQ(d.text, QString("plain bold italic"));
    EXPECT_FALSE(d.charFormats[size_t(d.runs[size_t(d.runAt(0))].format)].bold);
    // In "plain bold italic" the bold word covers units 6 to 9 and the italic one 11 to 16, so 7
    // and 12 lie inside their words and not on an edge.
    EXPECT_TRUE(d.charFormats[size_t(d.runs[size_t(d.runAt(7))].format)].bold);
    EXPECT_TRUE(d.charFormats[size_t(d.runs[size_t(d.runAt(12))].format)].italic);
}

TEST_F(TextFilesTest, WhatIsNoDocumentIsRefusedAndTheTextStays) {
    dir.write("data.bin", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    dir.write("controls.txt", "text\x01\x02 with controls");
    dir.write("broken.txt", "\x82\xB1\xFF\xFE\x80 not any encoding");
    // An empty file is refused under an .rtf name, although an empty .txt is read as an empty
    // text.
    dir.write("empty.rtf", "");
    dir.write("words.rtf", "just some words, not rich text");
    // A folder with the right ending but no TXT.rtf in it.
    QDir(QString::fromStdString(dir.path())).mkdir("nopackage.rtfd");
    send(view, "setString:", "keep me");
    for (const std::string& path : {dir.file("data.bin"), dir.file("controls.txt"), dir.file("broken.txt"),
                                    dir.file("empty.rtf"), dir.file("words.rtf"), dir.file("nopackage.rtfd"),
                                    dir.file("missing.rtf"), std::string()}) {
        EXPECT_FALSE(send<objc::BOOL>(view, "readRTFDFromFile:", path)) << path;
        // Checked after every path, so a reader that clears the view before it knows the content
        // is usable fails at the file that caused it.
        EXPECT_EQ(view->string(), "keep me") << path;
    }
}

// HTML pasted into the view names pictures by any path: none of them is read, so a save
// cannot carry the user's own files along.
TEST_F(TextFilesTest, PastedHtmlBringsNoFileAlong) {
    // The unusual 3 by 3 size is the mark by which this picture would be recognized later.
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    img.save(&png, "PNG");
    dir.write("private.png", png.data().toStdString());
    dir.write("private.css", "p { font-weight: bold }");
    const QString at = QString::fromStdString(dir.path());
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* mime = new QMimeData;
    // The same picture is named once as a file URL and once as a plain absolute path, since the
    // two forms can be resolved in different ways.
    mime->setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"file://%1/private.css\"></head><body>"
                                 "<p>one <img src=\"file://%1/private.png\"> two <img src=\"%1/private.png\"> three</p>"
                                 "</body></html>").arg(at));
    QGuiApplication::clipboard()->setMimeData(mime);
    send(view, "setRichText:", objc::YES);
    // Empties the document so that the attachments counted below come from the paste alone.
    send(view, "setString:", "");
    editor()->paste();
    editor()->viewport()->repaint();   // pictures are looked up when drawn
    const rt::Document d = rt::FromQTextDocument(*view->document());
    ASSERT_EQ(d.attachments.size(), 2u) << d.text.toStdString();
    // Both pictures keep their place in the text but carry no bytes. Decoding empty data gives a
    // null image, whose size is not 3 by 3.
    for (const rt::Attachment& a : d.attachments) {
        EXPECT_TRUE(a.data.isEmpty()) << a.data.size();
        EXPECT_NE(QImage::fromData(a.data).size(), QSize(3, 3));
    }
    // Had the linked style sheet been loaded, its rule for p would make "one" bold.
    EXPECT_FALSE(d.charFormats[size_t(d.runs[size_t(d.runAt(0))].format)].bold);
    // What the program itself put in still shows and saves.
    rt::Document own = rt::ReadRTF("{\\rtf1 x{\\pict\\pngblip " + png.data().toHex() + "}y}");
    // Replaces the pasted content in the same document, so the single attachment expected next is
    // the embedded one, and its bytes must come back unchanged.
    rt::ToQTextDocument(own, *view->document());
    editor()->viewport()->repaint();
    const rt::Document back = rt::FromQTextDocument(*view->document());
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].data, png.data());
}

// Fails the write when the text of the package has been written.
TEST_F(TextFilesTest, ALargeFileIsReadWithoutLayingOutAllOfIt) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 ";
    for (int i = 0; i < 4000; ++i) rtf += "Paragraph " + QByteArray::number(i) + " \\b bold\\b0  \\u26085?\\u26412?\\par\n";
    rtf += "}";
    dir.write("large.rtf", rtf.toStdString());
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file("large.rtf")));
    editor()->viewport()->repaint();
    // What shows is laid out; the end waits for the lazy layout.
    EXPECT_GT(view->document()->firstBlock().layout()->lineCount(), 0);
    // A QTextLayout has no lines until its block is laid out, so 0 means the layout has not come
    // this far. Anything above that forces a full layout would break this check.
    EXPECT_EQ(view->document()->lastBlock().previous().layout()->lineCount(), 0);
    // The length has to be right while the end is still not laid out. It counts characters, hence
    // the comparison with UCS-4 and not with the QString size.
    EXPECT_EQ(text->Length(), int64_t(view->string().toUcs4().size()));
    // Setting a large text by program waits the same way.
    send(view, "setString:", view->string().toStdString());
    EXPECT_EQ(view->document()->lastBlock().previous().layout()->lineCount(), 0);
}

// Returning false makes the write of that one name fail; other names go through.
bool failOnText(const QString& name) { return name != "TXT.rtf"; }

TEST_F(TextFilesTest, AtomicRTFDWriteReplacesAWholePackageOrNothing) {
    const std::string path = dir.file("book.rtfd");
    send(view, "setString:", "first version");
    ASSERT_TRUE(send<objc::BOOL>(view, "writeRTFDToFile:atomically:", path, objc::YES));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path) + "/TXT.rtf"));

    // A write that fails half way leaves the old package as it was, and nothing beside it.
    send(view, "setString:", "second version");
    rt::detail::rtfdWriteHook = &failOnText;
    // EXPECT and not ASSERT: an ASSERT would leave the test before the global hook is cleared, and
    // later writes would fail too.
    EXPECT_FALSE(send<objc::BOOL>(view, "writeRTFDToFile:atomically:", path, objc::YES));
    rt::detail::rtfdWriteHook = nullptr;
    // A second view reads the package back, because the first one already holds "second version"
    // and could not show what is on disk.
    auto reader = freshView();
    ASSERT_TRUE(send<objc::BOOL>(reader.get(), "readRTFDFromFile:", path));
    EXPECT_EQ(reader->string(), "first version");
    // Lists the parent folder, where a half-written package left beside the old one would show up.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"book.rtfd"});

    // The same write with the hook cleared now replaces the existing package, so the earlier
    // failure left nothing that blocks a retry.
    ASSERT_TRUE(send<objc::BOOL>(view, "writeRTFDToFile:atomically:", path, objc::YES));
    ASSERT_TRUE(send<objc::BOOL>(reader.get(), "readRTFDFromFile:", path));
    EXPECT_EQ(reader->string(), "second version");

    // A place that cannot be written answers NO.
    EXPECT_FALSE(send<objc::BOOL>(view, "writeRTFDToFile:atomically:", dir.file("no/such/folder/x.rtfd"), objc::YES));
}

} // namespace
