// HTML pages from the model.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QRegularExpression>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

// Turns RTF into an HTML page and compares the page's markup with the exact text expected. html()
// is the path of every test but the last: RTF bytes are read into the model, the model is written
// as UTF-8, and the page is decoded to a QString for searching. The last test builds its model
// directly and calls only the writer. For tables, tableRows() reduces a page to cell texts and
// spans and cellTags() to its opening tags, so that a case compares a whole list and an extra or
// lost cell fails it too.
QString html(const QByteArray& rtf) { return QString::fromUtf8(rt::ToHTML(rt::ReadRTF(rtf))); }

TEST(Html, CompletePageWithTextAndStyles) {
    VM_NEEDS_TESTDATA();
    const QString h = html(ReadTestFile("cocoa/textedit-selftest.rtf"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(h.contains(QStringLiteral("charset=utf-8")));
    // trimmed() allows white space, such as a last newline, after the closing tag.
    EXPECT_TRUE(h.trimmed().endsWith(QStringLiteral("</html>")));
    EXPECT_TRUE(h.contains(Utf8("このファイルを開いた後または保存した後で")));
    EXPECT_TRUE(h.contains(QStringLiteral("<a href=\"http://www.apple.com\">")));
    // The pattern leaves out the closing tag, so the bold run may hold more text after this
    // sentence.
    EXPECT_TRUE(h.contains(QStringLiteral("<b>Some bold text.")));
    EXPECT_TRUE(h.contains(QStringLiteral("text-align:center")));
    EXPECT_TRUE(h.contains(QStringLiteral("color:#ff00ff")));
    EXPECT_TRUE(h.contains(QStringLiteral("text-decoration-style:double")));
}

TEST(Html, EscapesAndKeepsEveryCharacter) {
    const QString h = html("{\\rtf1{\\info{\\title a<b}}x < y & \"z\" \\u-10179?\\u-8704?\\u-10174?\\u-8289?\\line end}");
    EXPECT_TRUE(h.contains(QStringLiteral("<title>a&lt;b</title>")));
    EXPECT_TRUE(h.contains(Utf8("x &lt; y &amp; &quot;z&quot; 😀𠮟<br>end")));
    // a page break keeps the words apart and prints as one, at a paragraph's start as the paragraph's
    // own; no form feed in the page
    const QString paged = html("{\\rtf1 first\\par\\page\\pard second\\par third\\page fourth\\par}");
    // The span is optional in the pattern: the test is about where the break goes, not about
    // whether the text has a font or size of its own.
    const QRegularExpression before(QStringLiteral("<p style=\"page-break-before:always\">(<span[^>]*>)?second"));
    EXPECT_TRUE(paged.contains(before));
    EXPECT_TRUE(paged.contains(QStringLiteral("third<br style=\"page-break-before:always\">fourth")));
    EXPECT_FALSE(paged.contains(QChar(0x000C)));
}

TEST(Html, ListsTablesAndPictures) {
    VM_NEEDS_TESTDATA();
    const QString lists = html(ReadTestFile("cocoa/textedit-list.rtf"));
    EXPECT_EQ(lists.count(QStringLiteral("<ul")), 3);
    // The inner list must follow the text of "two" with no </li> between, which puts it inside
    // that item rather than beside it.
    EXPECT_TRUE(lists.contains(QRegularExpression(QStringLiteral("two</span><ul[^>]*><li[^>]*><span[^>]*>sub"))));
    const QString numbered = html(ReadTestFile("other/libreoffice-lists.rtf"));
    EXPECT_TRUE(numbered.contains(QStringLiteral("<ol style=\"list-style-type:decimal\">")));
    const QString tables = html("{\\rtf1\\trowd\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row\\pard after}");
    EXPECT_TRUE(tables.contains(QRegularExpression(QStringLiteral("<table[^>]*>\\s*<tr><td[^>]*><p[^>]*>a</p>"))));
    // \cellx gives a cell's right edge in twips, 1440 to the inch, and the page counts 96 pixels
    // to the inch. 15 twips are thus one pixel, and the first cell's 1440 become 96.
    EXPECT_TRUE(tables.contains(QStringLiteral("<td width=\"96\"")));
    const QString pict = html(ReadTestFile("word/pict-pngblip.rtf"));
    EXPECT_TRUE(pict.contains(QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgo")));
    EXPECT_TRUE(pict.contains(QStringLiteral("width:36pt;height:36pt")));
}

// The rows of the page's first table, a cell as "text" ("_" when empty) with "/cN" and "/rN" for its spans.
std::vector<std::string> tableRows(const QString& page) {
    std::vector<std::string> rows;
    // Cell contents may run over several lines, so the dot has to match newlines as well. The lazy
    // match ends at the first closing tag, which is right as long as no cell holds a table. Only a
    // bare <tr> is found, so a row tag with attributes would drop its row from the result.
    static const QRegularExpression tr(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression td(QStringLiteral("<td([^>]*)>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    // Applied to the attributes of a cell's tag only, so cell text that looks like a span is not
    // counted.
    static const QRegularExpression span(QStringLiteral("(col|row)span=\"(\\d+)\""));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto r = tr.globalMatch(page); r.hasNext();) {
        std::string row;
        const QString cells = r.next().captured(1);
        for (auto c = td.globalMatch(cells); c.hasNext();) {
            const auto m = c.next();
            QString cell = m.captured(2).remove(tag).trimmed();
            // The placeholder keeps an empty cell visible in the list. It also means no cell adds
            // an empty string, so row.empty() below is true for a row's first cell alone.
            if (cell.isEmpty()) cell = QStringLiteral("_");
            for (auto sp = span.globalMatch(m.captured(1)); sp.hasNext();) {
                const auto n = sp.next();
                // Only the first letter of "col" or "row" is kept, so colspan="2" becomes "/c2"
                // and rowspan="2" becomes "/r2", in the order the tag has them.
                cell += u'/' + n.captured(1).left(1) + n.captured(2);
            }
            row += (row.empty() ? "" : " ") + cell.toStdString();
        }
        // A row without cells is kept as an empty string, so the number of rows is compared too.
        rows.push_back(row);
    }
    return rows;
}

// Cells as other readers lay them out: a cell as wide as two of the next row's spans two columns,
// merged cells span the cells they took in (across and down), and a merged-away cell that holds
// text is written as a cell of its own rather than lose it.
TEST(Html, CellsSpanTheColumnsAndRowsTheyCover) {
    struct Case {
        const char* what;
        const char* rtf;
        std::vector<std::string> rows;
    };
    // Columns come from the cell edges of all rows together. In the first case the edges are 514
    // and 1230; "top" reaches from 0 to 1230, covers both columns and gets "/c2". In the second, b
    // runs from 1000 to 3000 across the edge at 2000 of the row below. A cell taken in by a merge
    // has no <td> at all, which is why the vertical case expects just "c" in its second row and no
    // "_".
    const Case cases[] = {
        {"rows of uneven cells (as LibreOffice writes a merge)",
         "\\trowd\\cellx1230\\intbl top\\cell\\row\\trowd\\cellx514\\cellx1230\\intbl l\\cell r\\cell\\row",
         {"top/c2", "l r"}},
        {"three columns under cells of two",
         "\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
         "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row",
         {"a b/c2", "c d e"}},
        {"a horizontal merge", "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell\\cell b\\cell\\row",
         {"a/c2 b"}},
        {"a vertical merge",
         "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
         "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row",
         {"a/r2 b", "c"}},
        {"a merged-away cell with text", "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell x\\cell\\row",
         {"a x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The QByteArray has to come first: c.rtf is a plain pointer, and two of those cannot be
        // joined with +.
        const QString page = html(QByteArray("{\\rtf1 ") + c.rtf + "\\pard after}");
        EXPECT_EQ(tableRows(page), c.rows) << page.toStdString();
    }
    // a cell's shading comes along
    const QString shaded = html("{\\rtf1{\\colortbl;\\red255\\green200\\blue0;}\\trowd\\clcbpat1\\cellx1440\\intbl a\\cell\\row\\pard after}");
    // The colour table opens with an empty entry, index 0, so \clcbpat1 means the first colour
    // written out: 255, 200, 0, in hex ff c8 00.
    EXPECT_TRUE(shaded.contains(QStringLiteral("<td width=\"96\" valign=\"top\" style=\"background-color:#ffc800\">"))) << shaded.toStdString();
}

// The opening tags of the page's cells and of its first table.
std::vector<std::string> cellTags(const QString& page) {
    // Tags are kept in page order, the table's before those of its cells and the cells row by row,
    // and the cases list them the same way.
    std::vector<std::string> tags;
    static const QRegularExpression td(QStringLiteral("<(td|table)[ >][^>]*>"));
    // The whole tag is taken, so an attribute that is added, lost or moved makes a case fail.
    for (auto m = td.globalMatch(page); m.hasNext();) tags.push_back(m.next().captured(0).toStdString());
    return tags;
}

// Each cell is written with its own look and nothing it lacks: widths of the cells of one column
// (in pixels, the table's in all), alignment, shading and only the lines it has.
TEST(Html, CellsCarryTheirOwnWidthAlignmentShadingAndLines) {
    struct Case {
        const char* what;
        const char* rtf;
        std::vector<std::string> tags;
    };
    // Index 1 is red and index 2 is blue; the empty entry before them takes index 0.
    const char* colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // At 15 twips to a pixel, edges at 1440 and 4320 give cells of 96 and 192 pixels and a table
    // of 288. Line widths follow the same scale: 15, 30 and 45 twips are 1, 2 and 3 pixels, and 5
    // twips, a third of a pixel, still comes out as 1. Sides are written as top, right, bottom,
    // left whatever their order in the RTF, and a side without \brdrcf names no colour.
    const Case cases[] = {
        {"borderless, widths of the file", "\\trowd\\cellx1440\\cellx4320\\intbl a\\cell b\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\" width=\"288\">", "<td width=\"96\" valign=\"top\">",
          "<td width=\"192\" valign=\"top\">"}},
        {"one bordered cell, each side its own",
         "\\trowd\\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clbrdrb\\brdrdb\\brdrw45\\brdrcf2\\clbrdrl\\brdrdot\\brdrw30"
         "\\clbrdrr\\brdrdash\\brdrw5\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\" width=\"192\">",
          "<td width=\"96\" valign=\"top\" style=\"border-top:1px solid #ff0000;border-right:1px dashed;"
          "border-bottom:3px double #0000ff;border-left:2px dotted\">",
          "<td width=\"96\" valign=\"top\">"}},
        {"shaded and aligned", "\\trowd\\clcbpat2\\clvertalc\\cellx1440\\clvertalb\\cellx2880\\intbl a\\cell b\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\" width=\"192\">",
          "<td width=\"96\" valign=\"middle\" style=\"background-color:#0000ff\">", "<td width=\"96\" valign=\"bottom\">"}},
        {"merged across: the merged cell has no width of its own",
         "\\trowd\\clmgf\\cellx1440\\clmrg\\cellx2880\\cellx4320\\intbl a\\cell\\cell b\\cell\\row"
         "\\trowd\\cellx1440\\cellx2880\\cellx4320\\intbl c\\cell d\\cell e\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\" width=\"288\">", "<td colspan=\"2\" valign=\"top\">",
          "<td width=\"96\" valign=\"top\">", "<td width=\"96\" valign=\"top\">", "<td width=\"96\" valign=\"top\">",
          "<td width=\"96\" valign=\"top\">"}},
        {"merged down, shaded",
         "\\trowd\\clcbpat1\\clvmgf\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row"
         "\\trowd\\clcbpat1\\clvmrg\\cellx1440\\cellx2880\\intbl\\cell c\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\" width=\"192\">",
          "<td rowspan=\"2\" width=\"96\" valign=\"top\" style=\"background-color:#ff0000\">",
          "<td width=\"96\" valign=\"top\">", "<td width=\"96\" valign=\"top\">"}},
        {"no widths in the file: none written", "\\trowd\\intbl a\\cell b\\cell\\row",
         {"<table cellspacing=\"0\" cellpadding=\"2\">", "<td valign=\"top\">", "<td valign=\"top\">"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = html(QByteArray("{\\rtf1 ") + colours + c.rtf + "\\pard after}");
        EXPECT_EQ(cellTags(page), c.tags) << page.toStdString();
        // no rule draws lines the cells lack
        EXPECT_FALSE(page.contains(QStringLiteral("td{"))) << page.toStdString();
    }
}

// Each run carries its formatting inline and as the plain elements, so that readers that take
// no style rules (AbiWord) and those that do (LibreOffice, browsers) show the same; a size of
// its own stays outside <sup>/<sub>, which make it smaller.
TEST(Html, EveryRunCarriesItsOwnFormatting) {
    // \fs counts half points, so \fs40 is 20pt. The quotes in the font name must be escaped
    // because the style attribute stands in double quotes itself. Elements nest in a fixed order,
    // with the span outermost, then <b>, <i>, <u> and <s>, which the expected strings spell out.
    const struct { const char* rtf; const char* html; } cases[] = {
        {"{\\rtf1 {\\b bold}}", "<p><b>bold</b></p>"},
        {"{\\rtf1 {\\i\\ul\\strike three}}", "<i><u><s>three</s></u></i>"},
        {"{\\rtf1 {\\uldb double}}", "<u style=\"text-decoration-style:double\">double</u>"},
        {"{\\rtf1 x{\\super up}{\\sub down}}", "x<sup>up</sup><sub>down</sub>"},
        {"{\\rtf1{\\fonttbl{\\f0 A&B \"Sans\";}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
         "{\\f0\\fs40\\cf1\\cb2\\b\\super big}}",
         "<span style=\"font-family:'A&amp;B &quot;Sans&quot;';font-size:20pt;color:#ff0000;background:#0000ff\"><b><sup>big</sup></b></span>"},
        {"{\\rtf1 {\\caps c}{\\scaps s}{\\v hidden}}",
         "<span style=\"text-transform:uppercase\">c</span><span style=\"font-variant:small-caps\">s</span><span style=\"display:none\">hidden</span>"},
        {"{\\rtf1 plain}", "<p>plain</p>"},
    };
    for (const auto& c : cases) {
        const QString h = html(c.rtf);
        EXPECT_TRUE(h.contains(QString::fromUtf8(c.html))) << c.rtf << "\n" << h.toStdString();
        // A class would need a style sheet to mean anything, so its absence shows that the
        // formatting is all inline.
        EXPECT_FALSE(h.contains(QStringLiteral("class="))) << c.rtf;
    }
    // Paragraphs carry theirs inline too; elements close in the order they opened.
    EXPECT_TRUE(html("{\\rtf1\\qc\\sb240\\li360 centred}").contains(QStringLiteral("<p style=\"text-align:center;margin-top:12pt;margin-left:18pt\">centred</p>")));
    // A change of format closes every element and opens them afresh: "a " and "b" are both bold
    // and italic, yet each has its own <b><i>. The link's <a> goes outside the formatting of its
    // text.
    const QString h = html("{\\rtf1{\\b\\i a {\\ul b}} {\\field{\\*\\fldinst HYPERLINK \"https://x.example\"}{\\fldrslt {\\b link}}} c}");
    EXPECT_TRUE(h.contains(QStringLiteral("<b><i>a </i></b><b><i><u>b</u></i></b> <a href=\"https://x.example\"><b>link</b></a> c")))
        << h.toStdString();
}

TEST(Html, ScriptAndDataLinksAreNotLive) {
    // Browsers ignore case, leading spaces and control characters, and tabs inside a scheme, so
    // those spellings count as the plain scheme. Only the scheme decides: the same words in a
    // query, a fragment or a path leave the link live. In "\x01javascript" the escape ends before
    // the j, which is no hex digit.
    const struct { const char* url; bool live; } cases[] = {
        {"javascript:alert(1)", false}, {"  JavaScript:alert(1)", false}, {"java\tscript:alert(1)", false},
        {"\x01javascript:alert(1)", false}, {"vbscript:msgbox", false}, {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"DATA:text/html,x", false}, {"https://example.com/a?b=javascript:", true}, {"mailto:a@example.com", true},
        {"page.html#data:x", true}, {"/relative/javascript:x", true},
    };
    for (const auto& c : cases) {
        // The model is built directly, so the address reaches the writer without passing through
        // RTF's own syntax.
        rt::DocumentBuilder b;
        rt::CharFormat f;
        f.link = b.linkIndex(QString::fromLatin1(c.url));
        // The format has to be set before the text is appended for "click" to carry the link.
        b.setCharFormat(f);
        b.append(QStringLiteral("click"));
        const QString h = QString::fromUtf8(rt::ToHTML(b.finish({})));
        EXPECT_EQ(h.contains(QStringLiteral("<a href")), c.live) << c.url;
        // The text stays whether or not the link does; only the <a> around it is left out.
        EXPECT_TRUE(h.contains(QStringLiteral(">click<"))) << c.url;
    }
}

} // namespace
