// The model and the editor's QTextDocument, both ways, and PDF of a document.
#include "platform/richtext/PdfExport.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfdPackage.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Carries documents between the rt model and QTextDocument and checks both ends. The usual path is
// ReadRtf() to the model, ToQTextDocument() to the editor and FromQTextDocument() back, where
// Invariants() checks one model and Difference() compares two flattened ones; an empty string from
// either means that nothing is wrong. One test starts from content inserted through QTextCursor
// instead, and others go through files, RTF of a range or PDF. Tests that read the shared files
// begin with VM_NEEDS_TESTDATA. ThroughQt runs once for each file name listed below it.
class ThroughQt : public ::testing::TestWithParam<const char*> {};

TEST_P(ThroughQt, ModelToQTextDocumentAndBackKeepsEverything) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = ReadRtf(ReadTestFile(GetParam()));
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    // Qt counts the end of the last block as a character, so the text "ab" has a count of 3. Equal
    // lengths matter because tests below use model positions as cursor positions.
    EXPECT_EQ(q.characterCount() - 1, d.text.size());
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Invariants(back), "");
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Files, ThroughQt, ::testing::Values(
    "cocoa/textedit-selftest.rtf", "cocoa/textedit-list.rtf", "word/word-ja-ms932-uc2.rtf", "word/pict-pngblip.rtf",
    "other/libreoffice-lists.rtf", "cocoa/textedit-hyperlink.rtf", "word/wordpad-fcharset238-czech.rtf"));

TEST(QTextDocumentBridge, LoadIsOneStepWithNoUndo) {
    VM_NEEDS_TESTDATA();
    QTextDocument q;
    q.setUndoRedoEnabled(true);
    QTextCursor(&q).insertText(QStringLiteral("zq marker"));
    // Makes sure there is an undo step to lose; otherwise the check after the load would pass
    // without proving anything.
    ASSERT_TRUE(q.isUndoAvailable());
    rt::ToQTextDocument(ReadRtf(ReadTestFile("cocoa/textedit-selftest.rtf")), q);
    EXPECT_FALSE(q.isUndoAvailable());
    // Switching undo off is what clears Qt's stack, so this catches a load that does so and
    // doesn't switch it on again.
    EXPECT_TRUE(q.isUndoRedoEnabled());
    EXPECT_FALSE(q.isModified());
    EXPECT_FALSE(q.toPlainText().contains(QStringLiteral("zq marker")));
}

