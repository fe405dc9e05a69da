// PDF of the view: one page the size of its bounds with real text. Printing uses
// the one page setup that the page layout panel changes.
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/appkit/NSData.h"
#include "platform/appkit/PageSetup.h"
#include "platform/richtext/PdfExport.h"
#include "tests/platform/appkit/AppKitFixture.h"
#include "tests/support/TempDir.h"

namespace {

using objc::id;
using vmtest::AppKitTest;

// The page sizes a PDF declares, in points.
std::vector<QSizeF> mediaBoxes(const QByteArray& pdf) {
    std::vector<QSizeF> out;
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                         m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return out;
}

// The text pdftotext finds, or nullopt when it is not installed.
std::optional<QString> pdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(tool, {"-enc", "UTF-8", path, "-"});
    p.waitForFinished(20000);
    // Shared glyphs of CJK fonts may come back as their compatibility forms (a radical for 日).
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

class PdfPrintTest : public AppKitTest {
protected:
    vmtest::TempDir dir;
};

TEST_F(PdfPrintTest, PdfOfTheBoundsIsOnePageOfThatSizeWithTheText) {
    send(view, "setString:", "Velmarine PDF\n日本語の文章です。\nThe end line.");
    const objc::NSRect bounds = send<objc::NSRect>(view, "bounds");
    EXPECT_NEAR(bounds.size.width, editor()->viewport()->width(), 1.0);
    EXPECT_GE(bounds.size.height, editor()->viewport()->height() - 1.0);

    auto data = objc::Ref<>::adopt(send<id>(view, "dataWithPDFInsideRect:", bounds));
    ASSERT_NE(data, nullptr);
    const QByteArray pdf = appkit::BytesOf(data.get());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const auto pages = mediaBoxes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // the view's size in points
    EXPECT_NEAR(pages[0].width(), bounds.size.width * rt::PointsPerViewUnit(), 0.5);
    EXPECT_NEAR(pages[0].height(), bounds.size.height * rt::PointsPerViewUnit(), 0.5);

    const QString path = QString::fromStdString(dir.file("view.pdf"));
    ASSERT_TRUE(send<objc::BOOL>(data.get(), "writeToFile:atomically:", path.toStdString(), objc::YES));
    if (auto t = pdfText(path)) {
        EXPECT_TRUE(t->contains("Velmarine PDF")) << t->toStdString();
        EXPECT_TRUE(t->contains("日本語の文章です。")) << t->toStdString();
    } else {
        // Real text brings its fonts with it; a picture would not.
        EXPECT_TRUE(pdf.contains("/FontFile") || pdf.contains("/Font"));
    }
}

TEST_F(PdfPrintTest, AnEmptyRectangleGivesNoData) {
    send(view, "setString:", "x");
    EXPECT_EQ(send<id>(view, "dataWithPDFInsideRect:", objc::NSMakeRect(0, 0, 0, 100)), nullptr);
}

TEST_F(PdfPrintTest, PrintUsesThePageSetupThatThePageLayoutPanelChose) {
    const QString out = QString::fromStdString(dir.file("printed.pdf"));
    // The user picks A5 in the page layout panel and accepts the print panel.
    QStringList panels;
    fw::services().pageSetupDialog = [&](QDialog& d) {
        panels << d.metaObject()->className();
        QPrinter& p = appkit::PageSetup::Printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    };
    // The page layout panel of the shared application, as File > Page Setup runs it.
    id app = send<id>(objc::NSClassFromString("NSApplication"), "sharedApplication");
    send(app, "runPageLayout:", static_cast<id>(nullptr));
    EXPECT_EQ(panels, QStringList{"QPageSetupDialog"});
    appkit::PageSetup::Printer().setPageSize(QPageSize(QPageSize::A5));

    send(view, "setString:", "Printed through the shared page setup.");
    send(view, "print:", static_cast<id>(nullptr));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto pages = mediaBoxes(f.readAll());
    ASSERT_FALSE(pages.empty());
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    EXPECT_NEAR(pages[0].width(), a5.width(), 1.0);
    EXPECT_NEAR(pages[0].height(), a5.height(), 1.0);
    if (auto t = pdfText(out)) EXPECT_TRUE(t->contains("Printed through the shared page setup."));
    EXPECT_EQ(panels, (QStringList{"QPageSetupDialog", "QPrintDialog"}));

    // A cancelled print panel prints nothing.
    QFile::remove(out);
    fw::services().pageSetupDialog = [](QDialog&) { return false; };
    send(view, "print:", static_cast<id>(nullptr));
    EXPECT_FALSE(QFile::exists(out));
}

// A page break read from a file starts a new page in print; each page holds its own text.
TEST_F(PdfPrintTest, APageBreakStartsANewPageInPrint) {
    const QString out = QString::fromStdString(dir.file("pages.pdf"));
    fw::services().pageSetupDialog = [&](QDialog&) {
        QPrinter& p = appkit::PageSetup::Printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    };
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", vmtest::Fixture("rtf/libreoffice-picture-emoji-page-ruby.rtf")));
    send(view, "print:", static_cast<id>(nullptr));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(mediaBoxes(f.readAll()).size(), 2u);
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return;
    for (int page : {1, 2}) {
        QProcess p;
        p.start(tool, {"-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8", out, "-"});
        p.waitForFinished(20000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(text.contains("page one"), page == 1) << page << ": " << text.toStdString();
        EXPECT_EQ(text.contains("page two"), page == 2) << page << ": " << text.toStdString();
    }
    // Without the break the same text is one page.
    send(view, "setString:", "page one\npage two");
    send(view, "print:", static_cast<id>(nullptr));
    QFile again(out);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(mediaBoxes(again.readAll()).size(), 1u);
}

// A break inside a paragraph (older Word writes "text\\page text") puts the text after it
// on the next page, as LibreOffice does; the document in the view keeps its paragraphs.
TEST_F(PdfPrintTest, TextAfterABreakInsideAParagraphIsPrintedOnTheNextPage) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString out = QString::fromStdString(dir.file("inside.pdf"));
    fw::services().pageSetupDialog = [&](QDialog&) {
        QPrinter& p = appkit::PageSetup::Printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    };
    struct Case {
        const char* rtf;
        std::vector<QStringList> pages;  // the words each page holds, in order
    };
    // 一頁 / 二頁 / 三頁 as \u escapes.
    const std::vector<Case> cases = {
        {R"({\rtf1\ansi \u19968?\u38913? one\page \u20108?\u38913? two\par})", {{"一頁", "one"}, {"二頁", "two"}}},
        {R"({\rtf1\ansi one\page two\page three\par})", {{"one"}, {"two"}, {"three"}}},
        {R"({\rtf1\ansi one\page\par two\par})", {{"one"}, {"two"}}},
        {R"({\rtf1\ansi one\par \page two\page three\par})", {{"one"}, {"two"}, {"three"}}},
        {R"({\rtf1\ansi {\*\pn\pnlvlblt}\pard\pnlvlblt\fi-360\li720 item one\page item two\par})",
         {{"one"}, {"two"}}},
    };
    for (const Case& c : cases) {
        dir.write("inside.rtf", c.rtf);
        ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file("inside.rtf"))) << c.rtf;
        QTextDocument* doc = editor()->document();
        const int blocks = doc->blockCount();
        const QString text = doc->toPlainText();
        send(view, "print:", static_cast<id>(nullptr));
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.rtf;
        ASSERT_EQ(mediaBoxes(f.readAll()).size(), c.pages.size()) << c.rtf;
        QStringList all;
        for (const QStringList& words : c.pages) all << words;
        for (size_t page = 0; page < c.pages.size(); ++page) {
            QProcess p;
            p.start(tool, {"-f", QString::number(page + 1), "-l", QString::number(page + 1), "-enc", "UTF-8", out, "-"});
            p.waitForFinished(20000);
            const QString got = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
            for (const QString& word : all)
                EXPECT_EQ(got.contains(word), c.pages[page].contains(word))
                    << c.rtf << " page " << page + 1 << ": " << got.toStdString() << " (" << word.toStdString() << ")";
        }
        EXPECT_EQ(doc->blockCount(), blocks) << c.rtf;
        EXPECT_EQ(doc->toPlainText(), text) << c.rtf;
    }
}

} // namespace
