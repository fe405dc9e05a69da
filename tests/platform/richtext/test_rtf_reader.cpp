// The RTF reader on files written by other programs, and on the corners of RTF
// that those files do not reach.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Parses RTF with rt::ReadRTF and compares the resulting document's text, formatting, lists,
// tables, pictures and fields with known values. Input comes from sample files through this helper
// or from literals through readString, and both also run Invariants on the model, so a test that
// looks at one attribute still notices a broken structure. Tests on sample files start with
// VM_NEEDS_TESTDATA. Attributes are looked up by a piece of text through CharAt and ParaAt, and
// several tests send the document on through WriteRTF or ToHTML to see that it survives output.
rt::Document readFile(const std::string& name) {
    rt::Document d;
    QString error;
    const QByteArray data = ReadTestFile(name);
    // An empty buffer is reported by file name before parsing, which would fail on it too, as
    // NotRtfIsAnError shows for empty input.
    EXPECT_FALSE(data.isEmpty()) << name;
    EXPECT_TRUE(rt::ReadRTF(data, d, &error)) << name << ": " << error.toStdString();
    EXPECT_EQ(Invariants(d), "") << name;
    return d;
}

// The checks do not end the test, so the document comes back even after a failed parse. The length
// is taken up to the first zero byte, so a literal cannot hold one.
rt::Document readString(const char* rtf) {
    rt::Document d;
    EXPECT_TRUE(rt::ReadRTF(QByteArray(rtf), d));
    EXPECT_EQ(Invariants(d), "") << rtf;
    return d;
}

// Both lists are matched as substrings of the plain text, in no order. The absent list names what
// must not leak: field instructions, list markers, fallback characters or a title.
struct Expect {
    const char* file;
    std::vector<const char*> contains;
    std::vector<const char*> absent;
};

class ThirdPartyText : public ::testing::TestWithParam<Expect> {};

// Runs once per Expect, so each sample file passes or fails as a test of its own.
TEST_P(ThirdPartyText, HasTheExpectedText) {
    VM_NEEDS_TESTDATA();
    const Expect& e = GetParam();
    const QString text = rt::ToPlainText(readFile(e.file));
    for (const char* s : e.contains) EXPECT_TRUE(text.contains(Utf8(s))) << e.file << " lacks " << s;
    for (const char* s : e.absent) EXPECT_FALSE(text.contains(Utf8(s))) << e.file << " has " << s;
}

// A few strings carry a rule. The pair U+304B U+309A must stay a base character and a combining
// mark, the doubled 年年 would mean that a fallback was read beside its Unicode character, and "1."
// or a tab in the list files would mean that the written-out marker was taken for text.
INSTANTIATE_TEST_SUITE_P(Files, ThirdPartyText, ::testing::Values(
    Expect{"cocoa/textedit-selftest.rtf",
           {"АБВГДЕабвгде", "ΑΒΓΔΕΖαβγδεζ", "このファイルを開いた後または保存した後で、別のアプリケーションによって変更されています。",
            "Link to Apple.", "Some bold text.", "Centered.", "öüäçæéêƒ©†¢∞§¶•ªº–—¡™£şğåŞĞÅČİŌƉƟ.", "⇐⇑⇒⇓⇧⇪⊂⊃⊆⊇",
            "\u304b\u309a"},
           {"HYPERLINK"}},
    Expect{"cocoa/textedit-hyperlink.rtf", {"First one is: striprtf.dev (plain)", "Second one is: github (real)"}, {"HYPERLINK"}},
    Expect{"word/word-ja-ms932-uc2.rtf", {"こんにちは", "テスト", "Hello"}, {"タイトル"}},
    Expect{"word/word-uc-skip-doubling.rtf", {"年", "念", "abc"}, {"年年", "0 0"}},
    Expect{"word/wordpad-fcharset238-czech.rtf", {"Článek týdne", "starověké židovské náboženské texty", "př.\u2009n.\u2009l."}, {}},
    Expect{"other/libreoffice-lists.rtf", {"one\ntwo\nthree", "first\nsecond\nthird"}, {"1.", "\t"}},
    Expect{"cocoa/textedit-list.rtf", {"one\ntwo\nsub\nnew list"}, {"\u2022", "\u2043"}}));

TEST(RtfReader, GoldenPlainTexts) {
    VM_NEEDS_TESTDATA();
    // Files whose whole text is known.
    const struct { const char* file; const char* golden; } cases[] = {
        {"cocoa/zh-cp936-hexbytes.rtf", "golden/zh-cp936-hexbytes.striprtf.txt"},
    };
    for (const auto& c : cases) {
        // Both sides are trimmed, so line ends at the edges of the files do not decide the
        // comparison.
        QString golden = QString::fromUtf8(ReadTestFile(c.golden)).trimmed();
        EXPECT_EQ(rt::ToPlainText(readFile(c.file)).trimmed().toStdString(), golden.toStdString()) << c.file;
    }
    // U+F0B7 is a private use character and is expected to come through as it is in this sample.
    EXPECT_EQ(rt::ToPlainText(readFile("other/unicode-uc-edge.rtf")).trimmed(),
              Utf8("\u201chi\u201d\u2018hi\u2019\uf0b7\u03b1\u00e4"));
}

// A target is kept as the file gives it. One without a scheme stays striprtf.dev, with nothing put
// in front.
TEST(RtfReader, HyperlinksKeepTheirTargets) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = readFile("cocoa/textedit-hyperlink.rtf");
    // golden: text("target") for each link
    EXPECT_EQ(CharAt(d, Utf8("striprtf.dev (plain)")).link, Utf8("striprtf.dev"));
    EXPECT_EQ(CharAt(d, Utf8("github")).link, Utf8("http://github.com/joshy/striprtf"));
    // The words right after the link have an empty target, so the link ends with its field.
    EXPECT_EQ(CharAt(d, Utf8(" (real)")).link, QString());
    const rt::Document s = readFile("cocoa/textedit-selftest.rtf");
    const FlatChar link = CharAt(s, Utf8("Link to Apple."));
    EXPECT_EQ(link.link, Utf8("http://www.apple.com"));
    EXPECT_EQ(link.underline, rt::Underline::Single);
    EXPECT_EQ(link.fg, qRgb(26, 26, 255));
}

