// What the text view is given of hostile files: the limits of the conversion into it, the
// sentences saying what they cut, and the rest of the document kept.
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextDocumentLoader.h"
#include "platform/richtext/TabStops.h"
#include "platform/richtext/TextFileReader.h"
#include "platform/richtext/ViewFamilies.h"
#include "tests/support/NestedTables.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <QTextImageFormat>
#include <cmath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

int deepestTable(QTextFrame* frame) {
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, deepestTable(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

struct Opened {
    QTextDocument doc;
    QStringList leftOut;
};

void open(const vmtest::TempDir& dir, const std::string& name, const QByteArray& bytes, Opened& o) {
    dir.write(name, bytes.toStdString());
    o.leftOut << QStringLiteral("stale");
    ASSERT_TRUE(rt::ReadTextFileIntoQTextDocument(QString::fromStdString(dir.file(name)), o.doc, &o.leftOut));
}

TEST(ViewLimits, TablesNestedTooDeepLoseOnlyTheirFrames) {
    const int cap = rt::kMaxTableDepthInView;
    const struct { const char* file; int depth; } cases[] = {
        {"a.rtf", 1}, {"a.rtf", cap}, {"a.rtf", cap + 1}, {"a.rtf", 24}, {"a.html", cap}, {"a.html", cap + 1}, {"a.html", 60},
    };
    vmtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " depth " + std::to_string(c.depth));
        const bool html = QByteArray(c.file).endsWith(".html");
        Opened o;
        open(dir, c.file, html ? vmtest::NestedTablesHtml(c.depth) : vmtest::NestedTablesRtf(c.depth), o);
        EXPECT_EQ(deepestTable(o.doc.rootFrame()), std::min(c.depth, cap));
        // Every level's text, in its order, whether its table was kept or not.
        const QString text = o.doc.toPlainText();
        qsizetype at = 0;
        for (int k = 1; k <= c.depth; ++k) {
            const qsizetype found = text.indexOf(QStringLiteral("L%1;").arg(k), at);
            EXPECT_GE(found, at) << "L" << k;
            at = std::max(at, found);
        }
        for (int k = c.depth; k >= 1; --k) {
            const qsizetype found = text.indexOf(QStringLiteral("E%1;").arg(k), at);
            EXPECT_GE(found, at) << "E" << k;
            at = std::max(at, found);
        }
        EXPECT_GT(text.indexOf(QStringLiteral("after"), at), 0);
        if (c.depth > cap) {
            ASSERT_EQ(o.leftOut.size(), 1);
            EXPECT_TRUE(o.leftOut.front().contains(QStringLiteral("表"))) << o.leftOut.front().toStdString();
        } else {
            EXPECT_TRUE(o.leftOut.isEmpty()) << o.leftOut.join(u'|').toStdString();
        }
        // What the view holds is a document of its own: saved, the flattened text stays.
        const rt::Document back = rt::FromQTextDocument(o.doc);
        EXPECT_EQ(Invariants(back), "");
        EXPECT_EQ(back.text.count(QStringLiteral("E1;")), 1);
        EXPECT_EQ(back.text.count(QStringLiteral("L%1;").arg(c.depth)), 1);
    }
}

TEST(ViewLimits, WhatTheReaderLeftOutIsToldOnce) {
    rt::Document d = rt::ReadRTF(vmtest::NestedTablesRtf(rt::kMaxTableDepthInView + 3));
    const QString own = QStringLiteral("添付ファイル「a.dat」は大きすぎるため読み込みませんでした。");
    d.leftOut << own << own;
    QTextDocument q;
    const QStringList told = rt::ToQTextDocument(d, q);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.front(), own);
    EXPECT_TRUE(told.back().contains(QStringLiteral("表")));
}

TEST(ViewLimits, ManyFontsReachTheViewAsFewAndAreSavedByTheirNames) {
    // An installed family, a substituted one, and thousands no font matcher knows.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    QFont::insertSubstitution(QStringLiteral("Substituted Face"), installed);
    QByteArray rtf = "{\\rtf1{\\fonttbl\\f0 " + installed.toUtf8() + ";\\f1 Substituted Face;";
    const int unknown = 3 * rt::ViewFamilies::kUnknownByName;
    for (int i = 0; i < unknown; ++i) rtf += "\\f" + QByteArray::number(i + 2) + " Nofont" + QByteArray::number(i) + ";";
    rtf += "}";
    for (int i = 0; i < unknown + 2; ++i) rtf += "\\f" + QByteArray::number(i) + " x";
    // The known families again after the unknown ones: still by name.
    rtf += "\\f1 s\\f0 i}";
    QTextDocument q;
    rt::ToQTextDocument(rt::ReadRTF(rtf), q);

    QSet<QString> given;
    QString lastTwo;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QStringList fams = it.fragment().charFormat().fontFamilies().toStringList();
            for (const QString& f : fams) given.insert(f);
            lastTwo = (lastTwo + it.fragment().text()).right(2);
            if (it.fragment().text().endsWith(u'i')) EXPECT_EQ(fams, QStringList{installed});
            if (it.fragment().text() == QStringLiteral("s")) EXPECT_EQ(fams, QStringList{QStringLiteral("Substituted Face")});
        }
    EXPECT_EQ(lastTwo, QStringLiteral("si"));
    EXPECT_EQ(given.size(), rt::ViewFamilies::kUnknownByName + 2);
    EXPECT_TRUE(given.contains(installed));

    // Saved, every run keeps its own font.
    const rt::Document back = rt::FromQTextDocument(q);
    QSet<QString> used;
    for (const rt::Run& r : back.runs) {
        const int font = back.charFormats[size_t(r.format)].font;
        if (font >= 0) used.insert(back.fonts[font]);
    }
    EXPECT_EQ(used.size(), unknown + 2);
    EXPECT_TRUE(used.contains(QStringLiteral("Nofont%1").arg(unknown - 1)));
    QFont::removeSubstitutions(QStringLiteral("Substituted Face"));
}

