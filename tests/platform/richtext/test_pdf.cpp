// PDF of the view as PDF readers see it: the text they take out, the pages,
// the fonts and the drawing (poppler's tools stand for the readers).
#include "platform/richtext/PdfExport.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <map>

using namespace rttest;

namespace {

// Gives an empty string when the program is not on the PATH; the tests take that as their cue to
// skip.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Output of a poppler tool run on `pdf`.
QString popplerOutput(const QString& program, QStringList args, const QByteArray& pdf, vmtest::TempDir& dir) {
    // Each call overwrites the same out.pdf, so one directory can serve several calls as long as
    // each has run to its end before the next.
    dir.write("out.pdf", pdf.toStdString());
    args.push_back(QString::fromStdString(dir.file("out.pdf")));
    // Without the "-" pdftotext writes a .txt file beside its input and standard output stays
    // empty; pdffonts prints there by itself.
    if (program.endsWith(QStringLiteral("pdftotext"))) args.push_back(QStringLiteral("-"));
    QProcess p;
    p.start(program, args);
    // The result is not looked at here: a tool that does not start or does not end within a minute
    // shows up as empty or partial text in the caller's checks.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void load(QTextDocument& q, const char* rtf) { rt::ToQTextDocument(rt::ReadRTF(QByteArray(rtf)), q); }

// Searches the raw bytes of the PDF, in Latin-1 so that each byte is one character, and gives one
// size in points per box, in file order. A box [0 0 300 200] gives 300 by 200; one without exactly
// four numbers is passed over.
std::vector<QSizeF> pageSizes(const QByteArray& pdf) {
    std::vector<QSizeF> sizes;
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[([-0-9. ]+)\\]"));
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QStringList v = it.next().captured(1).split(u' ', Qt::SkipEmptyParts);
        if (v.size() == 4) sizes.emplace_back(v[2].toDouble() - v[0].toDouble(), v[3].toDouble() - v[1].toDouble());
    }
    return sizes;
}

TEST(Pdf, JapaneseTextIsTakenOutAsWrittenFromEmbeddedSubsets) {
    const QString pdftotext = tool("pdftotext"), pdffonts = tool("pdffonts");
    if (pdftotext.isEmpty() || pdffonts.isEmpty()) GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts) is not installed";
    QTextDocument q;
    // Several of these characters (26085 is 日, then 人, 力, 心 and 口) have a twin among the Kangxi
    // radicals that fonts commonly draw with the same glyph. A glyph mapped back to the radical
    // looks right on the page but fails the text comparison below.
    load(q, "{\\rtf1{\\fonttbl{\\f0\\fcharset128 Noto Sans CJK JP;}{\\f1 DejaVu Sans;}}"
            "\\f0 \\u26085\\u26412\\u35486\\u12398\\u25991\\u31456\\u12290\\u12288\\u20154\\u21147\\u24515\\u21475\\par"
            "\\f1 Latin text}");
    vmtest::TempDir dir;
    const QByteArray pdf = rt::PDFOfDocument(q, QRectF(0, 0, 400, 200));
    const QString text = popplerOutput(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8")}, pdf, dir);
    EXPECT_TRUE(text.contains(Utf8("日本語の文章。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Utf8("人力心口"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Latin text"))) << text.toStdString();
    // a radical that is the document's own text stays a radical
    QTextDocument radical;
    load(radical, "{\\rtf1\\uc0{\\fonttbl{\\f0\\fcharset128 Noto Sans CJK JP;}}\\f0 \\u12103  radical}");
    const QString kept = popplerOutput(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8")},
                                       rt::PDFOfDocument(radical, QRectF(0, 0, 400, 100)), dir);
    EXPECT_TRUE(kept.contains(Utf8("\u2F47 radical"))) << kept.toStdString();
    // every font is embedded, as a subset
    const QStringList rows = popplerOutput(pdffonts, {}, pdf, dir).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // With no rows the loop below would check nothing and pass.
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
        const QStringList cols = row.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5) << row.toStdString();
        // A subset font's name starts with a tag of six capitals and a plus sign.
        EXPECT_TRUE(cols[0].contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")))) << row.toStdString();
        // The embedded and subset columns stand side by side. They are matched as a pair in the
        // whole row because the font type before them can contain spaces, which shifts the column
        // numbers.
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("\\syes\\s+yes\\s")))) << row.toStdString();
    }
}

TEST(Pdf, TallViewIsCutIntoPagesBetweenLines) {
    QTextDocument q;
    QByteArray rtf = "{\\rtf1\\fs40 ";
    for (int i = 0; i < 1400; ++i) rtf += "Line " + QByteArray::number(i) + "\\par ";
    rtf += "Last}";
    load(q, rtf.constData());
    // The width has to be set before the height is measured, since line wrapping and so the height
    // depend on it.
    q.setTextWidth(300);
    const double height = q.documentLayout()->documentSize().height();
    const double pt = rt::PointsPerViewUnit();
    ASSERT_GT(height * pt, 2 * rt::kMaxPdfPageHeight) << "the fixture must need three pages";
    const QByteArray pdf = rt::PDFOfDocument(q, QRectF(0, 0, 300, height));
    const std::vector<QSizeF> pages = pageSizes(pdf);
    ASSERT_EQ(pages.size(), 3u);
    double total = 0;
    // Page heights may differ because a cut falls between lines, but their sum must equal the
    // view's height: nothing dropped and nothing shown twice.
    for (const QSizeF& s : pages) {
        EXPECT_NEAR(s.width(), 300 * pt, 0.5);
        EXPECT_LE(s.height(), rt::kMaxPdfPageHeight + 0.5);
        total += s.height();
    }
    EXPECT_NEAR(total, height * pt, 1.0);
    // a view within the limit stays one page
    EXPECT_EQ(pageSizes(rt::PDFOfDocument(q, QRectF(0, 0, 300, rt::kMaxPdfPageHeight / pt))).size(), 1u);

    // The page sizes are checked before this point, so they are still tested where poppler is
    // missing.
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: page contents not checked";
    vmtest::TempDir dir;
    const QString text = popplerOutput(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8")}, pdf, dir);
    // every line once, whole, in order
    qsizetype at = 0;
    for (int i = 0; i < 1400; ++i) {
        const QString line = QStringLiteral("Line %1\n").arg(i);
        // Searching on from the end of the previous hit enforces the order; a missing line gives
        // -1, which is below `at`.
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, at) << "missing or out of order: " << i;
        at = found + line.size();
    }
    // The forward search steps over a repeated line without noticing, so one line is counted over
    // the whole text.
    EXPECT_EQ(text.count(QStringLiteral("Line 1\n")), 1);
}

