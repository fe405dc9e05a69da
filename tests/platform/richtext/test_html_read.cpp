// HTML files opened as File > Open reads them: pictures only from the page's own folder,
// nesting bounded before the toolkit's import, and the dialect LibreOffice writes read
// as it means it.
#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rttest;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QByteArray png(int w, int h, Qt::GlobalColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return buf.data();
}

// What the window holds after File > Open of `path`, as the model a save writes.
struct Opened {
    bool ok = false;
    rt::Document doc;
    QStringList leftOut;
};

Opened open(const std::string& path) {
    Opened o;
    QTextDocument view;
    o.ok = rt::ReadTextFileIntoQTextDocument(q(path), view, &o.leftOut);
    o.doc = rt::FromQTextDocument(view);
    return o;
}

// A page of the given body, opened from the folder.
Opened openPage(const vmtest::TempDir& dir, const std::string& body) {
    dir.write("page.html", "<html><body>" + body + "</body></html>");
    return open(dir.file("page.html"));
}

// The page's pictures come from its own folder only (or from the page itself, in a data:
// URL); every other name stays a placeholder without data, and the style sheets the page
// names are not read at all.
TEST(HtmlRead, PicturesComeOnlyFromThePagesFolder) {
    vmtest::TempDir dir;
    const QByteArray inside = png(4, 2, Qt::blue), outside = png(3, 3, Qt::red);
    const std::string outsideDir = dir.file("outside");
    dir.write("outside/outside.png", outside.toStdString());
    dir.write("outside/outside.css", "p { font-weight: bold; color: #ff0000 }");
    dir.write("outside.png", outside.toStdString());
    dir.write("outside.css", "p { font-weight: bold; color: #ff0000 }");
    dir.write("page/pic.png", inside.toStdString());
    dir.write("page/sub/pic.png", inside.toStdString());
    dir.write("page/secret.png", "not a picture, private words");
    ASSERT_EQ(::symlink(dir.file("page/pic.png").c_str(), dir.file("page/inlink.png").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("outside.png").c_str(), dir.file("page/outlink.png").c_str()), 0);
    ASSERT_EQ(::symlink(outsideDir.c_str(), dir.file("page/outdir").c_str()), 0);
    QString page = QString::fromUtf8(ReadFixture("html/hostile-pictures.html"));
    page.replace(QStringLiteral("@OUTSIDE@"), q(outsideDir));
    dir.write("page/page.html", page.toStdString());

    const Opened o = open(dir.file("page/page.html"));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(Invariants(o.doc), "");
    const QByteArray carried = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    const struct { const char* before; bool loaded; } pictures[] = {
        {"inside", true}, {"below", true}, {"back-in", true}, {"in-link", true}, {"carried", true}, {"carried-junk", false},
        {"up", false}, {"encoded-up", false}, {"absolute", false}, {"file-url", false}, {"system", false},
        {"out-link", false}, {"folder-link", false}, {"no-picture", false}, {"web", false},
    };
    ASSERT_EQ(o.doc.attachments.size(), std::size(pictures)) << rt::ToPlainText(o.doc).toStdString();
    for (size_t i = 0; i < std::size(pictures); ++i) {
        const rt::Attachment& a = o.doc.attachments[i];
        const QString before = Utf8(pictures[i].before) + u' ' + QChar(0xFFFC);
        EXPECT_EQ(o.doc.text.indexOf(before) + before.size() - 1, a.position) << pictures[i].before;
        if (pictures[i].loaded) {
            if (i == 4) EXPECT_EQ(a.data, QByteArray::fromBase64(carried));   // the picture a data: URL holds
            else EXPECT_EQ(a.data, inside) << pictures[i].before;
            EXPECT_EQ(a.format, QStringLiteral("png")) << pictures[i].before;
        } else {
            EXPECT_TRUE(a.data.isEmpty()) << pictures[i].before;
            EXPECT_TRUE(a.fileName.isEmpty()) << pictures[i].before;   // no name of the refused file either
        }
    }
    EXPECT_DOUBLE_EQ(o.doc.attachments[0].width, 15);   // 20 px at 96 to the inch
    EXPECT_FALSE(CharAt(o.doc, Utf8("inside")).bold);
    EXPECT_EQ(CharAt(o.doc, Utf8("inside")).fg, 0u);

    // Saved as a package, only the page's own picture comes along.
    ASSERT_TRUE(rt::WriteRTFD(o.doc, q(dir.file("saved.rtfd"))));
    for (const QString& f : QDir(q(dir.file("saved.rtfd"))).entryList(QDir::Files)) {
        const QByteArray bytes = QByteArray::fromStdString(dir.read("saved.rtfd/" + f.toStdString()));
        EXPECT_TRUE(f == QStringLiteral("TXT.rtf") || bytes == inside || bytes == QByteArray::fromBase64(carried)) << f.toStdString();
        EXPECT_FALSE(bytes.contains("private words")) << f.toStdString();
    }
}