TEST(ViewLimits, PicturesThatShowNothingShareOnePlaceholderAndKeepTheLayoutFinite) {
    const struct { const char* pict; } cases[] = {
        {"{\\pict\\wmetafile8\\picwgoal2147483647\\pichgoal2147483647 00}"},
        {"{\\pict\\wmetafile8\\picwgoal-2147483647\\pichgoal2147483647 00}"},
        {"{\\pict\\emfblip\\picw0\\pich0 0102}"},
        {"{\\pict\\pngblip\\picwgoal200000\\pichgoal20 0102}"},   // not a picture, however named
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pict);
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 200; ++i) rtf += c.pict + QByteArray(i % 10 == 9 ? "\\par " : "");
        QTextDocument q;
        rt::ToQTextDocument(rt::ReadRTF(rtf + "}"), q);
        QSet<QString> names;
        int pictures = 0;
        for (QTextBlock b = q.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isImageFormat()) continue;
                const QTextImageFormat img = f.toImageFormat();
                pictures += int(it.fragment().length());
                names.insert(img.name());
                EXPECT_LE(std::max(img.width(), img.height()), 4000.0);
            }
        EXPECT_EQ(pictures, 200);
        EXPECT_EQ(names.size(), 1);
        EXPECT_FALSE(q.resource(QTextDocument::ImageResource, QUrl(*names.begin())).isNull());
        q.setTextWidth(800);
        const QSizeF size = q.documentLayout()->documentSize();
        EXPECT_GT(size.height(), 0);
        EXPECT_TRUE(std::isfinite(size.height()));
        EXPECT_EQ(rt::FromQTextDocument(q).attachments.size(), 200u);
    }
}

TEST(ViewLimits, ThousandsOfHugePicturesLayOutAndKeepTheirOwnSize) {
    // Each on a line of its own: together far past where the layout's positions overflow.
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 9000; ++i) rtf += "{\\pict\\wmetafile8\\picwgoal2000000\\pichgoal2000000 00}\\par ";
    const rt::Document read = rt::ReadRTF(rtf + "}");
    ASSERT_EQ(read.attachments.size(), 9000u);
    QTextDocument q;
    rt::ToQTextDocument(read, q);
    q.setTextWidth(800);
    const double height = q.documentLayout()->documentSize().height();
    EXPECT_GT(height, 9000 * 16.0);
    EXPECT_LT(height, 33e6);
    // Saved, every picture has the size the file gave it.
    const rt::Document back = rt::FromQTextDocument(q);
    ASSERT_EQ(back.attachments.size(), 9000u);
    for (size_t i : {size_t(0), size_t(4500), size_t(8999)}) {
        EXPECT_DOUBLE_EQ(back.attachments[i].width, read.attachments[i].width) << i;
        EXPECT_DOUBLE_EQ(back.attachments[i].height, read.attachments[i].height) << i;
    }
}

TEST(ViewLimits, ManyLettersAtHugeSizesLayOutAndKeepTheirSizeInTheFile) {
    // Thousands of letters at 1,638 pt, each wider than a line: their height overflowed the
    // layout's fixed point, which never ended. Past the budget they are shown small.
    QByteArray rtf = "{\\rtf1\\ansi {\\fs48 normal} {\\fs3276 ";
    rtf += QByteArray(100, 'W');
    rtf += "}{\\fs3276\\b ";
    rtf += QByteArray(20000, 'W');
    rtf += "}}";
    vmtest::TempDir dir;
    Opened o;
    open(dir, "huge.rtf", rtf, o);
    o.doc.setTextWidth(600);
    const double height = o.doc.documentLayout()->documentSize().height();
    EXPECT_TRUE(std::isfinite(height) && height > 0 && height < 3.0e7) << height;
    EXPECT_EQ(o.leftOut.size(), 1) << o.leftOut.join(u'|').toStdString();
    // Shown: the first run at its size, the run past the budget small; smaller text untouched.
    QTextCursor c(&o.doc);
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontPointSize(), 24);
    c.setPosition(10);
    EXPECT_EQ(c.charFormat().fontPointSize(), 1638);
    c.movePosition(QTextCursor::End);
    EXPECT_EQ(c.charFormat().fontPointSize(), rt::kShrunkTextPt);
    // Read back for a save: every letter at the size the file gave it.
    const rt::Document back = rt::FromQTextDocument(o.doc);
    for (const rt::Run& r : back.runs) {
        if (back.text.mid(r.start, 1) != u"W") continue;
        EXPECT_EQ(back.charFormats[size_t(r.format)].size, 1638.0f) << r.start;
    }
    // A size the user gives such text is the one saved.
    QTextCursor last(&o.doc);
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontPointSize(30);
    last.mergeCharFormat(f);
    const rt::Document resized = rt::FromQTextDocument(o.doc);
    EXPECT_EQ(resized.charFormats[size_t(resized.runs.back().format)].size, 30.0f);
}