TEST(QTextDocumentBridge, FormatsBecomeQtFormats) {
    VM_NEEDS_TESTDATA();
    rt::Document d = ReadRtf(ReadTestFile("cocoa/textedit-selftest.rtf"));
    d.title = QStringLiteral("A title");
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    EXPECT_EQ(q.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("A title"));
    // find() returns a cursor that selects the match, and charFormat() describes the character
    // before the cursor's position. The format is therefore that of the needle's last character:
    // for "Some bold" it is the d.
    auto formatAt = [&](const char* needle) {
        QTextCursor c = q.find(Utf8(needle));
        EXPECT_FALSE(c.isNull()) << needle;
        return c.charFormat();
    };
    EXPECT_EQ(formatAt("Some bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt("Some italic").fontItalic());
    EXPECT_EQ(formatAt("Purple").foreground().color(), QColor(255, 0, 255));
    EXPECT_EQ(formatAt("Superscript").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_TRUE(formatAt("Link to").isAnchor());
    EXPECT_EQ(formatAt("Link to").anchorHref(), QStringLiteral("http://www.apple.com"));
    EXPECT_EQ(rt::StoredFamily(formatAt("\u3053\u306e")), QStringLiteral("HiraKakuPro-W3"));
    // The mask drops the vertical and other flags that an alignment value can also hold.
    EXPECT_EQ(q.find(QStringLiteral("Centered.")).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlockFormat dbl = q.find(QStringLiteral("double line spacing")).block().blockFormat();
    EXPECT_EQ(dbl.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // A proportional height is a percentage, so 200 is double spacing.
    EXPECT_DOUBLE_EQ(dbl.lineHeight(), 200);
}

TEST(QTextDocumentBridge, ListsTablesAndPictures) {
    VM_NEEDS_TESTDATA();
    const rt::Document lists = ReadRtf(ReadTestFile("cocoa/textedit-list.rtf"));
    QTextDocument q;
    rt::ToQTextDocument(lists, q);
    // Blocks of one list return the same QTextList object and blocks outside a list return null,
    // so comparing pointers shows which items belong together.
    QTextList* one = q.find(QStringLiteral("one")).block().textList();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(q.find(QStringLiteral("two")).block().textList(), one);
    QTextList* sub = q.find(QStringLiteral("sub")).block().textList();
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, one);
    // In Qt a sublist is a list object of its own, told from its parent by the indent.
    EXPECT_EQ(sub->format().indent(), 2);
    QTextList* other = q.find(QStringLiteral("new list")).block().textList();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, one);

    // The outer table has two rows of two cells. The last cell holds a nested row, N1 and N2,
    // followed by its own text D. The properties of a nested row come after its cells, so the
    // reader learns the cell edges only at the end.
    const rt::Document tables = ReadRtf(
        "{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row"
        "\\pard\\intbl C\\cell\\pard\\intbl\\itap2 N1\\nestcell N2\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}"
        "\\pard\\intbl\\itap1 D\\cell\\row\\pard after}");
    // q is used again and the load replaces its content, so the list pointers from above must not
    // be used from here on.
    rt::ToQTextDocument(tables, q);
    QTextTable* outer = q.find(QStringLiteral("A")).currentTable();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 2);
    EXPECT_EQ(outer->columns(), 2);
    QTextTable* inner = q.find(QStringLiteral("N2")).currentTable();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    // A QTextTable is a QTextFrame, and the nested one has the outer table as its parent. The cast
    // gives both sides the same pointer type.
    EXPECT_EQ(inner->parentFrame(), static_cast<QTextFrame*>(outer));
    EXPECT_EQ(q.find(QStringLiteral("after")).currentTable(), nullptr);
    EXPECT_EQ(Difference(Flatten(tables), Flatten(rt::FromQTextDocument(q))), "");

    const rt::Document pict = ReadRtf(ReadTestFile("word/pict-pngblip.rtf"));
    rt::ToQTextDocument(pict, q);
    QTextCursor c(&q);
    c.setPosition(pict.attachments[0].position);
    // The picture is one character at the attachment's position. As charFormat() looks at the
    // character before the cursor, the cursor has to step over it first.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    ASSERT_TRUE(c.charFormat().isImageFormat());
    const QTextImageFormat img = c.charFormat().toImageFormat();
    EXPECT_DOUBLE_EQ(img.width(), 48);   // 36 pt at 96 per inch
    EXPECT_FALSE(q.resource(QTextDocument::ImageResource, QUrl(img.name())).isNull());
}

TEST(QTextDocumentBridge, RtfOfARange) {
    QTextDocument q;
    // RTF writes UTF-16 units as signed 16-bit numbers: 65536 - 10179 is 0xD83D and 65536 - 8704
    // is 0xDE00, the two halves of U+1F600. The question marks are fallbacks for older readers and
    // are skipped.
    rt::ToQTextDocument(ReadRtf("{\\rtf1 first {\\b bold} para\\par second \\u-10179?\\u-8704? end}"), q);
    const int from = int(q.toPlainText().indexOf(QStringLiteral("bold")));
    const rt::Document part = ReadRtf(rt::RTFFromQTextDocument(q, from, 4));
    EXPECT_EQ(part.text, QStringLiteral("bold"));
    EXPECT_TRUE(CharAt(part, QStringLiteral("bold")).bold);
    // A range across the paragraph end, ending after a character above U+FFFF (two units).
    const int s = int(q.toPlainText().indexOf(QStringLiteral("para")));
    const int e = int(q.toPlainText().indexOf(QStringLiteral(" end")));
    // The last argument is a length in UTF-16 units. Here it is 25 - 11 = 14: four for "para", one
    // for the paragraph end, seven for "second" with its space and two for the emoji.
    const rt::Document across = ReadRtf(rt::RTFFromQTextDocument(q, s, e - s));
    EXPECT_EQ(across.text, Utf8("para\nsecond 😀"));
    EXPECT_EQ(ReadRtf(rt::RTFFromQTextDocument(q)).text, Utf8("first bold para\nsecond 😀 end"));
}

TEST(QTextDocumentBridge, EditorMadeContentComesOut) {
    // Formats that Qt made itself (no properties of ours) still come out right.
    QTextDocument q;
    QTextCursor c(&q);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    c.insertText(QStringLiteral("Bold"), bold);
    c.insertBlock();
    // insertList() opens a block of its own, so an empty paragraph stays between "Bold" and the
    // first item. The insertBlock() after the item copies the block format and so continues the
    // list.
    c.insertList(QTextListFormat::ListDecimal);
    c.insertText(QStringLiteral("item"));
    c.insertBlock();
    c.insertText(QStringLiteral("item2"));
    QImage img(10, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    q.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mem:red")), img);
    QTextImageFormat f;
    f.setName(QStringLiteral("mem:red"));
    c.insertImage(f);
    const rt::Document d = rt::FromQTextDocument(q);
    EXPECT_EQ(Invariants(d), "");
    EXPECT_TRUE(CharAt(d, QStringLiteral("Bold")).bold);
    EXPECT_EQ(CharAt(d, QStringLiteral("Bold")).size, 14.0f);
    const rt::ParagraphFormat item = ParaAt(d, QStringLiteral("item"));
    // Asserted, because the index is used on d.lists in the next line.
    ASSERT_GE(item.list, 0);
    EXPECT_EQ(d.lists[size_t(item.list)].level(0).format, rt::NumberFormat::Decimal);
    EXPECT_EQ(ParaAt(d, QStringLiteral("item2")).list, item.list);
    ASSERT_EQ(d.attachments.size(), 1u);
    // The resource is a bare QImage without encoded bytes, so the picture has to be encoded on the
    // way out, as PNG.
    EXPECT_EQ(d.attachments[0].format, QStringLiteral("png"));
    // The image format carries no size, so the width comes from the pixels: 10 * 72 / 96 = 7.5
    // points.
    EXPECT_DOUBLE_EQ(d.attachments[0].width, 7.5);
}

TEST(QTextDocumentBridge, TextOfAFileWithoutASizeIsAtTwelvePoints) {
    // LibreOffice leaves \\fs out for 12 pt text; a view whose own default is larger shows it at 12.
    vmtest::TempDir dir;
    dir.write("nosize.rtf", "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\pard\\plain plain {\\fs40 big}\\par}");
    QTextDocument q;
    QFont def = q.defaultFont();
    // The default must differ from 12, or a size that was never set could not be told from one
    // stored as 12.
    def.setPointSizeF(14);
    q.setDefaultFont(def);
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(QString::fromStdString(dir.file("nosize.rtf")), q));
    // pos + 1 because charFormat() looks back one character. resolve() fills in what the format
    // leaves open from the default font, so a missing size would show up as 14.
    auto sizeAt = [&](int pos) {
        QTextCursor c(&q);
        c.setPosition(pos + 1);
        return c.charFormat().font().resolve(q.defaultFont()).pointSizeF();
    };
    EXPECT_DOUBLE_EQ(sizeAt(0), 12);
    // Position 6 is the b of "big", and \fs counts half points: 40 is 20 points.
    EXPECT_DOUBLE_EQ(sizeAt(6), 20);
    const rt::Document back = rt::FromQTextDocument(q);
    // Goes from the character to its run, and from the run to its entry in the table of formats.
    EXPECT_EQ(back.charFormats[size_t(back.runs[size_t(back.runAt(0))].format)].size, 12.f);
}

TEST(QTextDocumentBridge, ReadFileKeepsTheDocumentOnFailure) {
    VM_NEEDS_TESTDATA();
    vmtest::TempDir dir;
    dir.write("bad.txt", "not rtf");
    QTextDocument q;
    q.setPlainText(QStringLiteral("keep me"));
    QString error;
    EXPECT_FALSE(rt::ReadFileIntoQTextDocument(QString::fromStdString(dir.file("bad.txt")), q, &error));
    EXPECT_EQ(q.toPlainText(), QStringLiteral("keep me"));
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(QString::fromStdString(vmtest::TestData("rtf/rtfd/pocketguide.rtfd")), q, &error));
    // U+FFFC is the character that stands for the attachment in the text.
    EXPECT_TRUE(q.toPlainText().startsWith(Utf8("before\ufffcafter")));
    const QString out = QString::fromStdString(dir.file("copy.rtfd"));
    ASSERT_TRUE(rt::WriteRTFDFromQTextDocument(q, out, &error)) << error.toStdString();
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTFD(out, back));
    ASSERT_EQ(back.attachments.size(), 1u);
    // The picture was JPEG in the package and is JPEG again after passing through Qt, unlike the
    // bare QImage above, which came out as PNG.
    EXPECT_EQ(back.attachments[0].format, QStringLiteral("jpeg"));
    EXPECT_DOUBLE_EQ(back.attachments[0].width, 59);
}

