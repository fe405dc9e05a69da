// The RTF writer: what it writes reads back the same, here and in AbiWord.
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Runs documents through rt::WriteRTF and judges the output in two ways: by reading it back and
// comparing documents, or by searching the raw bytes for control words. The parameterized tests
// take their input from stored files, while the others use rt::DocumentBuilder or RTF written
// inline. Comparison goes through Flatten and Difference, where an empty string means the two
// documents agree, and Invariants likewise returns an empty string for a well-formed one. The last
// test hands the output to AbiWord, so that the writer is not judged by our own reader alone.
const char* const kFiles[] = {
    "cocoa/textedit-selftest.rtf", "cocoa/textedit-list.rtf", "cocoa/zh-cp936-hexbytes.rtf",
    "cocoa/textedit-hyperlink.rtf", "word/word-ja-ms932-uc2.rtf", "word/word-uc-skip-doubling.rtf",
    "word/wordpad-fcharset238-czech.rtf", "word/pict-pngblip.rtf", "other/unicode-uc-edge.rtf",
    "other/libreoffice-lists.rtf", "rtfd/pocketguide.rtfd/TXT.rtf",
};

class RoundTrip : public ::testing::TestWithParam<const char*> {};

// The stored bytes are never compared with the output, because the same document can be written as
// RTF in many ways. What must hold is that the documents match, and that writing the reread
// document gives the very same bytes.
TEST_P(RoundTrip, WriteThenReadGivesTheSameDocument) {
    VM_NEEDS_TESTDATA();
    const rt::Document first = ReadRtf(ReadTestFile(GetParam()));
    const QByteArray written = rt::WriteRTF(first);
    const rt::Document second = ReadRtf(written);
    EXPECT_EQ(Invariants(second), "");
    EXPECT_EQ(Difference(Flatten(first), Flatten(second)), "") << GetParam();
    // and writing is stable from then on
    EXPECT_EQ(rt::WriteRTF(second), written);
}

TEST_P(RoundTrip, OutputIsSevenBit) {
    VM_NEEDS_TESTDATA();
    const QByteArray written = rt::WriteRTF(ReadRtf(ReadTestFile(GetParam())));
    ASSERT_TRUE(written.startsWith("{\\rtf1"));
    // A set top bit means a byte of 128 or more. ASSERT stops at the first such byte, so a bad
    // file gives one failure and not thousands.
    for (char c : written) ASSERT_EQ(uchar(c) & 0x80, 0) << GetParam();
}

// Each path in kFiles becomes one instance of both tests above, so the 11 paths give 22 runs, and
// a path added to the array gets both checks.
INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, ::testing::ValuesIn(kFiles));

// The builder applies the format set last to the text appended after it. Since f is changed in
// place, attributes pile up from run to run: the third run is italic with a background, but still
// has the red of the second. Three tests rely on this document, so an attribute dropped here is no
// longer covered in any of them.
rt::Document sample() {
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.font = b.fontIndex(QStringLiteral("ヒラギノ明朝 ProN"));
    // RTF counts font sizes in half points, so 10.5 can be written as the whole number 21 and come
    // back unchanged.
    f.size = 10.5f;
    b.setCharFormat(f);
    b.append(Utf8("日本語のテキスト、"));
    f.bold = true;
    f.fg = qRgb(200, 10, 10);
    b.setCharFormat(f);
    // Braces and the backslash are RTF syntax. Written unescaped, they would open or close groups
    // and start a control word in the middle of the text.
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
    // Starts again from the defaults, so the link run has no font, colour or italic left over from
    // the first paragraph.
    f = rt::CharFormat();
    f.link = b.linkIndex(QStringLiteral("https://example.com/a?b=c&d=%E6"));
    f.underline = rt::Underline::Single;
    b.setCharFormat(f);
    b.append(Utf8("リンク"));
    // -1 means no link. The single underline is not cleared, so the last run is underlined, struck
    // through and subscript at once.
    f.link = -1;
    f.strike = true;
    f.script = rt::Script::Sub;
    b.setCharFormat(f);
    // The tab and the line separator U+2028 belong to the paragraph's text and must come back as
    // themselves, not as a paragraph break.
    b.append(Utf8(" after\ttab\u2028line"));
    // The second paragraph was never ended, so finish() supplies its format.
    rt::Document d = b.finish(rt::ParagraphFormat());
    d.title = Utf8("題名 ✓");
    return d;
}