// Each needle is text from the sample and its attributes are tested where it starts. The bold and
// italic lines also test that the other attribute is off, so one does not spill into the next.
TEST(RtfReader, CharacterAndParagraphAttributesOfTheSelfTest) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = readFile("cocoa/textedit-selftest.rtf");
    EXPECT_TRUE(CharAt(d, Utf8("Some bold text.")).bold);
    EXPECT_FALSE(CharAt(d, Utf8("Some bold text.")).italic);
    EXPECT_TRUE(CharAt(d, Utf8("Some italic text.")).italic);
    EXPECT_FALSE(CharAt(d, Utf8("Some italic text.")).bold);
    EXPECT_EQ(CharAt(d, Utf8("Superscript")).script, rt::Script::Super);
    EXPECT_EQ(CharAt(d, Utf8("Subscript")).script, rt::Script::Sub);
    EXPECT_EQ(CharAt(d, Utf8("Double Underlined.")).underline, rt::Underline::Double);
    EXPECT_TRUE(CharAt(d, Utf8("Single Strikethrough.")).strike);
    EXPECT_EQ(CharAt(d, Utf8("Purple text.")).fg, qRgb(255, 0, 255));
    EXPECT_EQ(CharAt(d, Utf8("This is a test")).font, Utf8("Helvetica"));
    EXPECT_EQ(CharAt(d, Utf8("This is a test")).size, 12.0f);
    EXPECT_EQ(CharAt(d, Utf8("\u3053\u306e\u30d5\u30a1")).font, Utf8("HiraKakuPro-W3"));
    EXPECT_EQ(ParaAt(d, Utf8("Centered.")).align, rt::Align::Center);
    EXPECT_EQ(ParaAt(d, Utf8("Right Justified.")).align, rt::Align::Right);
    const rt::ParagraphFormat dbl = ParaAt(d, Utf8("A paragraph with double"));
    // With lineMultiple set the value counts 240ths of a line, so 480 is 480 / 240 = 2 lines.
    EXPECT_EQ(dbl.lineSpacing, 480);
    EXPECT_TRUE(dbl.lineMultiple);
    // A negative value is an exact height in twips: 200 / 20 gives the 10 points named in the
    // text.
    EXPECT_EQ(ParaAt(d, Utf8("A paragraph with 10pt")).lineSpacing, -200);
    const rt::ParagraphFormat right = ParaAt(d, Utf8("Right\tTabs"));
    // Stops the test here if the count is wrong, because the next lines index into tabs.
    ASSERT_EQ(right.tabs.size(), 6u);
    EXPECT_EQ(right.tabs[0].kind, rt::TabStop::Right);
    // Tab positions are in twips, so 1420 is 71 points.
    EXPECT_EQ(right.tabs[0].position, 1420);
    EXPECT_EQ(ParaAt(d, Utf8("Decimal\t0.2")).tabs[1].kind, rt::TabStop::Decimal);
}

TEST(RtfReader, ParagraphSpacingAndTitle) {
    VM_NEEDS_TESTDATA();
    const rt::Document cz = readFile("word/wordpad-fcharset238-czech.rtf");
    const rt::ParagraphFormat p = ParaAt(cz, Utf8("Článek"));
    EXPECT_EQ(p.spaceAfter, 200);
    // 276 / 240 is a line spacing of 1.15.
    EXPECT_EQ(p.lineSpacing, 276);
    EXPECT_TRUE(p.lineMultiple);
    // The same string must be absent from this file's plain text, so the title is read into its
    // own field and not into the body.
    EXPECT_EQ(readFile("word/word-ja-ms932-uc2.rtf").title, Utf8("タイトル"));
    // RTF counts font sizes in half-points, so 21 becomes 10.5 and the size has to hold a
    // fraction.
    EXPECT_EQ(CharAt(readFile("word/word-ja-ms932-uc2.rtf"), Utf8("こんにちは")).size, 10.5f);
}

// A deeper item stays in its list and only raises listLevel, while a list that starts afresh gets
// another index even though it is a bullet list at level 0 as well.
TEST(RtfReader, MacListsKeepLevelsAndSeparateLists) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = readFile("cocoa/textedit-list.rtf");
    const rt::ParagraphFormat one = ParaAt(d, Utf8("one")), two = ParaAt(d, Utf8("two")), sub = ParaAt(d, Utf8("sub")),
                              other = ParaAt(d, Utf8("new list"));
    // Asserted because the index is used on d.lists below; -1 would mean no list.
    ASSERT_GE(one.list, 0);
    EXPECT_EQ(two.list, one.list);
    EXPECT_EQ(sub.list, one.list);
    EXPECT_EQ(one.listLevel, 0);
    EXPECT_EQ(sub.listLevel, 1);
    ASSERT_GE(other.list, 0);
    EXPECT_NE(other.list, one.list);
    EXPECT_EQ(other.listLevel, 0);
    const rt::List& l = d.lists[size_t(one.list)];
    EXPECT_EQ(l.level(0).format, rt::NumberFormat::Bullet);
    EXPECT_EQ(l.level(0).bullet, Utf8("\u2022"));
    // Each level has a bullet of its own, so the second level must not repeat the first one's.
    EXPECT_EQ(l.level(1).bullet, Utf8("\u2043"));
}

TEST(RtfReader, NumberedAndBulletedListsFromLibreOffice) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = readFile("other/libreoffice-lists.rtf");
    const rt::ParagraphFormat one = ParaAt(d, Utf8("one")), three = ParaAt(d, Utf8("three")), first = ParaAt(d, Utf8("first"));
    ASSERT_GE(one.list, 0);
    ASSERT_GE(first.list, 0);
    EXPECT_EQ(three.list, one.list);
    EXPECT_NE(first.list, one.list);
    EXPECT_EQ(d.lists[size_t(one.list)].level(0).format, rt::NumberFormat::Decimal);
    // The point after the number is kept apart from the number format, which is why it need not be
    // in the text.
    EXPECT_EQ(d.lists[size_t(one.list)].level(0).suffix, Utf8("."));
    EXPECT_EQ(d.lists[size_t(first.list)].level(0).format, rt::NumberFormat::Bullet);
    EXPECT_EQ(ParaAt(d, Utf8("A short ordered")).list, -1);
    const std::vector<int> numbers = rt::ListNumbers(d);
    int para3 = 0;
    // Compares the five characters at each paragraph's start, so the word three inside a sentence
    // does not count. ListNumbers is indexed by paragraph, hence the search for the index.
    for (size_t i = 0; i < d.paragraphs.size(); ++i)
        if (d.text.mid(d.paragraphs[i].start, 5) == QLatin1String("three")) para3 = int(i);
    EXPECT_EQ(numbers[size_t(para3)], 3);
}