bool near(int twips, double expected) { return std::abs(twips - expected) <= 20; }   // a pixel of rounding

// The cell that holds word.
const rt::TableCell* cellWith(const rt::Document& d, const char* word) {
    const qsizetype at = d.text.indexOf(QLatin1String(word));
    for (const rt::Table& t : d.tables)
        for (const rt::TableRow& r : t.rows)
            for (const rt::TableCell& c : r.cells) {
                const int end = c.firstParagraph + c.paragraphCount;
                const int from = d.paragraphs[size_t(c.firstParagraph)].start;
                const int to = end < int(d.paragraphs.size()) ? d.paragraphs[size_t(end)].start : int(d.text.size());
                if (at >= from && at < to) return &c;
            }
    return nullptr;
}

// What LibreOffice's HTML means, once read; `from` says where the feature is written:
// "F" the dialect fixture, "L" what LibreOffice itself writes from an RTF of the same features.
struct LoFeature {
    const char* name;
    const char* from;
    std::function<bool(const rt::Document&)> holds;
};

const std::vector<LoFeature>& loFeatures() {
    static const std::vector<LoFeature> table = {
        {"no colour behind text (background: transparent)", "FL", [](const rt::Document& d) {
             for (const rt::CharFormat& f : d.charFormats)
                 if (f.bg != 0 && f.bg != qRgb(255, 255, 0)) return false;
             return CharAt(d, Utf8("plainword")).bg == 0u; }},
        {"background: inherit is no colour", "F", [](const rt::Document& d) { return CharAt(d, Utf8("inheritword")).bg == 0u; }},
        {"a real background stays", "F", [](const rt::Document& d) { return CharAt(d, Utf8("markword")).bg == qRgb(255, 255, 0); }},
        {"<strike>", "FL", [](const rt::Document& d) {
             return CharAt(d, Utf8("strikeword")).strike && !CharAt(d, Utf8("plainword")).strike; }},
        {"<del>", "F", [](const rt::Document& d) { return CharAt(d, Utf8("delword")).strike; }},
        {"colour", "FL", [](const rt::Document& d) { return CharAt(d, Utf8("redword")).fg == qRgb(255, 0, 0); }},
        {"sizes in points", "FL", [](const rt::Document& d) {
             return CharAt(d, Utf8("bigword")).size == 20.0f && CharAt(d, Utf8("plainword")).size == 12.0f; }},
        {"text with no size is 12 pt", "F", [](const rt::Document& d) { return CharAt(d, Utf8("nosizeword")).size == 12.0f; }},
        {"a heading is twice the default size", "F", [](const rt::Document& d) {
             return CharAt(d, Utf8("headword")).size == 24.0f && CharAt(d, Utf8("headword")).bold; }},
        {"indents in inches", "FL", [](const rt::Document& d) {
             const rt::ParagraphFormat f = ParaAt(d, Utf8("inchpara"));
             return near(f.leftIndent, 1440) && near(f.firstIndent, 720) && near(f.spaceAfter, 0.17 * 1440); }},
        {"indents in cm, mm and pt", "F", [](const rt::Document& d) {
             const rt::ParagraphFormat f = ParaAt(d, Utf8("cmpara"));
             return near(f.leftIndent, 1440) && near(f.firstIndent, 567) && near(f.spaceBefore, 120); }},
        {"a page break before a paragraph", "FL", [](const rt::Document& d) {
             const qsizetype at = d.text.indexOf(QStringLiteral("breakpara"));
             return at > 0 && d.text.at(at - 1) == QChar(0x000C) && d.text.count(QChar(0x000C)) == 1; }},
        {"no colour behind a table's cells (background: transparent)", "FL", [](const rt::Document& d) {
             const rt::TableCell* c = cellWith(d, "cellone");
             return c && c->shading == 0u; }},
        {"a cell's own colour under its transparent paragraph", "FL", [](const rt::Document& d) {
             const rt::TableCell* c = cellWith(d, "shadedcell");
             return c && c->shading == qRgb(255, 204, 0); }},
        {"the picture beside the page", "FL", [](const rt::Document& d) {
             return d.attachments.size() == 1 && d.attachments[0].format == QStringLiteral("png") &&
                    !QImage::fromData(d.attachments[0].data).isNull() && d.attachments[0].width == 30; }},
    };
    return table;
}

