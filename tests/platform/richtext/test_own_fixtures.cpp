// The project's own small RTF files under tests/fixtures: code pages by the font's
// charset, \uc skip counts, lists, links, a picture and a package, read and written
// back, so a clone with nothing beside it still tests what the third-party files cover.
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"
#include "platform/richtext/RubyField.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

rt::Document readFixture(const std::string& name) {
    const QByteArray data = ReadFixture("rtf/" + name);
    EXPECT_FALSE(data.isEmpty()) << name;
    rt::Document d;
    QString error;
    EXPECT_TRUE(rt::ReadRTF(data, d, &error)) << name << ": " << error.toStdString();
    EXPECT_EQ(Invariants(d), "") << name;
    return d;
}

// Whatever was read comes back the same through our own writer.
void expectRoundTrip(const rt::Document& d, const std::string& name) {
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTF(rt::WriteRTF(d), back)) << name;
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "") << name;
}

TEST(OwnFixtures, CodePagesAndUnicodeSkipCounts) {
    const rt::Document d = readFixture("codepages-and-uc.rtf");
    const QStringList lines = rt::ToPlainText(d).split(u'\n');
    const char* expected[] = {
        "café “quoted” €",            // cp1252, the document's code page
        "こんにちは",                   // Shift-JIS by \fcharset128
        "Článek",                      // cp1250 by \fcharset238
        "中文",                         // GBK by \fcharset134
        "Привет",                      // cp1251 by \fcharset204
        // \uc2 skips two \'hh, a group's \uc1 ends with it, \uc0 skips nothing, a negative \u is unsigned
        "あx念年yαz\uff38“hi”",
    };
    ASSERT_EQ(lines.size(), qsizetype(std::size(expected))) << rt::ToPlainText(d).toStdString();
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(lines[qsizetype(i)].toStdString(), expected[i]);
    expectRoundTrip(d, "codepages-and-uc.rtf");
}

TEST(OwnFixtures, ListsKeepLevelsKindsAndSeparateLists) {
    const rt::Document d = readFixture("lists.rtf");
    EXPECT_EQ(rt::ToPlainText(d).toStdString(), "one\ntwo\nsub\nfirst\nsecond\nthird\nafter");
    const rt::ParagraphFormat one = ParaAt(d, Utf8("one")), two = ParaAt(d, Utf8("two")), sub = ParaAt(d, Utf8("sub")),
                              first = ParaAt(d, Utf8("first")), third = ParaAt(d, Utf8("third"));
    ASSERT_GE(one.list, 0);
    ASSERT_GE(first.list, 0);
    EXPECT_EQ(two.list, one.list);
    EXPECT_EQ(sub.list, one.list);
    EXPECT_EQ(sub.listLevel, 1);
    EXPECT_NE(first.list, one.list);
    EXPECT_EQ(third.list, first.list);
    EXPECT_EQ(ParaAt(d, Utf8("after")).list, -1);
    EXPECT_EQ(d.lists[size_t(one.list)].level(0).format, rt::NumberFormat::Bullet);
    EXPECT_EQ(d.lists[size_t(one.list)].level(0).bullet, Utf8("\u2022"));
    EXPECT_EQ(d.lists[size_t(first.list)].level(0).format, rt::NumberFormat::Decimal);
    EXPECT_EQ(d.lists[size_t(first.list)].level(0).suffix, Utf8(")"));
    const std::vector<int> numbers = rt::ListNumbers(d);
    ASSERT_GE(numbers.size(), 6u);
    EXPECT_EQ(numbers[5], 3);   // "third"
    expectRoundTrip(d, "lists.rtf");
}