TEST(RtfReader, PngPictureWithGoalSize) {
    VM_NEEDS_TESTDATA();
    const rt::Document d = readFile("word/pict-pngblip.rtf");
    ASSERT_EQ(d.attachments.size(), 1u);
    const rt::Attachment& a = d.attachments[0];
    EXPECT_EQ(a.format, Utf8("png"));
    // The first bytes of a PNG file show that the hex digits were turned into binary.
    EXPECT_TRUE(a.data.startsWith("\x89PNG"));
    // The goal size is in twips and the attachment's in points: 720 / 20 = 36.
    EXPECT_DOUBLE_EQ(a.width, 720 / 20.0);
    EXPECT_DOUBLE_EQ(a.height, 720 / 20.0);
    // position is the index of the placeholder U+FFFC in the text. Seven characters of "before "
    // and the placeholder make the eight that are compared.
    EXPECT_EQ(d.text.mid(a.position - 7, 8), Utf8("before \ufffc"));
}

// A picture stands once, at its goal size, however the writer wraps it: a LibreOffice
// shape's pib property, Word's \\shppict with its \\nonshppict copy, or a bare \\pict.
TEST(RtfReader, PicturesInTheFormsWritersWrapThemIn) {
    // The same bytes go in as hex digits and are compared with the attachment's data afterwards,
    // so a lost or added byte is noticed.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                                               "53de0000000c4944415478da63f8cfc000000301010018dd8db00000000049454e44ae426082");
    const QByteArray hex = png.toHex();
    // The pixel size is 1 by 1 and the two scales differ, so a reader that took pixels for the
    // size or mixed up the axes would miss the expected width or height.
    const QByteArray pict = "{\\pict\\picscalex200\\picscaley100\\picw1\\pich1\\picwgoal300\\pichgoal200\\pngblip\n" + hex + "}";
    // The copy for readers that do not know \shppict. Read as well, it would add a second
    // placeholder and a second attachment.
    const QByteArray wmf = "{\\pict\\wmetafile8\\picwgoal300\\pichgoal200 0100090000}";
    const struct { const char* name; QByteArray body; } cases[] = {
        {"shape", "{\\shp{\\*\\shpinst\\shpleft0\\shpright600{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn wzName}{\\sv Bild}}"
                  "{\\sp{\\sn pib}{\\sv " + pict + "}}}}"},
        {"shape with a copy for old readers", "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + pict + "}}}{\\shprslt{\\*\\shppict" + pict +
                  "}{\\nonshppict" + wmf + "}}}"},
        {"shppict and nonshppict", "{\\*\\shppict" + pict + "}{\\nonshppict" + wmf + "}"},
        {"shppict alone", "{\\*\\shppict" + pict + "}"},
        {"bare pict", pict},
    };
    for (const auto& c : cases) {
        // The letters on both sides show that the picture stands exactly where its group stood and
        // that nothing else of the wrapper became text.
        const rt::Document d = readString(("{\\rtf1\\ansi a" + c.body + "b}").constData());
        EXPECT_EQ(d.text, Utf8("a\ufffcb")) << c.name;
        ASSERT_EQ(d.attachments.size(), 1u) << c.name;
        EXPECT_EQ(d.attachments[0].format, Utf8("png")) << c.name;
        EXPECT_EQ(d.attachments[0].data, png) << c.name;
        EXPECT_DOUBLE_EQ(d.attachments[0].width, 30.0) << c.name;    // 300 twips at 200 %
        // 200 twips are 10 points, and a vertical scale of 100 % leaves them so.
        EXPECT_DOUBLE_EQ(d.attachments[0].height, 10.0) << c.name;
    }
    // Text of other shape properties never reaches the body, and two pictures in a row both stay.
    const rt::Document two = readString(("{\\rtf1 {\\*\\shppict" + pict + "}{\\nonshppict" + wmf + "}{\\*\\shppict" + pict +
                                         "}{\\nonshppict" + wmf + "}{\\shp{\\*\\shpinst{\\sp{\\sn wzDescription}{\\sv words}}}}}").constData());
    // Each \nonshppict copy is dropped while the second \shppict picture stays, and the value of
    // wzDescription does not appear after them.
    EXPECT_EQ(two.text, Utf8("\ufffc\ufffc"));
}

// A page break is a form feed where it stands: \\page anywhere in the text, \\pagebb at the
// start of its paragraph (LibreOffice). Written back it is \\page, and reads the same.
TEST(RtfReader, PageBreaksAreFormFeedsWrittenBackAsPage) {
    // In the LibreOffice case \pagebb comes after \par and gives one form feed in front of "two";
    // \pagebb0 switches it off. In the last case the form feed is text between two surrogate
    // halves, so they no longer pair and each becomes U+FFFD.
    const struct { const char* rtf; const char* text; } cases[] = {
        {"{\\rtf1 one\\page two}", "one\ftwo"},
        {"{\\rtf1 one\\par\\page\\par two}", "one\n\f\ntwo"},                       // Word
        {"{\\rtf1 one\\par\\pard\\pagebb\\ql{\\loch two}\\par\\pard three}", "one\n\ftwo\nthree"},  // LibreOffice
        {"{\\rtf1 one\\par\\pard\\pagebb0 two}", "one\ntwo"},
        {"{\\rtf1 one {\\pagebb two}}", "one two"},                                   // not at a paragraph's start
        {"{\\rtf1 {\\*\\foo \\page}{\\info{\\title a\\page b}}x}", "x"},              // only in the text
        {"{\\rtf1 \\uc0\\u55357\\page\\u56832}", "\ufffd\f\ufffd"},
    };
    for (const auto& c : cases) {
        const rt::Document d = readString(c.rtf);
        EXPECT_EQ(d.text.toStdString(), c.text) << c.rtf;
        const QByteArray rtf = rt::WriteRTF(d);
        // The search also hits longer words that begin with \page, such as \pagebb, so the counts
        // agree only if each break is written once and in the one form.
        EXPECT_EQ(rtf.count("\\page"), d.text.count(QChar(0x000C))) << rtf.constData();
        EXPECT_EQ(rt::ReadRTF(rtf).text, d.text) << rtf.constData();
    }
}