// Text keeps its point size: a 12 pt word is as wide as the font makes it at 12 pt, and as
// wide as in LibreOffice's PDF of the same file; the page is the view's size in points.
TEST(Pdf, TextKeepsItsPointSize) {
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // \fs counts half points: 24 is 12 pt and 48 is 24 pt.
    const char* rtf = "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Measuring\\par\\fs48 Doubled}";
    QTextDocument q;
    load(q, rtf);
    vmtest::TempDir dir;
    const QByteArray pdf = rt::PDFOfDocument(q, QRectF(0, 0, 480, 200));
    const std::vector<QSizeF> pages = pageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width(), 480 * rt::PointsPerViewUnit(), 0.5);
    // word widths from the bounding boxes poppler reads
    auto widths = [&](const QByteArray& file) {
        std::map<QString, double> out;
        const QString boxes = popplerOutput(pdftotext, {QStringLiteral("-bbox")}, file, dir);
        static const QRegularExpression word(QStringLiteral("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>([^<]+)</word>"));
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            out[m.captured(3)] = m.captured(2).toDouble() - m.captured(1).toDouble();
        }
        return out;
    };
    const auto ours = widths(pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);   // one pixel a point
    const double at12 = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Measuring"));
    ASSERT_TRUE(ours.count(QStringLiteral("Measuring")));
    EXPECT_NEAR(ours.at(QStringLiteral("Measuring")), at12, at12 * 0.03);
    font.setPixelSize(24);
    // "Doubled" is set at twice the size, hence twice the share of `at12` as tolerance.
    EXPECT_NEAR(ours.at(QStringLiteral("Doubled")), QFontMetricsF(font).horizontalAdvance(QStringLiteral("Doubled")), at12 * 0.06);

    const QString soffice = tool("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed: not compared with its PDF";
    dir.write("same.rtf", rtf);
    QProcess p;
    // A profile of its own inside the temporary directory keeps this run apart from the user's
    // settings and from a LibreOffice that is already open.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + QString::fromStdString(dir.file("lo")), QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), QString::fromStdString(dir.path()),
                      QString::fromStdString(dir.file("same.rtf"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile theirs(QString::fromStdString(dir.file("same.pdf")));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    const auto lo = widths(theirs.readAll());
    ASSERT_TRUE(lo.count(QStringLiteral("Measuring")));
    EXPECT_NEAR(ours.at(QStringLiteral("Measuring")), lo.at(QStringLiteral("Measuring")), lo.at(QStringLiteral("Measuring")) * 0.03);
}

TEST(Pdf, DoubleUnderlineIsDrawnTwice) {
    const QString pdftoppm = tool("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QTextDocument q;
    // Four samples in order: single, double and no underline, then double inside an indented table
    // cell. The capitals have no descenders, so below the baseline only an underline can be dark.
    load(q, "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs80 {\\ul UNDER}\\par {\\uldb UNDER}\\par {\\ul0 UNDER}\\par "
            "\\trowd\\cellx3000\\intbl\\li400 {\\uldb CELL}\\cell\\row}");
    q.setTextWidth(400);
    const QByteArray pdf = rt::PDFOfDocument(q, QRectF(0, 0, 400, q.documentLayout()->documentSize().height()));
    vmtest::TempDir dir;
    dir.write("u.pdf", pdf.toStdString());
    QProcess p;
    // one pixel of the picture per unit of the view
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(72 / rt::PointsPerViewUnit()), QStringLiteral("-gray"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QString::fromStdString(dir.file("u.pdf")), QString::fromStdString(dir.file("u"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage img(QString::fromStdString(dir.file("u.png")));
    ASSERT_FALSE(img.isNull());
    // Dark runs in a column near the end of the word, from the baseline to the line's bottom.
    std::vector<int> lines;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        // Empty blocks, such as those around a table, add no entry, so the result lines up with
        // the four samples.
        if (b.text().isEmpty()) continue;
        const QTextLine l = b.layout()->lineAt(0);
        const QRectF r = q.documentLayout()->blockBoundingRect(b);
        const int x = int(r.left() + l.x() + l.naturalTextWidth() * 0.9);
        int runs = 0;
        bool dark = false;
        // Starts a pixel below the baseline to miss the feet of the letters, and stops at the
        // image's edge, since the layout may reach further than the picture.
        for (int y = int(r.top() + l.y() + l.ascent()) + 1; y < int(r.top() + l.y() + l.height()) && y < img.height(); ++y) {
            const bool d = qGray(img.pixel(x, y)) < 128;
            // Counts only the change from light to dark, so a stroke several pixels thick is one
            // run: light, dark, dark, light, dark gives 2.
            if (d && !dark) ++runs;
            dark = d;
        }
        lines.push_back(runs);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 0, 2}));
}

} // namespace