// The picture is kept when the document is saved as RTF, and as RTFD.
void expectPictureSaved(const rt::Document& d, const vmtest::TempDir& dir) {
    ASSERT_EQ(d.attachments.size(), 1u);
    const rt::Document back = rt::ReadRTF(rt::WriteRTF(d));
    ASSERT_EQ(back.attachments.size(), 1u);
    EXPECT_EQ(back.attachments[0].data, d.attachments[0].data);
    ASSERT_TRUE(rt::WriteRTFD(d, q(dir.file("saved.rtfd"))));
    rt::Document package;
    ASSERT_TRUE(rt::ReadRTFD(q(dir.file("saved.rtfd")), package));
    ASSERT_EQ(package.attachments.size(), 1u);
    EXPECT_EQ(package.attachments[0].data, d.attachments[0].data);
}

void expectFeatures(const rt::Document& d, char from) {
    for (const LoFeature& f : loFeatures())
        if (std::strchr(f.from, from)) EXPECT_TRUE(f.holds(d)) << f.name << "\n  read: " << rt::ToPlainText(d).toStdString();
}

TEST(HtmlRead, LibreOfficeDialect) {
    vmtest::TempDir dir;
    dir.write("lo.html", ReadFixture("html/libreoffice.html").toStdString());
    dir.write("pic_html_1.png", png(4, 2, Qt::blue).toStdString());
    const Opened o = open(dir.file("lo.html"));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(Invariants(o.doc), "");
    expectFeatures(o.doc, 'F');
    // Saved as RTF, no black boxes come along either.
    const rt::Document back = rt::ReadRTF(rt::WriteRTF(o.doc));
    EXPECT_EQ(CharAt(back, Utf8("plainword")).bg, 0u);
    EXPECT_EQ(CharAt(back, Utf8("nosizeword")).size, 12.0f);
    expectPictureSaved(o.doc, dir);
}

// The same features in the HTML LibreOffice writes itself, from an RTF that holds them.
TEST(HtmlRead, WhatLibreOfficeWrites) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed";
    vmtest::TempDir dir;
    const QByteArray pic = png(4, 4, Qt::blue);
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Liberation Serif;}{\\colortbl;\\red255\\green0\\blue0;\\red255\\green204\\blue0;}\\f0\\fs24 "
                            "plainword {\\strike strikeword} {\\cf1 redword} {\\fs40 bigword}\\par"
                            "\\pard\\li1440\\fi720\\sa245 inchpara\\par\\pard\\page breakpara\\par "
                            "\\trowd\\cellx2000\\clcbpat2\\cellx4000\\pard\\intbl cellone\\cell\\pard\\intbl shadedcell\\cell\\row\\pard "
                            "{\\pict\\pngblip\\picw4\\pich4\\picwgoal600\\pichgoal600 " + pic.toHex().toStdString() +
                            "} picturepara\\par}";
    dir.write("probe.rtf", rtf);
    const QString d = q(dir.path());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + d + QStringLiteral("/lo-profile"),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
                      QStringLiteral("--outdir"), d + QStringLiteral("/lo"), d + QStringLiteral("/probe.rtf")});
    ASSERT_TRUE(p.waitForFinished(120000)) << "soffice timed out";
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    const Opened o = open(dir.file("lo/probe.html"));
    ASSERT_TRUE(o.ok) << "no HTML written";
    EXPECT_EQ(Invariants(o.doc), "");
    expectFeatures(o.doc, 'L');
    expectPictureSaved(o.doc, dir);
}