TEST(Pdf, OnePageOfTheBoundsWithRealText) {
    VM_NEEDS_TESTDATA();
    QTextDocument q;
    rt::ToQTextDocument(ReadRtf(ReadTestFile("cocoa/textedit-selftest.rtf")), q);
    for (QRectF bounds : {QRectF(0, 0, 400, 300), QRectF(0, 0, 612.5, 2000), QRectF(0, 100, 300, 50)}) {
        const QByteArray pdf = rt::PDFOfDocument(q, bounds);
        ASSERT_TRUE(pdf.startsWith("%PDF")) << bounds.width();
        // The character after "Page" is part of each search, because the page tree has the type
        // "/Pages" and would be counted too.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/MediaBox \\[([-0-9. ]+)\\]")).match(QString::fromLatin1(pdf));
        ASSERT_TRUE(m.hasMatch());
        const QStringList box = m.captured(1).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(box.size(), 4);
        // The media box is in points and the bounds are in view units, so the bounds are scaled
        // before comparing. Half a point is allowed for rounding.
        EXPECT_NEAR(box[2].toDouble() - box[0].toDouble(), bounds.width() * rt::PointsPerViewUnit(), 0.5);
        EXPECT_NEAR(box[3].toDouble() - box[1].toDouble(), bounds.height() * rt::PointsPerViewUnit(), 0.5);
        EXPECT_TRUE(pdf.contains("/Font")) << "text is drawn as text";
    }
    // Bounds without width give empty data, not a PDF with an empty page.
    EXPECT_TRUE(rt::PDFOfDocument(q, QRectF(0, 0, 0, 100)).isEmpty());
    vmtest::TempDir dir;
    QString error;
    EXPECT_TRUE(rt::WritePDF(q, QRectF(0, 0, 200, 200), QString::fromStdString(dir.file("a.pdf")), &error));
    // The folder "none" doesn't exist, so the file can't be created.
    EXPECT_FALSE(rt::WritePDF(q, QRectF(0, 0, 200, 200), QString::fromStdString(dir.file("none/a.pdf")), &error));
}

} // namespace