TEST(RtfWriter, EveryAttributeSurvives) {
    const rt::Document d = sample();
    const rt::Document back = ReadRtf(rt::WriteRTF(d));
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
}

// The RTF link field puts its target between double quotes, so a bare quote in the address would
// end it early. The change is one way: the reread link holds %22 and not the quote.
TEST(RtfWriter, QuotesInLinkTargetsAreEscaped) {
    rt::DocumentBuilder b;
    rt::CharFormat f;
    f.link = b.linkIndex(QStringLiteral("https://example.com/a?b=\"c\""));
    b.setCharFormat(f);
    b.append(QStringLiteral("x"));
    EXPECT_EQ(ReadRtf(rt::WriteRTF(b.finish({}))).links.value(0), QStringLiteral("https://example.com/a?b=%22c%22"));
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
    // Calls rt::ReadRTF directly to check its return value: the empty document must be accepted as
    // RTF, not merely yield no text.
    ASSERT_TRUE(rt::ReadRTF(rtf, back));
    EXPECT_TRUE(back.text.isEmpty());
    EXPECT_EQ(Invariants(back), "");
}

TEST(RtfWriter, ListsAndTablesSurvive) {
    // The input has a list of two levels, then a row whose second cell holds a nested one-cell
    // table, which is why two tables are expected below.
    const rt::Document d = ReadRtf(QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}\\li720}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u9702 ;}\\li1440}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}"
        "\\pard\\li720\\fi-360\\ls3\\ilvl0 a\\par b\\par\\pard\\li1440\\fi-360\\ls3\\ilvl1 c\\par\\pard "
        "\\trowd\\cellx1000\\cellx3000\\intbl {\\b x\\cell} y\\par"
        "\\pard\\intbl\\itap2 n\\nestcell{\\*\\nesttableprops\\trowd\\cellx800\\nestrow}\\pard\\intbl\\itap1 z\\cell\\row"
        "\\pard end}"));
    // These checks on the input come first. If the reader found no lists or tables, the round trip
    // would compare two documents that both lack them and still pass.
    ASSERT_EQ(d.lists.size(), 1u);
    EXPECT_EQ(d.lists[0].level(0).format, rt::NumberFormat::LowerAlpha);
    // In \leveltext the first byte is the length, here 2, and the byte 0 marks where the number of
    // level 0 goes. What remains after it is the suffix ")".
    EXPECT_EQ(d.lists[0].level(0).suffix, Utf8(")"));
    EXPECT_EQ(d.lists[0].level(1).bullet, Utf8("\u25e6"));
    ASSERT_EQ(d.tables.size(), 2u);
    const QByteArray rtf = rt::WriteRTF(d);
    const rt::Document back = ReadRtf(rtf);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "") << rtf.constData();
    // readers without list support still see the markers
    EXPECT_TRUE(rtf.contains("{\\listtext\\tab a)\\tab}")) << rtf.constData();
    // The end mark of a cell has a format of its own. The bold group in the input also covers
    // \cell, so the mark must be written bold too.
    EXPECT_TRUE(rtf.contains("{\\b\\cell}")) << rtf.constData();
}

// Equal definitions must be shared, while each list keeps its own override, because the override
// is what lets lists of one definition count separately. The size limit at the end comes to 200
// bytes for each of the 200 paragraphs.
TEST(RtfWriter, ListsOfTheSameLevelsAreDefinedOnceAndStillNumberApart) {
    // Old-style numbered paragraphs each start a list of their own; two kinds alternate.
    QByteArray in = "{\\rtf1 ";
    // Even turns add a bulleted paragraph and odd turns a numbered one, so neighbours never share
    // a kind.
    for (int i = 0; i < 200; ++i)
        in += i % 2 ? "{\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}x\\par}" : "{\\pard{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}b\\par}";
    const rt::Document d = ReadRtf(in + "}");
    ASSERT_GE(d.lists.size(), 2u);
    const QByteArray rtf = rt::WriteRTF(d);
    EXPECT_EQ(rtf.count("{\\list\\listtemplateid"), 2) << rtf.left(2000).constData();
    EXPECT_EQ(rtf.count("{\\listoverride\\listid"), qsizetype(d.lists.size()));
    const rt::Document back = ReadRtf(rtf);
    EXPECT_EQ(back.text, d.text);
    ASSERT_EQ(back.lists.size(), d.lists.size());
    for (size_t p = 0; p < d.paragraphs.size(); ++p) {
        const rt::ParagraphFormat& was = d.paragraphFormats[size_t(d.paragraphs[p].format)];
        const rt::ParagraphFormat& is = back.paragraphFormats[size_t(back.paragraphs[p].format)];
        ASSERT_EQ(is.list >= 0, was.list >= 0) << p;
        // Lists are compared by content and not by index, so the reader may number them
        // differently. A negative index means the paragraph is in no list.
        if (was.list >= 0) EXPECT_EQ(back.lists[size_t(is.list)], d.lists[size_t(was.list)]) << p;
    }
    EXPECT_EQ(rt::ListNumbers(back), rt::ListNumbers(d));
    // The file grows with the paragraphs, not with a definition for each of them.
    EXPECT_LT(rtf.size(), 200 * 200);
}