// A page break in a page comes back as the form feed the model holds, wherever the page has it:
// on a paragraph (before or after it) or within a line, as this program's own pages write it.
TEST(HtmlRead, PageBreaksComeBackAsTheModelHoldsThem) {
    vmtest::TempDir dir;
    struct Case {
        const char* html;
        const char16_t* text;
    };
    const Case cases[] = {
        {"<p>one</p><p style=\"page-break-before: always\">two</p>", u"one\n\ftwo"},
        {"<p style=\"PAGE-BREAK-AFTER:always\">one</p><p>two</p>", u"one\f\ntwo"},
        {"<p>one<br style=\"page-break-before:always\">two<br>three</p>", u"one\ftwo\u2028three"},
        {"<p>one</p><p style=\"page-break-before: auto\">two</p>", u"one\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const Opened o = openPage(dir, c.html);
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(o.doc.text, QString::fromUtf16(c.text));
        EXPECT_EQ(Invariants(o.doc), "");
    }
    // What this program's HTML writer makes of a document's breaks is read back as they were.
    const rt::Document paged = rt::ReadRTF("{\\rtf1 first\\par\\page\\pard second\\par third\\page fourth\\par}");
    ASSERT_EQ(paged.text.count(QChar(0x000C)), 2);
    dir.write("ours.html", rt::ToHTML(paged).toStdString());
    const Opened back = open(dir.file("ours.html"));
    ASSERT_TRUE(back.ok);
    // (the import ends the last paragraph without a mark of its own)
    EXPECT_EQ(back.doc.text, paged.text.chopped(1));
}

// A table takes no empty paragraph before or after it that the page does not have, as an RTF
// of the same page has none: LibreOffice's pages end every table with one more line otherwise.
// The empty paragraphs LibreOffice writes (<p><br/></p>) stay.
TEST(HtmlRead, TablesBringNoEmptyParagraphsOfTheirOwn) {
    vmtest::TempDir dir;
    struct Case {
        const char* html;
        const char16_t* text;
    };
    const Case cases[] = {
        {"<table><tr><td><p>a</p></td></tr></table><p>End</p>", u"a\nEnd"},
        {"<p>x</p>\n<table><tr><td>\n<p>a</p>\n</td><td>b</td></tr></table>\n<p style=\"text-align:center\">End</p>", u"x\na\nb\nEnd"},
        {"<p>x</p><table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table><p>End</p>", u"x\na\n\nb\nEnd"},
        {"<p>x</p><p><br/>\n</p><table><tr><td>a</td></tr></table><p><br/>\n</p><p>End</p>", u"x\n\u2028\na\n\u2028\nEnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const Opened o = openPage(dir, c.html);
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(o.doc.text, QString::fromUtf16(c.text));
        EXPECT_EQ(Invariants(o.doc), "");
        ASSERT_EQ(o.doc.tables.size(), c.html == cases[2].html ? 2u : 1u);
    }
    // the paragraph after the table keeps its own formats
    const Opened o = openPage(dir, "<table><tr><td>a</td></tr></table><p style=\"text-align:center\"><b>End</b></p>");
    EXPECT_EQ(ParaAt(o.doc, Utf8("End")).align, rt::Align::Center);
    EXPECT_TRUE(CharAt(o.doc, Utf8("End")).bold);
}

// A picture over the attachment limit is not read, and the user is told which one.
TEST(HtmlRead, APictureOverTheLimitIsLeftOutAndNamed) {
    vmtest::TempDir dir;
    dir.write("page.html", "<html><body><p>a <img src=\"huge.png\"> b</p></body></html>");
    dir.write("huge.png", png(2, 2, Qt::green).toStdString());
    ASSERT_EQ(::truncate(dir.file("huge.png").c_str(), (qint64(256) << 20) + 1), 0);
    const Opened o = open(dir.file("page.html"));
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.doc.attachments.size(), 1u);
    EXPECT_TRUE(o.doc.attachments[0].data.isEmpty());
    ASSERT_EQ(o.leftOut.size(), 1);
    EXPECT_TRUE(o.leftOut[0].contains(Utf8("「huge.png」"))) << o.leftOut[0].toStdString();
}

QByteArray repeat(const char* piece, int n, const char* head = "<html><body>", const char* tail = "") {
    QByteArray out = head;
    for (int i = 0; i < n; ++i) out += QByteArray(piece).replace("#", QByteArray::number(i));
    return out + tail;
}

// Nesting beyond the limit loses its tags, never its text; pages that only look deep
// (elements whose end tags may be left out) lose nothing and are not reported.
TEST(HtmlRead, NestingIsBoundedAndTextKept) {
    const struct {
        const char* name;
        QByteArray html;
        bool cut;
        std::function<bool(const rt::Document&, const QString&)> holds;
    } cases[] = {
        {"deep div", repeat("<div>d#", 20000), true, [](const rt::Document&, const QString& t) {
             return t.startsWith(QStringLiteral("d0")) && t.contains(QStringLiteral("d19999")); }},
        {"deep bold", repeat("<b>b#", 5000), true, [](const rt::Document& d, const QString& t) {
             return t.contains(QStringLiteral("b4999")) && CharAt(d, QStringLiteral("b4999")).bold; }},
        {"deep tables", repeat("<table><tr><td>L#</td><td>", 400, "<html><body>", "last"), true,
         [](const rt::Document&, const QString& t) {
             // the text of the flattened cells in order, one cell apart from the next
             qsizetype at = 0;
             for (int i = 0; i < 400; ++i)
                 if ((at = t.indexOf(QStringLiteral("L%1").arg(i), at)) < 0) return false;
             return !t.contains(QStringLiteral("L398L399")) && t.contains(QStringLiteral("L399 last")); }},
        {"paragraphs left open", repeat("<p>p#", 3000), false, [](const rt::Document& d, const QString&) {
             return d.paragraphs.size() >= 3000 && ParaAt(d, QStringLiteral("p2999")).tableDepth == 0; }},
        {"items left open", repeat("<li>i#", 3000, "<html><body><ul>"), false, [](const rt::Document& d, const QString&) {
             return d.paragraphs.size() >= 3000 && ParaAt(d, QStringLiteral("i2999")).list >= 0; }},
        {"cells and rows left open", repeat("<tr><td>r#a<td>r#b", 500, "<html><body><table>"), false,
         [](const rt::Document& d, const QString&) {
             return d.tables.size() == 1 && d.tables[0].rows.size() == 500 && d.tables[0].rows[499].cells.size() == 2; }},
        {"definitions left open", repeat("<dt>t#<dd>d#", 1000, "<html><body><dl>"), false,
         [](const rt::Document&, const QString& t) { return t.contains(QStringLiteral("d999")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vmtest::TempDir dir;
        dir.write("page.html", c.html.toStdString());
        const Opened o = open(dir.file("page.html"));
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(Invariants(o.doc), "");
        const QString text = rt::ToPlainText(o.doc);
        EXPECT_TRUE(c.holds(o.doc, text)) << text.left(200).toStdString() << " ... " << text.right(200).toStdString();
        const bool told = o.leftOut.join(u' ').contains(QString::number(rt::kMaxHtmlDepth));
        EXPECT_EQ(told, c.cut) << o.leftOut.join(u' ').toStdString();
    }
}

// The page as the import gets it: what the bounding and the dialect change, and what they
// leave alone.
TEST(HtmlRead, PreparedSource) {
    const struct { const char* in; const char* out; } cases[] = {
        {"<p style=\"margin-left: 1in; text-indent: 2.54cm; margin-top: 6pt\">x</p>",
         "<p style=\"margin-left: 96px; text-indent: 96px; margin-top: 8px\">x</p>"},
        {"<span style='font-size: 0.5in'>a</span><font style=\"font-size: 12pt\">b</font>",
         "<span style='font-size: 36pt'>a</span><font style=\"font-size: 12pt\">b</font>"},
        {"<style>p { margin-bottom: 0.25cm; line-height: 115% } a:link { color: #000080 }</style>",
         "<style>p { margin-bottom: 9.45px; line-height: 115% } a:link { color: #000080 }</style>"},
        {"<strike>a</strike><DEL>b</DEL><s>c</s>", "<s>a</s><s>b</s><s>c</s>"},
        {"<script>if (a < b) x = '<div>';</script><!-- <div> --><p title=\"a>b\">t</p>",
         "<script>if (a < b) x = '<div>';</script><!-- <div> --><p title=\"a>b\">t</p>"},
        {"1 < 2 and <3 <br/> <img src=a.png>", "1 < 2 and <3 <br/> <img src=a.png>"},
        {"<p>unclosed <b attr=\"", "<p>unclosed <b attr=\""},
    };
    for (const auto& c : cases) {
        bool cut = true;
        EXPECT_EQ(rt::PrepareHtml(Utf8(c.in), &cut), Utf8(c.out));
        EXPECT_FALSE(cut) << c.in;
    }
}

} // namespace

namespace {

// One picture named many ways (a query, "./") is read once and shared, so a small page
// beside a large picture cannot multiply it.
TEST(HtmlRead, OnePictureNamedManyWaysIsReadOnce) {
    vmtest::TempDir dir;
    const QByteArray pic = png(64, 64, Qt::darkGreen);
    dir.write("pic.png", pic.toStdString());
    QByteArray page = "<html><body><p>";
    for (int i = 0; i < 200; ++i) page += "<img src=\"" + QByteArray(i % 2 ? "./" : "") + "pic.png?" + QByteArray::number(i) + "\"> ";
    dir.write("page.html", (page + "</p></body></html>").toStdString());
    const Opened o = open(dir.file("page.html"));
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.doc.attachments.size(), 200u);
    for (const rt::Attachment& a : o.doc.attachments) {
        ASSERT_EQ(a.data, pic);
        // the same bytes, not a copy each
        EXPECT_EQ(a.data.constData(), o.doc.attachments[0].data.constData());
    }
}

} // namespace

// A table's cells, each as "text right valign shading lines merge", rows apart by "/".
std::string cells(const rt::Document& d) {
    std::string out;
    if (d.tables.empty()) return "no table";
    auto line = [](const rt::Border& b) {
        return b.style == rt::Border::None ? std::string("-")
                                           : std::to_string(int(b.style)) + ":" + std::to_string(b.width) + ":" + std::to_string(b.colour & 0xffffff);
    };
    for (const rt::TableRow& r : d.tables.front().rows) {
        if (!out.empty()) out += " / ";
        for (const rt::TableCell& c : r.cells) {
            const int from = d.paragraphs[size_t(c.firstParagraph)].start;
            const int end = c.firstParagraph + c.paragraphCount;
            const int to = end < int(d.paragraphs.size()) ? d.paragraphs[size_t(end)].start - 1 : int(d.text.size());
            out += "[" + d.text.mid(from, to - from).toStdString() + " " + std::to_string(c.right) + " v" + std::to_string(int(c.valign)) +
                   " " + std::to_string(c.shading & 0xffffff) + " " + line(c.borderTop) + line(c.borderRight) + line(c.borderBottom) +
                   line(c.borderLeft) + " m" + std::to_string(int(c.hMerge)) + std::to_string(int(c.vMerge)) + "]";
        }
    }
    return out;
}

// Our HTML opened again holds the cells it was written from: widths, alignment, shading, lines
// and merges down (a merge across is a cell as wide as the two, as LibreOffice writes it).
TEST(HtmlRead, OurTablesComeBackAsTheyWereWritten) {
    vmtest::TempDir dir;
    const char* colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    struct Case {
        const char* what;
        QByteArray rtf;
    };
    const Case cases[] = {
        {"LibreOffice's merged, shaded, borderless table", ReadFixture("rtf/libreoffice-merged-shaded-cells.rtf")},
        {"lines of each kind on one cell",
         QByteArray("{\\rtf1") + colours +
             "\\trowd\\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clbrdrb\\brdrdb\\brdrw45\\brdrcf2\\clbrdrl\\brdrdot\\brdrw30"
             "\\clbrdrr\\brdrdash\\brdrw15\\cellx1440\\clvertalb\\cellx2880\\intbl a\\cell b\\cell\\row\\pard after}"},
        {"a merge down under uneven rows",
         QByteArray("{\\rtf1") + colours +
             "\\trowd\\clcbpat2\\clvmgf\\cellx1200\\cellx4800\\intbl a\\cell b\\cell\\row"
             "\\trowd\\clcbpat2\\clvmrg\\cellx1200\\cellx3000\\cellx4800\\intbl\\cell c\\cell d\\cell\\row\\pard after}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::Document from = ReadRtf(c.rtf);
        dir.write("page.html", rt::ToHTML(from).toStdString());
        const Opened o = open(dir.file("page.html"));
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(cells(o.doc), cells(from));
        EXPECT_EQ(Invariants(o.doc), "");
    }
    // a merge across comes back as one cell over both columns, and is written as it was
    const rt::Document across = ReadRtf(QByteArray("{\\rtf1\\trowd\\clmgf\\cellx1440\\clmrg\\cellx2880\\cellx4320\\intbl a\\cell\\cell b\\cell\\row"
                                                    "\\trowd\\cellx1440\\cellx2880\\cellx4320\\intbl c\\cell d\\cell e\\cell\\row\\pard after}"));
    dir.write("page.html", rt::ToHTML(across).toStdString());
    const Opened o = open(dir.file("page.html"));
    EXPECT_EQ(cells(o.doc), "[a 2880 v0 0 ---- m00][b 4320 v0 0 ---- m00] / [c 1440 v0 0 ---- m00][d 2880 v0 0 ---- m00][e 4320 v0 0 ---- m00]");
    auto table = [](const QByteArray& page) {   // the table's and the cells' tags
        static const QRegularExpression tag(QStringLiteral("<(table|tr|td)[ >][^>]*>"));
        QString tags;
        for (auto m = tag.globalMatch(QString::fromUtf8(page)); m.hasNext();) tags += m.next().captured(0);
        return tags.toStdString();
    };
    EXPECT_EQ(table(rt::ToHTML(o.doc)), table(rt::ToHTML(across)));
}

// A copy's HTML of a table says each cell's alignment and lines as LibreOffice reads them (a valign
// attribute, one rule a side), and pasted here again it gives the same cells.
TEST(HtmlRead, ACopiedTableSaysItsAlignmentAndLinesAsOtherProgramsRead) {
    const rt::Document from = ReadRtf(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\pard before\\par"
        "\\trowd\\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clbrdrb\\brdrdb\\brdrw45\\brdrcf2\\clbrdrl\\brdrdot\\brdrw30"
        "\\clvertalc\\cellx1440\\clvertalb\\cellx2880\\cellx4320\\intbl a\\cell b\\cell c\\cell\\row\\pard after}");
    QTextDocument view;
    rt::ToQTextDocumentAsRead(rt::Document(from), view);
    QTextCursor all(&view);
    all.select(QTextCursor::Document);
    const QString copied = rt::SelectionHtml(all);
    static const QRegularExpression td(QStringLiteral("<td[ >][^>]*>"));
    std::vector<std::string> tags;
    for (auto m = td.globalMatch(copied); m.hasNext();) tags.push_back(m.next().captured(0).toStdString());
    ASSERT_EQ(tags.size(), 3u) << copied.toStdString();
    EXPECT_NE(tags[0].find("valign=\"middle\""), std::string::npos) << tags[0];
    EXPECT_NE(tags[0].find("border-top:1px solid #ff0000;"), std::string::npos) << tags[0];
    EXPECT_NE(tags[0].find("border-bottom:3px double #0000ff;"), std::string::npos) << tags[0];
    EXPECT_NE(tags[0].find("border-left:2px dotted"), std::string::npos) << tags[0];
    EXPECT_EQ(tags[0].find("border-top-style"), std::string::npos) << tags[0];
    EXPECT_EQ(tags[0].find("border-right"), std::string::npos) << tags[0];
    EXPECT_NE(tags[1].find("valign=\"bottom\""), std::string::npos) << tags[1];
    EXPECT_NE(tags[2].find("valign=\"top\""), std::string::npos) << tags[2];
    EXPECT_EQ(tags[2].find("border"), std::string::npos) << tags[2];
    // pasted back: the cells it was copied from
    QTextDocument pasted;
    rt::ReadHtmlIntoQTextDocument(copied, QString(), pasted);
    EXPECT_EQ(cells(rt::FromQTextDocument(pasted)), cells(from));
}