// Ruby as Word and LibreOffice write it, and fields that are something else.
TEST(RtfReader, RubyFieldsGiveTheirBaseText) {
    const struct { const char* rtf; const char* text; bool ruby; } cases[] = {
        {"{\\rtf1 {\\field{\\*\\fldinst { EQ \\\\* jc3 \\\\o\\\\al(\\\\s\\\\up 10(\\u12363\\'3f\\u12435\\'3f),\\u28450\\'3f\\u23383\\'3f)}}{\\fldrslt {}}}x}",
         "漢字x", true},                                                                 // LibreOffice
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 9(yomi),base)}{\\fldrslt }}}", "base", true},   // Word
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o\\\\ac(\\\\s\\\\up 9(r),a\\\\,b)}{\\fldrslt }}}", "a,b", true},  // an escaped comma
        // a result of its own is the text; no ruby is made of it
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 9(yomi),base)}{\\fldrslt base}}}", "base", false},
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\f(1,2)}{\\fldrslt }}z}", "z", false},          // a fraction
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o(a,b)}{\\fldrslt }}z}", "z", false},          // overstrike, no reading
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt }}z}", "z", false},
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 9(yomi),base}{\\fldrslt }}z}", "z", false},  // unclosed
    };
    for (const auto& c : cases) {
        const rt::Document d = readString(c.rtf);
        EXPECT_EQ(d.text.toStdString(), c.text) << c.rtf;
        EXPECT_EQ(d.rubies.size(), c.ruby ? 1u : 0u) << c.rtf;
        // ruby in the character format is an index into d.rubies. The base text opens each of
        // these documents, so run 0 must point at ruby 0.
        if (c.ruby) EXPECT_EQ(d.charFormats[size_t(d.runs[0].format)].ruby, 0) << c.rtf;
    }
}

// In the first case seven bytes make four characters: 82 a0, 83 41 and 8a bf are pairs, while b1
// stands alone as a half-width letter. A lead byte waits for its trail byte, and a closing group,
// a \par or a byte that cannot follow ends the wait with U+FFFD. With \'82Ab the A therefore
// survives. For fonts in charset 2 the name matters: b7 is a bullet in Symbol but stays U+F0B7 in
// Marlett.
TEST(RtfReader, CodePages) {
    // \'hh by the document's code page, or by the font's \fcharset where it has one.
    const struct { const char* rtf; const char* text; } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83\\'41\\'8a\\'bf\\'b1}", "あア漢ｱ"},
        {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", "中文"},
        {"{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\'b1\\'db}", "한글"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'8a\\'e8}", "Šč"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", "Аб"},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'80\\'e9}", "€é"},
        {"{\\rtf1\\ansi\\ansicpg1253 \\'c1\\'e1}", "Αα"},
        {"{\\rtf1\\ansi\\ansicpg1254 \\'f0\\'fe}", "ğş"},
        {"{\\rtf1\\ansi\\ansicpg1255 \\'e0}", "א"},
        {"{\\rtf1\\ansi\\ansicpg1256 \\'c7}", "ا"},
        {"{\\rtf1\\ansi\\ansicpg1257 \\'e0}", "ą"},
        {"{\\rtf1\\ansi\\ansicpg1258 \\'d2}", "\u0309"},
        {"{\\rtf1\\ansi\\ansicpg874 \\'a1}", "ก"},
        {"{\\rtf1\\mac \\'8e\\'d1}", "é—"},
        {"{\\rtf1\\ansi\\ansicpg10001 \\'82\\'a0\\'fd}", "あ©"},
        {"{\\rtf1\\pc \\'82}", "é"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fnil\\fcharset128 MS;\\f1\\fnil\\fcharset0 A;}\\f0 \\'93\\'fa\\f1 \\'e9}", "日é"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset204 C;}{\\f1\\fnil\\fcharset238 E;}}\\f0\\'c0\\f1\\'8a}", "АŠ"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset2 Symbol;}}\\f0\\'b7}", "•"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset2 Marlett;}}\\f0\\'b7}", "\uf0b7"},
        // the font's charset decides, \ansicpg only for fonts that name none
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl\\f0\\fnil\\fcharset0 Arial;}\\f0 a\\'a0b}", "a\u00a0b"},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl\\f0\\fnil\\fcharset0 Arial;\\f1\\fnil\\fcharset134 SimSun;}"
         "\\f0 \\'93x\\'94\\f1 \\'d6\\'d0}", "“x”中"},
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl\\f0\\fnil Arial;}\\f0 \\'82\\'a0}", "あ"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fnil\\fcharset77 Times;}\\f0 \\'8e}", "é"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fnil\\fcharset1 Any;}\\f0 \\'e9}", "é"},
        // a lead byte never swallows an ASCII byte or one that is no trail byte
        {"{\\rtf1\\ansi\\ansicpg932 \\'82Ab}", "\ufffdAb"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'fdc}", "\ufffd\ufffdc"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'82 c}", "\ufffd c"},
        {"{\\rtf1\\ansi\\ansicpg932 {\\'82}x\\'82\\par y}", "\ufffdx\ufffd\ny"},
        // bytes that are no character come out as U+FFFD, a bad escape as nothing
        {"{\\rtf1\\ansi\\ansicpg1252 \\'81}", "\ufffd"},
        {"{\\rtf1 a\\'zzb\\'4gc\\'4}", "abc"},
        {"{\\rtf1 a\\'4\\b b}", "ab"},
        // a Shift-JIS trail byte written as a plain character, as Word does
        {"{\\rtf1\\ansi\\ansicpg932 \\'81f\\'81h}", "’”"},
    };
    // The strings are compared as UTF-8, and the RTF is printed with a failure because the cases
    // have no names.
    for (const auto& c : cases) EXPECT_EQ(rt::ToPlainText(readString(c.rtf)).toStdString(), c.text) << c.rtf;
}

