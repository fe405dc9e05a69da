// HTML pages from the model.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Turns RTF bytes into an HTML page through the reader and the writer, so most tests here cover
// both at once. They look for fragments of the page instead of comparing it whole, which leaves
// the writer free in the rest of its markup. The link test skips the reader and builds its
// documents directly, so that odd URLs reach the writer unchanged.
QString html(const QByteArray& rtf) { return QString::fromUtf8(rt::ToHTML(rt::ReadRTF(rtf))); }

TEST(Html, CompletePageWithTextAndStyles) {
    VM_NEEDS_TESTDATA();
    const QString h = html(ReadTestFile("cocoa/textedit-selftest.rtf"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(h.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(h.trimmed().endsWith(QStringLiteral("</html>")));
    EXPECT_TRUE(h.contains(Utf8("このファイルを開いた後または保存した後で")));
    EXPECT_TRUE(h.contains(QStringLiteral("<a href=\"http://www.apple.com\">")));
    EXPECT_TRUE(h.contains(QStringLiteral("font-weight:bold")));
    EXPECT_TRUE(h.contains(QStringLiteral("text-align:center")));
    EXPECT_TRUE(h.contains(QStringLiteral("color:#ff00ff")));
    EXPECT_TRUE(h.contains(QStringLiteral("text-decoration-style:double")));
}

TEST(Html, EscapesAndKeepsEveryCharacter) {
    // RTF writes UTF-16 units as signed 16-bit numbers: -10179 + 65536 is 0xD83D and -8704 + 65536
    // is 0xDE00, which pair up as 😀. Each ? is the fallback character for older readers and must
    // not show up in the page.
    const QString h = html("{\\rtf1{\\info{\\title a<b}}x < y & \"z\" \\u-10179?\\u-8704?\\u-10174?\\u-8289?\\line end}");
    EXPECT_TRUE(h.contains(QStringLiteral("<title>a&lt;b</title>")));
    EXPECT_TRUE(h.contains(Utf8("x &lt; y &amp; &quot;z&quot; 😀𠮟<br>end")));
}

TEST(Html, ListsTablesAndPictures) {
    VM_NEEDS_TESTDATA();
    const QString lists = html(ReadTestFile("cocoa/textedit-list.rtf"));
    EXPECT_EQ(lists.count(QStringLiteral("<ul")), 3);
    // The inner list must open right after the text "two", inside that item, and not as a sibling
    // after it.
    EXPECT_TRUE(lists.contains(QRegularExpression(QStringLiteral("two</span><ul[^>]*><li[^>]*><span[^>]*>sub"))));
    const QString numbered = html(ReadTestFile("other/libreoffice-lists.rtf"));
    EXPECT_TRUE(numbered.contains(QStringLiteral("<ol style=\"list-style-type:decimal\">")));
    const QString tables = html("{\\rtf1\\trowd\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row\\pard after}");
    EXPECT_TRUE(tables.contains(QRegularExpression(QStringLiteral("<table>\\s*<tr><td[^>]*><p[^>]*><span[^>]*>a</span></p>"))));
    // Cell edges are given in twips, 20 to a point, so 1440 becomes 72pt.
    EXPECT_TRUE(tables.contains(QStringLiteral("width:72pt")));
    const QString pict = html(ReadTestFile("word/pict-pngblip.rtf"));
    EXPECT_TRUE(pict.contains(QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgo")));
    EXPECT_TRUE(pict.contains(QStringLiteral("width:36pt;height:36pt")));
}

TEST(Html, ScriptAndDataLinksAreNotLive) {
    // Browsers ignore case, leading blanks and control characters, and tabs inside a scheme, so
    // those spellings count as script links too. In the live cases the word comes after a ?, # or
    // /, where it is no scheme.
    const struct { const char* url; bool live; } cases[] = {
        {"javascript:alert(1)", false}, {"  JavaScript:alert(1)", false}, {"java\tscript:alert(1)", false},
        {"\x01javascript:alert(1)", false}, {"vbscript:msgbox", false}, {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"DATA:text/html,x", false}, {"https://example.com/a?b=javascript:", true}, {"mailto:a@example.com", true},
        {"page.html#data:x", true}, {"/relative/javascript:x", true},
    };
    for (const auto& c : cases) {
        rt::DocumentBuilder b;
        rt::CharFormat f;
        // The link is registered and the format set before the text is appended, so that "click"
        // carries the link.
        f.link = b.linkIndex(QString::fromLatin1(c.url));
        b.setCharFormat(f);
        b.append(QStringLiteral("click"));
        const QString h = QString::fromUtf8(rt::ToHTML(b.finish({})));
        EXPECT_EQ(h.contains(QStringLiteral("<a href")), c.live) << c.url;
        // The visible text has to stay even where the link is dropped.
        EXPECT_TRUE(h.contains(QStringLiteral(">click<"))) << c.url;
    }
}

} // namespace
