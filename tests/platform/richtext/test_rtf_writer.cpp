// The RTF writer: what it writes reads back the same, here and in AbiWord.
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

const char* const kFiles[] = {
    "cocoa/textedit-selftest.rtf", "cocoa/textedit-list.rtf", "cocoa/zh-cp936-hexbytes.rtf",
    "cocoa/textedit-hyperlink.rtf", "word/word-ja-ms932-uc2.rtf", "word/word-uc-skip-doubling.rtf",
    "word/wordpad-fcharset238-czech.rtf", "word/pict-pngblip.rtf", "other/unicode-uc-edge.rtf",
    "other/libreoffice-lists.rtf", "rtfd/pocketguide.rtfd/TXT.rtf",
};

rt::Document read(const QByteArray& rtf) {
    rt::Document d;
    EXPECT_TRUE(rt::ReadRTF(rtf, d));
    return d;
}

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, WriteThenReadGivesTheSameDocument) {
    VM_NEEDS_TESTDATA();
    const rt::Document first = read(ReadTestFile(GetParam()));
    const QByteArray written = rt::WriteRTF(first);
    const rt::Document second = read(written);
    EXPECT_EQ(Invariants(second), "");
    EXPECT_EQ(Difference(Flatten(first), Flatten(second)), "") << GetParam();
    // and writing is stable from then on
    EXPECT_EQ(rt::WriteRTF(second), written);
}

TEST_P(RoundTrip, OutputIsSevenBit) {
    VM_NEEDS_TESTDATA();
    const QByteArray written = rt::WriteRTF(read(ReadTestFile(GetParam())));
    ASSERT_TRUE(written.startsWith("{\\rtf1"));
    for (char c : written) ASSERT_EQ(uchar(c) & 0x80, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, ::testing::ValuesIn(kFiles));

rt::Document sample() {
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.font = b.fontIndex(QStringLiteral("ヒラギノ明朝 ProN"));
    f.size = 10.5f;
    b.setCharFormat(f);
    b.append(Utf8("日本語のテキスト、"));
    f.bold = true;
    f.fg = qRgb(200, 10, 10);
    b.setCharFormat(f);
    b.append(Utf8("太字 {braces} \\ back"));
    f.bold = false;
    f.italic = true;
    f.bg = qRgb(250, 250, 0);
    f.underline = rt::Underline::Double;
    b.setCharFormat(f);
    b.append(Utf8("😀 last\U0002000B"));
    rt::ParagraphFormat p;
    p.align = rt::Align::Center;
    b.endParagraph(p);
    f = rt::CharFormat();
    f.link = b.linkIndex(QStringLiteral("https://example.com/a?b=c&d=%E6"));
    f.underline = rt::Underline::Single;
    b.setCharFormat(f);
    b.append(Utf8("リンク"));
    f.link = -1;
    f.strike = true;
    f.script = rt::Script::Sub;
    b.setCharFormat(f);
    b.append(Utf8(" after\ttab\u2028line"));
    rt::Document d = b.finish(rt::ParagraphFormat());
    d.title = Utf8("題名 ✓");
    return d;
}

TEST(RtfWriter, EveryAttributeSurvives) {
    const rt::Document d = sample();
    const rt::Document back = read(rt::WriteRTF(d));
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
}

TEST(RtfWriter, QuotesInLinkTargetsAreEscaped) {
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.link = b.linkIndex(QStringLiteral("https://example.com/a?b=\"c\""));
    b.setCharFormat(f);
    b.append(QStringLiteral("x"));
    EXPECT_EQ(read(rt::WriteRTF(b.finish({}))).links.value(0), QStringLiteral("https://example.com/a?b=%22c%22"));
}

TEST(RtfWriter, CharactersAboveTheBmpAreTwoSignedUnits) {
    rt::DocumentBuilder b;
    b.append(Utf8("😀"));
    const QByteArray rtf = rt::WriteRTF(b.finish({}));
    EXPECT_TRUE(rtf.contains("\\u-10179") && rtf.contains("\\u-8704")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\uc0"));
}

TEST(RtfWriter, EmptyDocumentIsValidRtf) {
    rt::DocumentBuilder b;
    const rt::Document empty = b.finish({});
    const QByteArray rtf = rt::WriteRTF(empty);
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTF(rtf, back));
    EXPECT_TRUE(back.text.isEmpty());
    EXPECT_EQ(Invariants(back), "");
}

TEST(RtfWriter, ListsAndTablesSurvive) {
    const rt::Document d = read(QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}\\li720}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u9702 ;}\\li1440}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}"
        "\\pard\\ls3\\ilvl0 a\\par b\\par\\pard\\ls3\\ilvl1 c\\par\\pard "
        "\\trowd\\cellx1000\\cellx3000\\intbl x\\cell y\\par"
        "\\pard\\intbl\\itap2 n\\nestcell{\\*\\nesttableprops\\trowd\\cellx800\\nestrow}\\pard\\intbl\\itap1 z\\cell\\row"
        "\\pard end}"));
    ASSERT_EQ(d.lists.size(), 1u);
    EXPECT_EQ(d.lists[0].level(0).format, rt::NumberFormat::LowerAlpha);
    EXPECT_EQ(d.lists[0].level(0).suffix, Utf8(")"));
    EXPECT_EQ(d.lists[0].level(1).bullet, Utf8("\u25e6"));
    ASSERT_EQ(d.tables.size(), 2u);
    const QByteArray rtf = rt::WriteRTF(d);
    const rt::Document back = read(rtf);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "") << rtf.constData();
    // readers without list support still see the markers
    EXPECT_TRUE(rtf.contains("{\\listtext\\tab a)\\tab}")) << rtf.constData();
}

TEST(RtfWriter, AbiWordReadsOurText) {
    const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
    if (abiword.isEmpty()) GTEST_SKIP() << "abiword is not installed";
    vmtest::TempDir dir;
    std::vector<rt::Document> documents = {sample()};
    if (vmtest::HaveTestData()) documents.push_back(read(ReadTestFile("cocoa/textedit-selftest.rtf")));
    for (const rt::Document& d : documents) {
        dir.write("ours.rtf", rt::WriteRTF(d).toStdString());
        QProcess p;
        p.start(abiword, {QStringLiteral("--to=txt"), QStringLiteral("--to-name=") + QString::fromStdString(dir.file("out.txt")),
                          QString::fromStdString(dir.file("ours.rtf"))});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QString got = QString::fromUtf8(QByteArray::fromStdString(dir.read("out.txt")));
        QString want = rt::ToPlainText(d);
        // AbiWord writes U+2028 and tabs its own way; compare the words.
        auto words = [](QString s) {
            s.replace(QChar(0x2028), u' ').replace(u'\t', u' ').replace(QChar(0xA0), u' ');
            return s.simplified();
        };
        EXPECT_EQ(words(got).toStdString(), words(want).toStdString());
    }
}

} // namespace