TEST(RtfReader, UnicodeSkipCountsAndSurrogates) {
    // Negative values have 65536 added: -10179 becomes 55357 and -8704 becomes 56832, the two
    // halves of U+1F600, which is 128512. A high half waits through formatting words and skipped
    // fallbacks, but text or a group edge ends the wait with U+FFFD. High, high, low thus gives
    // one U+FFFD and one emoji. 1114112 is one above the last code point and becomes U+FFFD too.
    const struct { const char* rtf; const char* text; } cases[] = {
        {"{\\rtf1 \\u26085?\\u26412?}", "日本"},
        {"{\\rtf1 \\uc2\\u26085??\\u26412\\'81\\'40x}", "日本x"},
        {"{\\rtf1 {\\uc3 \\u26085 abc}\\u26412?d}", "日本d"},        // \uc3 ends with its group
        {"{\\rtf1 \\uc1{\\uc0 \\u26085}\\u26412 xd}", "日本d"},
        {"{\\rtf1 \\u26085{\\b x}}", "日x"},                          // a group ends the skipping
        {"{\\rtf1 \\uc1\\u26085\\'e9z}", "日z"},                       // \'hh counts as one
        {"{\\rtf1 \\uc1\\u26085\\par z}", "日z"},                      // so does a control word
        {"{\\rtf1 \\u-10179?\\u-8704?}", "😀"},                       // signed surrogates
        {"{\\rtf1 \\u55357?\\u56832?}", "😀"},                        // unsigned surrogates
        {"{\\rtf1 \\uc0\\u128512 }", "😀"},                            // a code point above U+FFFF
        // halves with words and fallback bytes between them that write no text (LibreOffice)
        {"{\\rtf1 emoji \\uc0 \\u55357\\uc1 \\u56832\\'3f end}", "emoji 😀 end"},
        {"{\\rtf1 \\uc0\\u55357\\b\\i0\\u56832 x}", "😀x"},
        {"{\\rtf1 \\uc1\\u55357\\'3f\\uc0\\u56832\\uc1 x}", "😀x"},
        {"{\\rtf1 \\u-3913?}", "\uf0b7"},
        // surrogates that do not pair up
        {"{\\rtf1 \\u-10179?x}", "\ufffdx"},
        {"{\\rtf1 \\u-8704?x}", "\ufffdx"},
        {"{\\rtf1 \\u-10179?\\u-10179?\\u-8704?}", "\ufffd😀"},
        {"{\\rtf1 \\u-10179?{\\b \\u-8704?}}", "\ufffd\ufffd"},
        {"{\\rtf1 \\u-10179?}", "\ufffd"},
        {"{\\rtf1 \\uc0\\u55357\\par x}", "\ufffd\nx"},             // a paragraph end is text
        {"{\\rtf1 \\uc0\\u55357\\tab\\u56832}", "\ufffd\t\ufffd"},
        {"{\\rtf1 \\uc0\\u55357\\'41\\u56832}", "\ufffdA\ufffd"},
        {"{\\rtf1 \\uc0\\u1114112 x}", "\ufffdx"},
        {"{\\rtf1 a\\~b\\_c\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}", "a\u00a0b\u2011c—–‘’“”•"},
        {"{\\rtf1 a\\line b\\tab c\\par d}", "a\nb\tc\nd"},
        {"{\\rtf1 \\{\\}\\\\}", "{}\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::ToPlainText(readString(c.rtf)).toStdString(), c.text) << c.rtf;
}

// Puts the destinations that must leave no trace in the body around a few visible words, so any
// leak changes the expected string.
TEST(RtfReader, SkippedDestinationsAndHiddenText) {
    const rt::Document d = readString(
        "{\\rtf1{\\fonttbl\\f0 Times;}{\\stylesheet{\\s1 Heading;}}{\\info{\\author me}{\\title The {\\b Title}}}"
        "{\\*\\generator gen;}{\\header head}{\\*\\unknown junk}{\\pntext 1.}"
        "visible{\\v secret}{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}{\\*\\bkmkstart b}end}");
    // The title goes through a nested bold group, whose text counts while its formatting is
    // dropped.
    EXPECT_EQ(d.title, Utf8("The Title"));
    EXPECT_EQ(d.text, Utf8("visiblesecret7end"));
    // Hidden text stays in the model and is left out only on the way to plain text, so d.text and
    // ToPlainText differ by "secret".
    EXPECT_EQ(rt::ToPlainText(d), Utf8("visible7end"));
    EXPECT_TRUE(CharAt(d, Utf8("secret")).hidden);
    EXPECT_FALSE(CharAt(d, Utf8("7end")).hidden);
    // The result of a field that is no hyperlink is plain text without a target.
    EXPECT_EQ(CharAt(d, Utf8("7")).link, QString());
}

// One letter stands for each state, so every lookup below names the point in the string at which
// the formatting is tested.
TEST(RtfReader, GroupsScopeCharacterFormatting) {
    const rt::Document d = readString(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "a{\\b b{\\i c\\cf1 d}e}f\\ul g\\ulnone h\\fs40 i\\plain j\\highlight2 k\\cb0 l\\strike m\\strike0\\super n\\nosupersub o}");
    EXPECT_FALSE(CharAt(d, Utf8("a")).bold);
    EXPECT_TRUE(CharAt(d, Utf8("b")).bold);
    EXPECT_TRUE(CharAt(d, Utf8("c")).italic);
    EXPECT_TRUE(CharAt(d, Utf8("c")).bold);
    EXPECT_EQ(CharAt(d, Utf8("d")).fg, qRgb(255, 0, 0));
    // The e follows the inner group, so italic and colour are gone while the bold of the outer
    // group still holds.
    EXPECT_FALSE(CharAt(d, Utf8("e")).italic);
    // QRgb(0) means that no colour was set. It differs from black, because qRgb(0, 0, 0) has an
    // alpha of 255.
    EXPECT_EQ(CharAt(d, Utf8("e")).fg, QRgb(0));
    EXPECT_FALSE(CharAt(d, Utf8("f")).bold);
    EXPECT_EQ(CharAt(d, Utf8("g")).underline, rt::Underline::Single);
    EXPECT_EQ(CharAt(d, Utf8("h")).underline, rt::Underline::None);
    // \fs counts half-points: 40 / 2 = 20. The \plain before j then takes the size back to the
    // default of 12.
    EXPECT_EQ(CharAt(d, Utf8("i")).size, 20.0f);
    EXPECT_EQ(CharAt(d, Utf8("j")).size, 12.0f);
    // The colour table opens with an empty entry 0, so 1 is red and 2 is blue.
    EXPECT_EQ(CharAt(d, Utf8("k")).bg, qRgb(0, 0, 255));
    // \highlight and \cb set the same background, and index 0 clears it.
    EXPECT_EQ(CharAt(d, Utf8("l")).bg, QRgb(0));
    EXPECT_TRUE(CharAt(d, Utf8("m")).strike);
    EXPECT_EQ(CharAt(d, Utf8("n")).script, rt::Script::Super);
    EXPECT_EQ(CharAt(d, Utf8("o")).script, rt::Script::Normal);
}

// Paragraph formatting stays in force after \par until \pard resets it or the group that set it
// closes.
TEST(RtfReader, ParagraphFormattingAndPard) {
    const rt::Document d = readString(
        "{\\rtf1\\pard\\qc\\li720\\ri360\\fi-180\\sb120\\sa240\\sl-300\\tqc\\tx1000\\tx2000 one\\par "
        "two\\par\\pard\\qj three\\par{\\pard\\qr four\\par}five}");
    const rt::ParagraphFormat one = ParaAt(d, Utf8("one"));
    EXPECT_EQ(one.align, rt::Align::Center);
    EXPECT_EQ(one.leftIndent, 720);
    EXPECT_EQ(one.rightIndent, 360);
    EXPECT_EQ(one.firstIndent, -180);
    EXPECT_EQ(one.spaceBefore, 120);
    EXPECT_EQ(one.spaceAfter, 240);
    EXPECT_EQ(one.lineSpacing, -300);
    ASSERT_EQ(one.tabs.size(), 2u);
    // \tqc applies to the next \tx alone, so the stop at 1000 is centred and the one at 2000 is a
    // left stop again.
    EXPECT_EQ(one.tabs[0].kind, rt::TabStop::Center);
    EXPECT_EQ(one.tabs[1].kind, rt::TabStop::Left);
    // The whole format is compared, so nothing may be lost when a paragraph follows without \pard.
    EXPECT_EQ(ParaAt(d, Utf8("two")), one);
    EXPECT_EQ(ParaAt(d, Utf8("three")).align, rt::Align::Justify);
    // \pard took back the indent of 720 before \qj was applied.
    EXPECT_EQ(ParaAt(d, Utf8("three")).leftIndent, 0);
    EXPECT_EQ(ParaAt(d, Utf8("four")).align, rt::Align::Right);
    EXPECT_EQ(ParaAt(d, Utf8("five")).align, rt::Align::Justify);   // the group restored it
}

TEST(RtfReader, OldStyleParagraphNumbering) {
    const rt::Document d = readString(
        "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
        "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}b\\par\\pard "
        "{\\pntext \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}c\\par\\pard d}");
    // The marker in \pntext is only a fallback, so neither its number nor its tab may be in the
    // text.
    EXPECT_EQ(d.text, Utf8("a\nb\nc\nd"));
    const rt::ParagraphFormat a = ParaAt(d, Utf8("a")), b = ParaAt(d, Utf8("b")), c = ParaAt(d, Utf8("c"));
    ASSERT_GE(a.list, 0);
    // Each paragraph repeats its \pn group, and equal descriptions have to end up as one list or
    // the numbering would start over.
    EXPECT_EQ(b.list, a.list);
    EXPECT_EQ(d.lists[size_t(a.list)].level(0).format, rt::NumberFormat::Decimal);
    ASSERT_GE(c.list, 0);
    // \pard ends the numbered list, and the different \pn group then opens a second one.
    EXPECT_NE(c.list, a.list);
    EXPECT_EQ(d.lists[size_t(c.list)].level(0).format, rt::NumberFormat::Bullet);
    EXPECT_EQ(ParaAt(d, Utf8("d")).list, -1);
}

TEST(RtfReader, TablesWithNestedTables) {
    // Word's form: \cell for the outer table, \nestcell and \nestrow inside.
    const rt::Document d = readString(
        "{\\rtf1 before\\par"
        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A1\\cell A2a\\par A2b\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl B1\\cell"
        "\\pard\\intbl\\itap2 N1\\nestcell N2\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}"
        "\\pard\\intbl\\itap1 tail\\cell\\row"
        "\\pard after}");
    // The end of a cell ends a paragraph. Counting from 0, the paragraphs are before, A1, A2a,
    // A2b, B1, N1, N2, tail and after, and the indices tested below follow this order.
    EXPECT_EQ(d.text, Utf8("before\nA1\nA2a\nA2b\nB1\nN1\nN2\ntail\nafter"));
    ASSERT_EQ(d.tables.size(), 2u);
    const rt::Table& outer = d.tables[0];
    EXPECT_EQ(outer.depth, 1);
    ASSERT_EQ(outer.rows.size(), 2u);
    ASSERT_EQ(outer.rows[0].cells.size(), 2u);
    EXPECT_EQ(outer.rows[0].cells[1].firstParagraph, 2);
    // A \par inside a cell adds a paragraph to it and does not start another cell, so A2a and A2b
    // belong together.
    EXPECT_EQ(outer.rows[0].cells[1].paragraphCount, 2);
    EXPECT_EQ(outer.rows[0].cells[1].right, 2000);
    ASSERT_EQ(outer.rows[1].cells.size(), 2u);
    EXPECT_EQ(outer.rows[1].cells[1].firstParagraph, 5);   // N1, N2 and tail
    // The paragraphs of a nested table also count for the outer cell around them.
    EXPECT_EQ(outer.rows[1].cells[1].paragraphCount, 3);
    const rt::Table& inner = d.tables[1];
    EXPECT_EQ(inner.depth, 2);
    ASSERT_EQ(inner.rows.size(), 1u);
    ASSERT_EQ(inner.rows[0].cells.size(), 2u);
    EXPECT_EQ(inner.rows[0].cells[0].firstParagraph, 5);
    // The edges of a nested row arrive in \nesttableprops, after the text of its cells, so they
    // have to be applied to cells already read.
    EXPECT_EQ(inner.rows[0].cells[1].right, 900);
    EXPECT_EQ(ParaAt(d, Utf8("N1")).tableDepth, 2);
    // The text after the nested table is back in the outer cell, so its depth falls to 1 and not
    // to 0.
    EXPECT_EQ(ParaAt(d, Utf8("tail")).tableDepth, 1);
    EXPECT_EQ(ParaAt(d, Utf8("after")).tableDepth, 0);
}

// The lead byte 82 meets A, which cannot complete it, and the high surrogate meets z. Both leave
// U+FFFD and keep the letter that follows.
TEST(RtfReader, WhatCouldNotBeDecodedIsSavedAsTheReplacementCharacter) {
    const rt::Document d = readString("{\\rtf1\\ansi\\ansicpg932 x\\'82Ay\\u-10179?z}");
    EXPECT_EQ(d.text, Utf8("x\ufffdAy\ufffdz"));
    const QByteArray rtf = rt::WriteRTF(d);
    EXPECT_TRUE(rtf.contains("\\u65533?")) << rtf.constData();
    EXPECT_EQ(rt::ToPlainText(rt::ReadRTF(rtf)), Utf8("x\ufffdAy\ufffdz"));
    // every output has the replacement character, never a lone surrogate or '?'
    EXPECT_TRUE(rt::ToHTML(d).contains("x\xef\xbf\xbd" "Ay\xef\xbf\xbdz"));
    // ef bf bd is U+FFFD in UTF-8. The literal is cut in two before Ay because A is a hex digit
    // and would be taken into the escape.
    EXPECT_EQ(rt::ToPlainText(d).toUtf8(), QByteArray("x\xef\xbf\xbd" "Ay\xef\xbf\xbdz"));
}

// The ANSI form comes first in the group, so a reader that simply took text as it came would give
// the words twice.
TEST(RtfReader, OnlyTheUnicodeFormOfAUprGroupIsRead) {
    // The ANSI form as bare text (not in a destination group), in the body and inside \title.
    struct Case { const char* rtf; const char* text; const char* title; };
    const Case cases[] = {
        {"{\\rtf1{\\upr{ansi \\'3f}{\\*\\ud{\\u26085?\\u26412?}}} body}", "日本 body", ""},
        {"{\\rtf1{\\upr{\\'93\\'fa}{\\*\\ud{\\u26085?}}}x}", "日x", ""},
        {"{\\rtf1{\\upr ansi {\\*\\ud \\u26085?}}x}", "日x", ""},
        {"{\\rtf1{\\info{\\title {\\upr{Nihon}{\\*\\ud{\\u26085?\\u26412?}}}}}body}", "body", "日本"},
    };
    for (const Case& c : cases) {
        const rt::Document d = readString(c.rtf);
        EXPECT_EQ(d.text.trimmed(), Utf8(c.text)) << c.rtf;
        EXPECT_EQ(d.title, Utf8(c.title)) << c.rtf;
    }
}

// Packs constructs into one document to test that they do not disturb each other; the expected
// string below accounts for each of them.
TEST(RtfReader, FieldResultsNestTablesUnicodeTitlesAndFootnotes) {
    const rt::Document d = readString(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS Mincho;}}"
        "{\\info{\\upr{\\title \\'3f\\'3f}{\\*\\ud{\\title \\u26085?\\u26412?}}}}"
        "{\\field{\\*\\fldinst {HYPERLINK \"http://x.example/\"}}{\\*\\fldrslt{linked}}}\\par "
        "{\\caps cap}{\\scaps small}{\\up6 hi}{\\dn4 lo}{\\up0 mid}\\par "
        "{\\loch\\af0\\dbch\\af1\\loch\\f0 ab\\u26085?}\\par "
        "body{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note {\\b one}.}more"
        "{\\super\\chftn}{\\*\\footnote\\pard\\plain{\\super\\chftn} Two\\par lines\\par}end}");
    EXPECT_EQ(d.title, Utf8("日本"));
    // \chftn gives the same number in the body and at the head of its note. The notes are placed
    // after the body in the order of their marks, and a note may have more than one paragraph.
    EXPECT_EQ(d.text, Utf8("linked\ncapsmallhilomid\nab日\nbody1more2end\n1 Note one.\n2 Two\nlines\n"));
    EXPECT_EQ(CharAt(d, Utf8("linked")).link, Utf8("http://x.example/"));
    EXPECT_EQ(CharAt(d, Utf8("cap")).caps, rt::Caps::All);
    EXPECT_EQ(CharAt(d, Utf8("small")).caps, rt::Caps::Small);
    // \up and \dn raise and lower text at its own size; it is no superscript
    EXPECT_EQ(CharAt(d, Utf8("hilo")).baselineShift, 6);
    EXPECT_EQ(CharAt(d, Utf8("hilo")).script, rt::Script::Normal);
    EXPECT_EQ(CharAt(d, Utf8("lomid")).baselineShift, -4);
    EXPECT_EQ(CharAt(d, Utf8("mid")).baselineShift, 0);
    EXPECT_EQ(CharAt(d, Utf8("ab")).font, Utf8("Arial"));
    EXPECT_EQ(CharAt(d, Utf8("日")).font, Utf8("MS Mincho"));   // \dbch\af names the CJK font
    // The needle starts at the mark, while the next one starts behind it, so the superscript
    // covers the number alone.
    EXPECT_EQ(CharAt(d, Utf8("1more")).script, rt::Script::Super);
    EXPECT_EQ(CharAt(d, Utf8("more")).script, rt::Script::Normal);
    EXPECT_TRUE(CharAt(d, Utf8("one.")).bold);
    EXPECT_EQ(CharAt(d, Utf8("1 Note")).script, rt::Script::Super);
    EXPECT_EQ(CharAt(d, Utf8(" Note")).script, rt::Script::Normal);

    // Word's nested table, with the fallback for readers without nesting
    const rt::Document n = readString(
        "{\\rtf1\\trowd\\cellx2000\\pard\\intbl\\itap2 in\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
        "{\\nonesttables\\par fallback\\cell}\\pard\\intbl\\itap1 out\\cell\\row\\pard after}");
    // The whole \nonesttables group is dropped, its \par and \cell included. Read as well, it
    // would add a line here and a second cell to the outer row.
    EXPECT_EQ(n.text, Utf8("in\nout\nafter"));
    ASSERT_EQ(n.tables.size(), 2u);
    EXPECT_EQ(n.tables[0].rows.size(), 1u);
    EXPECT_EQ(n.tables[0].rows[0].cells.size(), 1u);
}