// The pattern ends in a lookahead that refuses a further digit, so a reset counts only when its
// parameter is exactly 0.
TEST(RtfWriter, EachRunCarriesItsOwnAttributesWithoutResets) {
    const QByteArray rtf = rt::WriteRTF(sample());
    // readers differ on resets (AbiWord keeps the black of \cb0, the raise after \nosupersub)
    for (const char* reset : {"\\b0", "\\i0", "\\ulnone", "\\strike0", "\\nosupersub", "\\cb0", "\\highlight0", "\\cf0", "\\v0"})
        EXPECT_FALSE(QRegularExpression(QRegularExpression::escape(QString::fromLatin1(reset)) + QStringLiteral("(?![0-9])"))
                         .match(QString::fromLatin1(rtf)).hasMatch())
            << reset << " in " << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\super") || rtf.contains("\\sub ")) << rtf.constData();
}

TEST(RtfWriter, DocumentInformationIsKept) {
    const rt::Document d = ReadRtf("{\\rtf1{\\info{\\title Fidelity probe}{\\author A. Writer}{\\subject Tests}{\\keywords one two}}body}");
    EXPECT_EQ(d.author, QStringLiteral("A. Writer"));
    const QByteArray rtf = rt::WriteRTF(d);
    EXPECT_TRUE(rtf.contains("{\\title Fidelity probe}")) << rtf.constData();
    const rt::Document back = ReadRtf(rtf);
    EXPECT_EQ(back.title, QStringLiteral("Fidelity probe"));
    EXPECT_EQ(back.author, QStringLiteral("A. Writer"));
    EXPECT_EQ(back.subject, QStringLiteral("Tests"));
    EXPECT_EQ(back.keywords, QStringLiteral("one two"));
    // The information group must fill the fields only; none of its words may end up in the text.
    EXPECT_EQ(back.text, QStringLiteral("body"));
}

// Every \fN, \afN and \deffN names an entry of the font table.
TEST(RtfWriter, FontsReferredToAreInTheTable) {
    // Three cases: all text in a named font, text in the default font followed by a named one, and
    // no named font at all.
    rt::DocumentBuilder onlyNamed;
    rt::CharFormat f;
    f.font = onlyNamed.fontIndex(QStringLiteral("Helvetica"));
    onlyNamed.setCharFormat(f);
    onlyNamed.append(QStringLiteral("named"));
    rt::DocumentBuilder mixed;
    mixed.append(QStringLiteral("default "));
    // A font index belongs to the builder that gave it, so f needs a new one before it is used
    // with this builder.
    f.font = mixed.fontIndex(Utf8("ヒラギノ明朝 ProN"));
    mixed.setCharFormat(f);
    mixed.append(Utf8("日本"));
    rt::DocumentBuilder none;
    none.append(QStringLiteral("plain"));
    for (rt::Document d : {onlyNamed.finish({}), mixed.finish({}), none.finish({})}) {
        const QString rtf = QString::fromLatin1(rt::WriteRTF(d));
        // The first "}}" after the start of the table closes its last entry and the table itself.
        const qsizetype tableEnd = rtf.indexOf(QStringLiteral("}}"), rtf.indexOf(QStringLiteral("{\\fonttbl")));
        QSet<int> declared;
        static const QRegularExpression entry(QStringLiteral("\\{\\\\f(\\d+)\\\\"));
        for (auto it = entry.globalMatch(rtf.left(tableEnd)); it.hasNext();) declared.insert(it.next().captured(1).toInt());
        // The digits must follow the name at once, so \fs21 is not taken for a font reference.
        static const QRegularExpression use(QStringLiteral("\\\\(?:a?f|deff)(\\d+)(?![0-9])"));
        for (auto it = use.globalMatch(rtf); it.hasNext();) {
            const auto m = it.next();
            // Inside the table \fN is a declaration, so only uses after it count. \deff stands in
            // the header before the table and has to be let through by name.
            if (m.capturedStart() > tableEnd || m.captured(0).startsWith(QStringLiteral("\\deff"))) {
                EXPECT_TRUE(declared.contains(m.captured(1).toInt())) << m.captured(0).toStdString() << " in " << rtf.toStdString();
            }
        }
    }
}