TEST(OwnFixtures, LinksKeepTheirTargetsAndTheirTextOnly) {
    const rt::Document d = readFixture("link.rtf");
    EXPECT_EQ(rt::ToPlainText(d).toStdString(), "See the site and mail here.\n");
    EXPECT_EQ(CharAt(d, Utf8("the site")).link, Utf8("https://example.org/a?b=1&c=2"));
    EXPECT_EQ(CharAt(d, Utf8("the site")).underline, rt::Underline::Single);
    EXPECT_EQ(CharAt(d, Utf8("mail")).link, Utf8("mailto:x@example.org"));
    EXPECT_EQ(CharAt(d, Utf8(" and")).link, QString());
    expectRoundTrip(d, "link.rtf");
}

TEST(OwnFixtures, PictureWithItsGoalSize) {
    const rt::Document d = readFixture("picture.rtf");
    ASSERT_EQ(d.attachments.size(), 1u);
    const rt::Attachment& a = d.attachments[0];
    EXPECT_EQ(a.format, Utf8("png"));
    EXPECT_EQ(a.data, ReadFixture("rtf/picture.rtfd/dot.png"));
    EXPECT_DOUBLE_EQ(a.width, 300 / 20.0);
    EXPECT_DOUBLE_EQ(a.height, 200 / 20.0);
    EXPECT_EQ(d.text.mid(a.position - 7, 14), Utf8("before \ufffc after"));
    expectRoundTrip(d, "picture.rtf");
}