// -3913 is U+F0B7 and -3929 is U+F0A7, the private use forms of the bytes b7 and a7. In a symbol
// font both spellings must give the same character: a bullet in Symbol, a small square in
// Wingdings. In Arial the code has no such meaning and stays U+F0B7.
TEST(RtfReader, SymbolFontBulletsAreTheCharactersTheyDraw) {
    const rt::Document d = readString(
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset2 Symbol;}{\\f1\\fnil\\fcharset2 Wingdings;}{\\f2 Arial;}}"
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f0}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}"
        "\\f0\\u-3913?\\'b7\\'61\\f1\\u-3929?\\'a7\\f2\\u-3913?\\par\\ls1 item}");
    EXPECT_EQ(d.text, Utf8("••α▪▪\uf0b7\nitem"));
    const QByteArray html = rt::ToHTML(d);
    EXPECT_TRUE(html.contains("••α") && html.contains("▪▪")) << html.constData();
    const rt::ParagraphFormat item = ParaAt(d, Utf8("item"));
    ASSERT_GE(item.list, 0);
    // In the list level \f0 comes after the level text, so the bullet can be translated only once
    // the font of the level is known.
    EXPECT_EQ(d.lists[size_t(item.list)].level(0).bullet, Utf8("•"));
}

TEST(RtfReader, OlderListForms) {
    // WordPad: \pn with the bullet in Symbol, the list text for other readers
    const rt::Document d = readString(
        "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 one\\par "
        "{\\pntext\\f1\\'b7\\tab}two\\par\\pard "
        "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li720 first\\par "
        "{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}second\\par "
        "{\\*\\pn\\pnlvlcont}continued\\par\\pard plain}");
    EXPECT_EQ(d.text, Utf8("one\ntwo\nfirst\nsecond\ncontinued\nplain"));
    const rt::ParagraphFormat one = ParaAt(d, Utf8("one")), two = ParaAt(d, Utf8("two"));
    ASSERT_GE(one.list, 0);
    // The second item has only the fallback marker and no \pn of its own. It stays in the list
    // because \par keeps the paragraph formatting.
    EXPECT_EQ(two.list, one.list);
    EXPECT_EQ(one.leftIndent, 720);
    // b7 is a bullet only through the Symbol font that \pnf1 names.
    EXPECT_EQ(d.lists[size_t(one.list)].level(0).bullet, Utf8("•"));
    const rt::ParagraphFormat first = ParaAt(d, Utf8("first")), second = ParaAt(d, Utf8("second"));
    ASSERT_GE(first.list, 0);
    EXPECT_NE(first.list, one.list);
    EXPECT_EQ(second.list, first.list);
    EXPECT_EQ(d.lists[size_t(first.list)].level(0).format, rt::NumberFormat::Decimal);
    EXPECT_EQ(d.lists[size_t(first.list)].level(0).suffix, Utf8("."));
    // \pnlvlcont marks a paragraph that goes on without a number, so it is read as standing
    // outside the list.
    EXPECT_EQ(ParaAt(d, Utf8("continued")).list, -1);
    EXPECT_EQ(ParaAt(d, Utf8("plain")).list, -1);

    // \ls0 is a list where the override table has it, and nothing where not
    const rt::Document z = readString(
        "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls0}}"
        "\\pard\\ls0 a\\par b\\par\\pard c}");
    // 0 is an ordinary override number here, so it must not be taken as a sign for no list.
    ASSERT_GE(ParaAt(z, Utf8("a")).list, 0);
    EXPECT_EQ(ParaAt(z, Utf8("b")).list, ParaAt(z, Utf8("a")).list);
    EXPECT_EQ(z.lists[size_t(ParaAt(z, Utf8("a")).list)].level(0).format, rt::NumberFormat::Decimal);
    EXPECT_EQ(ParaAt(z, Utf8("c")).list, -1);
    // Without an override table the same word has nothing to refer to and gives -1.
    EXPECT_EQ(ParaAt(readString("{\\rtf1\\pard\\ls0 a}"), Utf8("a")).list, -1);
}