TEST(ViewLimits, ALongRowOfTabStopsIsHeldOnceAndKeptWhole) {
    // A full row of stops, then paragraphs that differ only by their indents.
    QByteArray rtf = "{\\rtf1\\pard";
    for (int t = 1; t <= 255; ++t) rtf += "\\tx" + QByteArray::number(t * 60);
    for (int i = 0; i < 300; ++i) rtf += "\\li" + QByteArray::number(i * 3) + " x\\tab y\\par ";
    QTextDocument q;
    const rt::Document read = rt::ReadRTF(rtf + "}");
    // The reader holds the row once for all the paragraph formats that have it.
    ASSERT_GE(read.paragraphFormats.size(), 300u);
    const rt::TabStop* row = nullptr;
    for (const rt::ParagraphFormat& f : read.paragraphFormats) {
        if (f.tabs.empty()) continue;
        if (!row) row = &f.tabs[0];
        EXPECT_EQ(&f.tabs[0], row);
    }
    ASSERT_NE(row, nullptr);
    // A change to a shared row is a row of its own.
    rt::ParagraphFormat changed = read.paragraphFormats[size_t(read.paragraphs[5].format)];
    changed.tabs.push_back({20000, rt::TabStop::Right});
    EXPECT_EQ(changed.tabs.size(), 256u);
    EXPECT_EQ(read.paragraphFormats[size_t(read.paragraphs[5].format)].tabs.size(), 255u);
    EXPECT_FALSE(changed == read.paragraphFormats[size_t(read.paragraphs[5].format)]);
    rt::ToQTextDocument(read, q);

    const void* shared = nullptr;
    int blocks = 0;
    for (QTextBlock b = q.begin(); b.isValid() && blocks < 300; b = b.next(), ++blocks) {
        const QTextBlockFormat f = b.blockFormat();
        EXPECT_EQ(rt::TabStops(f).size(), 255);
        // The layout gets the first stops right of where the line starts, measured from there.
        const QList<QTextOption::Tab> laid = f.tabPositions();
        EXPECT_EQ(laid.size(), 64);
        EXPECT_GT(laid.value(0).position, 0) << "block " << blocks;
        EXPECT_LE(laid.value(0).position, 60 * 96.0 / 1440 + 0.01) << "block " << blocks;
        const QVariantList stops = f.property(rt::kTabStopsProperty).toList();
        if (!shared) shared = stops.constData();
        EXPECT_EQ(stops.constData(), shared) << "block " << blocks;
    }
    // Saved, every paragraph has its whole row, held once.
    const rt::Document back = rt::FromQTextDocument(q);
    ASSERT_GE(back.paragraphFormats.size(), 300u);
    EXPECT_EQ(&back.paragraphFormats[0].tabs[0], &back.paragraphFormats[299].tabs[0]);
    EXPECT_EQ(back.paragraphFormats[size_t(back.paragraphs[299].format)].tabs.size(), 255u);
    EXPECT_EQ(back.paragraphFormats[size_t(back.paragraphs[299].format)].leftIndent, 897);
}

// What fuzzing found, and the shapes that once stopped the window, open as File > Open
// opens them and lay out to a finite height.
TEST(ViewLimits, FuzzRegressionsOpenAndLayOut) {
    QDirIterator it(QStringLiteral(VM_SOURCE_DIR "/fuzz/regressions"), QDir::Files);
    int opened = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QTextDocument q;
        QStringList leftOut;
        if (!rt::ReadTextFileIntoQTextDocument(path, q, &leftOut)) continue;
        ++opened;
        q.setTextWidth(600);
        const QSizeF size = q.documentLayout()->documentSize();
        EXPECT_TRUE(std::isfinite(size.height()) && size.height() >= 0) << size.height();
        const rt::Document back = rt::FromQTextDocument(q);
        EXPECT_EQ(Invariants(back), "");
        if (QFileInfo(path).fileName().contains(QStringLiteral("nested-tables"))) EXPECT_FALSE(leftOut.isEmpty());
    }
    EXPECT_GT(opened, 0);
}

} // namespace
