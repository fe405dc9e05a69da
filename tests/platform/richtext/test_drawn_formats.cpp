// What the window shows of a document's formats, and what a save keeps of them:
// the view may add to what it draws (link colours), never to what is stored.
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// The char format Qt draws the first character of `needle` with.
QTextCharFormat shownAt(QTextDocument& q, const QString& needle) {
    const QTextCursor found = q.find(needle);
    EXPECT_FALSE(found.isNull()) << needle.toStdString();
    QTextCursor c(&q);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

TEST(DrawnLinks, PlainLinksAreShownBlueAndUnderlinedButStoredAsTheyWere) {
    const rt::Document d = ReadRtf(
        "{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}"
        "{\\field{\\*\\fldinst HYPERLINK \"https://a.example/\"}{\\fldrslt plainlink}} and "
        "{\\field{\\*\\fldinst HYPERLINK \"https://b.example/\"}{\\fldrslt \\cf1\\uldb redlink}} text}");
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    const QTextCharFormat plain = shownAt(q, QStringLiteral("plainlink"));
    EXPECT_TRUE(plain.fontUnderline());
    EXPECT_EQ(plain.foreground().color(), QColor(0, 0, 238));
    const QTextCharFormat own = shownAt(q, QStringLiteral("redlink"));
    EXPECT_EQ(own.foreground().color(), QColor(200, 0, 0));   // a link's own colour wins
    EXPECT_FALSE(shownAt(q, QStringLiteral("text")).fontUnderline());

    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
    const FlatChar link = CharAt(back, QStringLiteral("plainlink"));
    EXPECT_EQ(link.underline, rt::Underline::None);
    EXPECT_EQ(qAlpha(link.fg), 0);
    EXPECT_EQ(link.link, QStringLiteral("https://a.example/"));
    EXPECT_EQ(CharAt(back, QStringLiteral("redlink")).underline, rt::Underline::Double);

    // A colour the user gives the link afterwards is the text's own and is saved.
    QTextCursor c = q.find(QStringLiteral("plainlink"));
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    c.mergeCharFormat(green);
    EXPECT_EQ(qRgb(0, 128, 0), CharAt(rt::FromQTextDocument(q), QStringLiteral("plainlink")).fg | 0xFF000000u);
}

} // namespace