TEST(RtfReader, ListsAndTabSetsAreShared) {
    // Many overrides of one list are one list; its levels are stored once.
    QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list";
    // Twenty levels are written on purpose; only the first nine are expected in the model below.
    for (int i = 0; i < 20; ++i) rtf += "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}";
    rtf += "\\listid1}}{\\*\\listoverridetable";
    // Two hundred override numbers that all name listid 1, and each paragraph further down uses a
    // different one.
    for (int i = 1; i <= 200; ++i) rtf += "{\\listoverride\\listid1\\listoverridecount0\\ls" + QByteArray::number(i) + "}";
    rtf += "}";
    for (int i = 1; i <= 200; ++i) rtf += "\\pard\\ls" + QByteArray::number(i) + " p\\par ";
    rtf += "}";
    const rt::Document d = readString(rtf.constData());
    ASSERT_EQ(d.lists.size(), 1u);
    EXPECT_EQ(d.lists[0].levels.size(), 9u);
    // Counting runs on across the different \ls numbers, so the paragraph at index 199 is item
    // 200.
    EXPECT_EQ(rt::ListNumbers(d)[199], 200);

    const rt::Document t = readString(
        "{\\rtf1\\pard\\tx100\\tqr\\tx200 a\\par\\pard\\tx100\\tx300 b\\par\\pard\\tx100\\tqr\\tx200 c\\par "
        "{\\tx400 d\\par}e}");
    // \tqr applies to the next \tx alone, so in each set only the stop directly behind it is a
    // right one.
    const std::vector<rt::TabStop> a = {{100, rt::TabStop::Left}, {200, rt::TabStop::Right}};
    const std::vector<rt::TabStop> b = {{100, rt::TabStop::Left}, {300, rt::TabStop::Left}};
    EXPECT_EQ(ParaAt(t, Utf8("a")).tabs, a);
    EXPECT_EQ(ParaAt(t, Utf8("b")).tabs, b);
    EXPECT_EQ(ParaAt(t, Utf8("c")).tabs, a);
    // The paragraph takes over the two stops in force and adds the one at 400. The closing group
    // takes that one away, so e has two again.
    EXPECT_EQ(ParaAt(t, Utf8("d")).tabs.size(), 3u);
    EXPECT_EQ(ParaAt(t, Utf8("e")).tabs, a);
}