// A language of 0 means that no East Asian language tag may be written. Yu Gothic and Century
// Gothic are both listed because the word Gothic alone must not make a font Japanese.
TEST(RtfWriter, CjkFacesHaveTheirCharsetAndRunsTheirLanguage) {
    const struct { const char* family; int charset; int lang; } cases[] = {
        {"ヒラギノ明朝 ProN", 128, 1041}, {"Noto Sans CJK JP", 128, 1041}, {"MS PGothic", 128, 1041}, {"Yu Gothic", 128, 1041},
        {"IPAexMincho", 128, 1041}, {"SimSun", 134, 2052}, {"Noto Serif CJK SC", 134, 2052}, {"PMingLiU", 136, 1028},
        {"Noto Sans CJK TC", 136, 1028}, {"Malgun Gothic", 129, 1042}, {"Apple SD Gothic Neo", 129, 1042},
        {"Helvetica", 0, 0}, {"Century Gothic", 0, 0}, {"DejaVu Sans Mono", 0, 0},
    };
    for (const auto& c : cases) {
        rt::DocumentBuilder b;
        rt::CharFormat f;
        f.font = b.fontIndex(Utf8(c.family));
        b.setCharFormat(f);
        b.append(Utf8("日本"));
        const QByteArray rtf = rt::WriteRTF(b.finish({}));
        EXPECT_TRUE(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("\\{\\\\f0\\\\fnil\\\\fcharset%1(?![0-9])").arg(c.charset))))
            << c.family << "\n" << rtf.constData();
        // Compares two truth values, so one line demands the tag for the CJK fonts and forbids it
        // for the rest.
        EXPECT_EQ(rtf.contains("\\dbch\\af0\\langfe" + QByteArray::number(c.lang)), c.lang != 0) << c.family << "\n" << rtf.constData();
        EXPECT_EQ(ReadRtf(rtf).fonts.value(0), Utf8(c.family));
    }
}

// A paragraph without indents takes those of its list level: 720 and -360 at level 0, 1440 and
// -360 at level 1, where only the left indent was set. Indents set on the paragraph replace both.
// The first list is written as \ls1, since overrides count from 1.
TEST(RtfWriter, ListParagraphsCarryTheIndentOfTheirLevel) {
    rt::DocumentBuilder b;
    rt::ListLevel second;
    second.indent = 1440;
    rt::ParagraphFormat p;
    p.list = b.addList(rt::List{{rt::ListLevel(), second}});
    b.append(QStringLiteral("top"));
    b.endParagraph(p);
    p.listLevel = 1;
    b.append(QStringLiteral("inner"));
    b.endParagraph(p);
    p.leftIndent = 2000;          // indents of its own win
    p.firstIndent = -500;
    b.append(QStringLiteral("own"));
    const QByteArray rtf = rt::WriteRTF(b.finish(p));
    EXPECT_TRUE(rtf.contains("\\pard\\li720\\fi-360\\ls1\\ilvl0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\li1440\\fi-360\\ls1\\ilvl1")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\li2000\\fi-500\\ls1\\ilvl1")) << rtf.constData();
}

TEST(RtfWriter, AbiWordReadsOurText) {
    const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
    if (abiword.isEmpty()) GTEST_SKIP() << "abiword is not installed";
    vmtest::TempDir dir;
    std::vector<rt::Document> documents = {sample()};
    // Without the test data the sample alone is checked, so the test still runs.
    if (vmtest::HaveTestData()) documents.push_back(ReadRtf(ReadTestFile("cocoa/textedit-selftest.rtf")));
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
            // simplified() then folds every run of white space, line ends included, into one
            // space, so differences in paragraph breaks do not count.
            s.replace(QChar(0x2028), u' ').replace(u'\t', u' ').replace(QChar(0xA0), u' ');
            return s.simplified();
        };
        EXPECT_EQ(words(got).toStdString(), words(want).toStdString());
    }
}

} // namespace