// LibreOffice writes a picture anchored to a character only as a shape, an emoji as
// two halves with \\uc words between them and a page break as \\pagebb. All are read
// by the converter and by the window (File > Open), and come back the same through
// our writer.
TEST(OwnFixtures, LibreOfficeShapePictureEmojiAndPageBreak) {
    const char* name = "libreoffice-picture-emoji-page-ruby.rtf";
    const rt::Document d = readFixture(name);
    ASSERT_EQ(d.attachments.size(), 1u);
    const rt::Attachment& a = d.attachments[0];
    EXPECT_EQ(a.format, Utf8("png"));
    EXPECT_TRUE(a.data.startsWith("\x89PNG"));
    // 2 cm by 1 cm, as drawn in LibreOffice: the goal size times the scale
    EXPECT_NEAR(a.width, 56.7, 0.01);
    EXPECT_NEAR(a.height, 28.35, 0.01);
    const QString plain = rt::ToPlainText(d);
    EXPECT_TRUE(plain.startsWith(Utf8("before  after\nemoji 😀 end\npage one\n\fpage two\n"))) << plain.toStdString();
    EXPECT_FALSE(d.text.contains(QChar(0xFFFD)));
    expectRoundTrip(d, name);

    QTextDocument view;
    QString error;
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(QString::fromStdString(vmtest::Fixture("rtf/") + name), view, &error))
        << error.toStdString();
    EXPECT_TRUE(view.toPlainText().startsWith(Utf8("before \ufffc after\nemoji 😀 end")));
    bool found = false;
    for (QTextBlock b = view.begin(); b != view.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat img = it.fragment().charFormat().toImageFormat();
                EXPECT_NEAR(img.width(), 56.7 * 96 / 72, 0.1);
                EXPECT_NEAR(img.height(), 28.35 * 96 / 72, 0.1);
                found = true;
            }
    EXPECT_TRUE(found);
    const QTextBlock two = view.findBlock(int(view.toPlainText().indexOf(QStringLiteral("page two"))));
    EXPECT_EQ(two.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(two.previous().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

// LibreOffice's ruby: an EQ field with the reading and the base text and an empty result.
// The base text stands in the body; saved again, the field is written back as it came,
// through the converter and through the window alike.
TEST(OwnFixtures, LibreOfficeRubyKeepsItsBaseTextAndItsField) {
    const char* name = "libreoffice-picture-emoji-page-ruby.rtf";
    const QString inst = Utf8(" EQ \\* jc3 \\* \"Font:Noto Serif CJK SC\" \\* hps12 \\o\\al(\\s\\up 10(かんじ),漢字)");
    const rt::Document d = readFixture(name);
    EXPECT_TRUE(rt::ToPlainText(d).endsWith(Utf8("\n漢字です\n"))) << rt::ToPlainText(d).toStdString();
    ASSERT_EQ(d.rubies, QStringList{inst});
    const int at = int(d.text.indexOf(Utf8("漢字")));
    EXPECT_EQ(d.charFormats[size_t(d.runs[size_t(d.runAt(at))].format)].ruby, 0);
    EXPECT_EQ(d.charFormats[size_t(d.runs[size_t(d.runAt(at + 2))].format)].ruby, -1);   // です
    for (const rt::Document& again : {rt::ReadRTF(rt::WriteRTF(d)), [&] {
             QTextDocument view;
             rt::ToQTextDocument(d, view);
             return rt::ReadRTF(rt::RTFFromQTextDocument(view));
         }()}) {
        EXPECT_EQ(again.rubies, QStringList{inst});
        EXPECT_TRUE(rt::ToPlainText(again).contains(Utf8("漢字です")));
        EXPECT_FALSE(rt::ToPlainText(again).contains(Utf8("漢字漢字")));
    }
}

// What is typed right after a ruby's base takes its format but is no part of the ruby;
// a base changed in the window is written as it stands.
TEST(OwnFixtures, RubyWrittenWithTheBaseAsItStands) {
    const QString inst = Utf8(" EQ \\o\\ad(\\s\\up 9(かんじ),漢字)");
    const struct { const char* text; const char* field; const char* after; } cases[] = {
        {"漢字", "漢字", ""},
        {"漢字です", "漢字", "です"},       // typed after the base
        {"漢子", "漢子", ""},               // the base changed
    };
    for (const auto& c : cases) {
        rt::DocumentBuilder b;
        rt::CharFormat f;
        f.ruby = b.rubyIndex(inst);
        b.setCharFormat(f);
        b.append(Utf8(c.text));
        const rt::Document back = rt::ReadRTF(rt::WriteRTF(b.finish({})));
        EXPECT_EQ(back.text, Utf8(c.text)) << c.text;
        ASSERT_EQ(back.rubies.size(), 1u) << c.text;
        QString base;
        EXPECT_TRUE(rt::RubyBase(back.rubies[0], &base));
        EXPECT_EQ(base, Utf8(c.field)) << c.text;
        const int after = int(back.text.size()) - int(strlen(c.after)) / 3;
        if (after < back.text.size())
            EXPECT_EQ(back.charFormats[size_t(back.runs[size_t(back.runAt(after))].format)].ruby, -1) << c.text;
    }
}

TEST(OwnFixtures, PackageWithAPicture) {
    rt::Document d;
    QString error;
    ASSERT_TRUE(rt::ReadRTFD(QString::fromStdString(vmtest::Fixture("rtf/picture.rtfd")), d, &error))
        << error.toStdString();
    EXPECT_EQ(Invariants(d), "");
    ASSERT_EQ(d.attachments.size(), 1u);
    EXPECT_EQ(d.attachments[0].fileName, Utf8("dot.png"));
    EXPECT_EQ(d.attachments[0].format, Utf8("png"));
    EXPECT_EQ(d.attachments[0].data, ReadFixture("rtf/picture.rtfd/dot.png"));
    // the marker byte and the file name are no text; \'d1 is Ñ in cp1252
    EXPECT_EQ(d.text.toStdString(), "before \ufffcafter\nbold \u00d1 end");
    EXPECT_TRUE(CharAt(d, Utf8("bold")).bold);

    vmtest::TempDir dir;
    const QString copy = QString::fromStdString(dir.file("copy.rtfd"));
    ASSERT_TRUE(rt::WriteRTFD(d, copy, &error)) << error.toStdString();
    rt::Document back;
    ASSERT_TRUE(rt::ReadRTFD(copy, back, &error)) << error.toStdString();
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
}

} // namespace