// The first edge is the largest 32-bit integer, the second does not fit into 32 bits, and the
// third is negative.
TEST(RtfReader, HugeCellEdgesAreWrittenWithoutOverflow) {
    const rt::Document d = readString(
        "{\\rtf1\\trowd\\cellx2147483647\\cellx99999999999\\cellx-5\\pard\\intbl a\\cell b\\cell c\\cell\\row}");
    ASSERT_EQ(d.tables.size(), 1u);
    for (const rt::TableCell& c : d.tables[0].rows[0].cells) EXPECT_GE(c.right, 0);
    const QByteArray rtf = rt::WriteRTF(d);
    // An overflow in the writer's arithmetic would show as a minus sign behind \cellx.
    EXPECT_FALSE(rtf.contains("\\cellx-")) << rtf.constData();
    rt::Document big = d;
    // Sets the limit in the model directly, so the writer is tested without any clamping that
    // reading may have done.
    for (rt::TableCell& c : big.tables[0].rows[0].cells) c.right = INT_MAX;
    EXPECT_FALSE(rt::WriteRTF(big).contains("\\cellx-"));
}

// The input has to open with a brace and the complete \rtf word. The cases are empty, plain text,
// cut short, preceded by other text, and written without the backslash.
TEST(RtfReader, NotRtfIsAnError) {
    for (const char* data : {"", "hello", "{\\rt", "<html>{\\rtf1}", "{rtf1 x}"}) {
        rt::Document d;
        QString error;
        EXPECT_FALSE(rt::ReadRTF(QByteArray(data), d, &error)) << data;
        // A caller shows this message to say why a file was refused, so false alone is not enough.
        EXPECT_FALSE(error.isEmpty());
    }
    rt::Document d;
    // A UTF-8 byte order mark and spaces ahead of the opening brace are passed over, unlike the
    // markup in the case above.
    EXPECT_TRUE(rt::ReadRTF(QByteArray("\xef\xbb\xbf  {\\rtf1 ok}"), d));
    EXPECT_EQ(d.text, Utf8("ok"));
}

} // namespace
