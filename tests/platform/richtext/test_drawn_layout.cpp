// Tables, paragraph frames, character decorations and hidden text: what the
// window lays out and draws from a file, and what a save of it writes.
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/richtext/RichTextTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace rttest;

namespace {

rt::Document readFixture(const char* name) {
    rt::Document d;
    EXPECT_TRUE(rt::ReadRTF(ReadFixture(std::string("rtf/") + name), d)) << name;
    return d;
}

// The document painted as the text view paints it: Qt's drawing, then the decorations over it.
QImage render(QTextDocument& q, int w = 500, int h = 300) {
    q.setTextWidth(w);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    q.drawContents(&p);
    for (auto* draw : {&rt::DrawBlockFrame, &rt::DrawBlockDecorations})
        for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) draw(p, b, q.documentLayout()->blockBoundingRect(b).topLeft());
    return img;
}

// The first and last rows of [x0, x1) holding a pixel that passes `ink`, or {-1, -1}.
template <typename Ink>
std::pair<int, int> inkRows(const QImage& img, int x0, int x1, int y0, int y1, Ink ink) {
    int first = -1, last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ink(img.pixelColor(x, y))) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}
bool dark(const QColor& c) { return c.lightness() < 100; }

QTextTable* firstTable(QTextDocument& q) {
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next())
        if (auto* t = QTextCursor(b).currentTable()) return t;
    return nullptr;
}

TEST(DrawnTables, CellWidthsMergesAlignmentShadingAndBordersAreReadShownAndSaved) {
    const rt::Document d = readFixture("table-geometry.rtf");
    ASSERT_EQ(d.tables.size(), 1u);
    const rt::Table& t = d.tables[0];
    ASSERT_EQ(t.rows.size(), 3u);
    const rt::TableCell& shaded = t.rows[0].cells[0];
    EXPECT_EQ(shaded.shading, qRgb(200, 230, 255));
    EXPECT_EQ(shaded.borderTop.style, rt::Border::Single);
    EXPECT_EQ(shaded.borderTop.width, 20);
    EXPECT_EQ(shaded.borderTop.colour, qRgb(255, 0, 0));
    EXPECT_EQ(t.rows[0].cells[1].valign, rt::TableCell::Center);
    EXPECT_EQ(t.rows[0].cells[2].valign, rt::TableCell::Bottom);
    EXPECT_EQ(t.rows[1].cells[0].hMerge, rt::TableCell::First);
    EXPECT_EQ(t.rows[1].cells[1].hMerge, rt::TableCell::Continued);
    EXPECT_EQ(t.rows[1].cells[2].vMerge, rt::TableCell::First);
    EXPECT_EQ(t.rows[2].cells[1].vMerge, rt::TableCell::Continued);
    EXPECT_EQ(t.rows[2].cells[0].right, 2880);

    QTextDocument q;
    rt::ToQTextDocument(d, q);
    QTextTable* table = firstTable(q);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);      // merged across
    EXPECT_EQ(table->cellAt(1, 2).rowSpan(), 2);         // merged down
    EXPECT_EQ(table->cellAt(2, 0).columnSpan(), 2);      // a wider cell under two narrow ones
    const QImage img = render(q);
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/table-geometry.png"));

    // Columns of the file's width (1440 twips, 96 px), not of their text.
    const QRectF tallRect = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("tall")).block());
    const QRectF midRect = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("mid")).block());
    const QRectF botRect = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("bot")).block());
    EXPECT_NEAR(midRect.left() - tallRect.left(), 96, 6);
    EXPECT_NEAR(botRect.left() - midRect.left(), 96, 6);
    // Shading under the first cell, below its text's right end.
    EXPECT_EQ(img.pixelColor(int(tallRect.left()) + 80, int(tallRect.center().y())), QColor(200, 230, 255));
    // The top border in red over the shaded cell.
    EXPECT_GE(inkRows(img, int(tallRect.left()) + 20, int(tallRect.left()) + 60, 0, int(tallRect.top()),
                      [](const QColor& c) { return c.red() > 200 && c.green() < 80; }).first, 0);
    // Middle and bottom alignment: the ink of "mid" about the row's middle, of "bot" at its foot.
    const int rowBottom = int(q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("merged")).block()).top()) - 4;
    const auto tall = inkRows(img, int(tallRect.left()) + 1, int(tallRect.left()) + 60, 0, rowBottom, dark);
    const auto mid = inkRows(img, int(midRect.left()) + 1, int(midRect.left()) + 60, tall.first - 1, tall.second + 2, dark);
    const auto bot = inkRows(img, int(botRect.left()) + 1, int(botRect.left()) + 60, tall.first - 1, tall.second + 2, dark);
    ASSERT_GE(mid.first, 0);
    ASSERT_GE(bot.first, 0);
    EXPECT_NEAR((mid.first + mid.second) / 2.0, (tall.first + tall.second) / 2.0, 6);
    EXPECT_NEAR(bot.second, tall.second, 6);

    // Through the window and back, every cell as it was read; a save writes it all.
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
    const QByteArray rtf = rt::WriteRTF(back);
    for (const char* word : {"\\cellx1440", "\\cellx2880", "\\cellx4320", "\\clvertalc", "\\clvertalb", "\\clcbpat",
                             "\\clbrdrt\\brdrs\\brdrw20\\brdrcf", "\\clmgf", "\\clmrg", "\\clvmgf", "\\clvmrg"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    rt::Document again;
    ASSERT_TRUE(rt::ReadRTF(rtf, again));
    EXPECT_EQ(Difference(Flatten(d), Flatten(again)), "");
}

// A row shorter than the widest leaves a grid cell no cell of the file stands in: it
// is not saved as a cell of its own, unless text is typed into it.
TEST(DrawnTables, TheGapAfterAShortRowIsNoCellUntilTextGoesIn) {
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTF(QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                                       "\\trowd\\cellx1000\\pard\\intbl c\\cell\\row\\pard after\\par}"), d));
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(rt::FromQTextDocument(q))), "");
    QTextTable* table = firstTable(q);
    ASSERT_NE(table, nullptr);
    QTextCursor gap = table->cellAt(1, 1).firstCursorPosition();
    gap.insertText(QStringLiteral("typed"));
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_TRUE(back.text.contains(QStringLiteral("typed")));
    ASSERT_EQ(back.tables.size(), 1u);
    EXPECT_EQ(back.tables[0].rows[1].cells.size(), 2u);
}

// A cell's first paragraph starts after its cell mark, whose format in the window is the
// cell's: its shading is no colour of the paragraph mark before it, nor of a cell merged
// away before it.
TEST(DrawnTables, ColoursOfCellsAndTheirTextComeBackFromTheWindowAsTheyWereRead) {
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        // LibreOffice: cells merged down, shaded cells after others, a marked word
        {"libreoffice", ReadFixture("rtf/libreoffice-merged-shaded-cells.rtf")},
        // merged across, and a shaded cell after the cell merged away
        {"across", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;\\red255\\green0\\blue0;}"
                   "\\trowd\\clmgf\\cellx1440\\clmrg\\cellx2880\\clcbpat1\\cellx4320"
                   "\\pard\\intbl {\\cf2 merged}\\cell\\cell shaded\\cell\\row"
                   "\\trowd\\cellx1440\\clcbpat1\\cellx2880\\cellx4320"
                   "\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard after\\par}"},
        // merged down, and a shaded cell after the cell merged away
        {"down", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;\\red255\\green0\\blue0;}"
                 "\\trowd\\clvmgf\\cellx1440\\cellx2880\\pard\\intbl {\\cf2 top}\\cell x\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1440\\clcbpat1\\cellx2880\\pard\\intbl \\cell shaded\\cell\\row\\pard after\\par}"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const rt::Document d = ReadRtf(k.rtf);
        QTextDocument q;
        rt::ToQTextDocument(d, q);
        const QByteArray saved = rt::WriteRTF(rt::FromQTextDocument(q));
        const rt::Document again = ReadRtf(saved);
        ASSERT_EQ(again.text, d.text);
        // every character and every paragraph and cell mark in its colours as read
        const Flat before = Flatten(d), after = Flatten(again);
        for (int i = 0; i < int(d.text.size()); ++i) {
            EXPECT_EQ(after.chars[size_t(i)].fg, before.chars[size_t(i)].fg) << i << " " << saved.constData();
            EXPECT_EQ(after.chars[size_t(i)].bg, before.chars[size_t(i)].bg) << i << " " << saved.constData();
        }
        ASSERT_EQ(again.tables.size(), 1u);
        ASSERT_EQ(again.tables[0].rows.size(), d.tables[0].rows.size());
        for (size_t r = 0; r < d.tables[0].rows.size(); ++r) {
            ASSERT_EQ(again.tables[0].rows[r].cells.size(), d.tables[0].rows[r].cells.size()) << r;
            for (size_t c = 0; c < d.tables[0].rows[r].cells.size(); ++c)
                EXPECT_EQ(again.tables[0].rows[r].cells[c].shading, d.tables[0].rows[r].cells[c].shading) << r << "," << c;
        }
    }
}

// Text in a cell merged into another is not shown, and a save keeps it in its own cell:
// the cell it is merged into keeps its own paragraphs as they were.
TEST(DrawnTables, TextOfACellMergedAwayStaysInThatCell) {
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"across", "{\\rtf1\\ansi\\trowd\\clmgf\\cellx1440\\clmrg\\cellx2880\\cellx4320"
                   "\\pard\\intbl kept\\cell hid\\par den\\cell plain\\cell\\row\\pard after\\par}"},
        {"down", "{\\rtf1\\ansi\\trowd\\clvmgf\\cellx1440\\cellx2880\\pard\\intbl kept\\cell x\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1440\\cellx2880\\pard\\intbl hid\\par den\\cell y\\cell\\row\\pard after\\par}"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const rt::Document d = ReadRtf(k.rtf);
        QTextDocument q;
        rt::ToQTextDocument(d, q);
        const QTextBlock kept = q.find(QStringLiteral("kept")).block();
        EXPECT_EQ(kept.text(), QStringLiteral("kept"));
        for (const char* hidden : {"hid", "den"}) {
            const QTextBlock b = q.find(QString::fromUtf8(hidden)).block();
            EXPECT_EQ(b.text(), QString::fromUtf8(hidden));
            EXPECT_FALSE(b.isVisible()) << hidden;
        }
        const rt::Document back = rt::FromQTextDocument(q);
        EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
        EXPECT_EQ(Difference(Flatten(d), Flatten(ReadRtf(rt::WriteRTF(back)))), "");
    }
}

// Tables of other programs that give their cells no lines are drawn without any; a cell's
// own line is drawn alone.
TEST(DrawnTables, LinesAreDrawnOnlyWhereTheFileHasThem) {
    const rt::Document d = ReadRtf("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}"
                                   "\\trowd\\cellx1440\\cellx2880\\pard\\intbl a\\cell b\\cell\\row"
                                   "\\trowd\\cellx1440\\clbrdrb\\brdrs\\brdrw30\\brdrcf1\\cellx2880\\pard\\intbl c\\cell d\\cell\\row"
                                   "\\pard after\\par}");
    QTextDocument q;
    rt::ToQTextDocument(d, q);
    QTextTable* table = firstTable(q);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().border(), 0);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QTextTableCellFormat f = table->cellAt(r, c).format().toTableCellFormat();
            const bool own = r == 1 && c == 1;
            EXPECT_EQ(f.topBorder() + f.leftBorder() + f.rightBorder(), 0) << r << "," << c;
            EXPECT_EQ(f.bottomBorder() > 0, own) << r << "," << c;
        }
    }
    const QImage img = render(q);
    const QRectF a = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("a")).block());
    const QRectF b = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("b")).block());
    const QRectF c = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("c")).block());
    const QRectF dd = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("d")).block());
    auto inked = [](const QColor& x) { return x != QColor(Qt::white); };
    // no line left of the table, between its columns or between its rows
    EXPECT_EQ(inkRows(img, 0, int(a.left()) - 1, 0, int(c.bottom()), inked).first, -1);
    EXPECT_EQ(inkRows(img, int(b.left()) - 4, int(b.left()) - 1, 0, int(c.bottom()), inked).first, -1);
    EXPECT_EQ(inkRows(img, int(a.left()) + 20, int(b.left()) - 4, int(a.bottom()), int(c.top()), inked).first, -1);
    // the red line under the last cell, and nothing under the cell beside it
    auto red = [](const QColor& x) { return x.red() > 200 && x.green() < 80 && x.blue() < 80; };
    EXPECT_GE(inkRows(img, int(dd.left()) + 10, int(dd.left()) + 60, int(dd.bottom()) - 2, int(dd.bottom()) + 4, red).first, 0);
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/table-own-lines.png"));
    EXPECT_EQ(inkRows(img, int(c.left()) + 40, int(b.left()) - 4, int(c.bottom()) - 2, int(c.bottom()) + 4, inked).first, -1);
}

// A table made in the window has no widths of its own: saved, it fits the page.
TEST(DrawnTables, ATableWithoutWidthsIsSavedAsWideAsThePage) {
    QTextDocument q;
    QTextCursor(&q).insertTable(2, 4);
    const QByteArray rtf = rt::WriteRTF(rt::FromQTextDocument(q));
    EXPECT_TRUE(rtf.contains("\\cellx2340\\")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\cellx9360")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\cellx11520")) << rtf.constData();
}

TEST(DrawnDecorations, EachIsShownAsTheFileSaysAndWrittenBack) {
    const rt::Document d = readFixture("decorations.rtf");
    EXPECT_EQ(CharAt(d, Utf8("dbl")).underline, rt::Underline::Double);
    EXPECT_EQ(CharAt(d, Utf8("dbl")).underlineColour, qRgb(255, 0, 0));
    EXPECT_TRUE(CharAt(d, Utf8("dst")).doubleStrike);
    EXPECT_EQ(CharAt(d, Utf8("dst")).strikeColour, qRgb(0, 0, 255));
    EXPECT_EQ(CharAt(d, Utf8("rst")).strikeColour, qRgb(255, 0, 0));
    EXPECT_TRUE(CharAt(d, Utf8("outl")).outline);
    EXPECT_EQ(CharAt(d, Utf8("upx")).baselineShift, 12);
    EXPECT_EQ(CharAt(d, Utf8("upx")).script, rt::Script::Normal);
    EXPECT_EQ(CharAt(d, Utf8("dnx")).baselineShift, -12);
    EXPECT_EQ(CharAt(d, Utf8("wide")).spacing, 200);
    EXPECT_TRUE(CharAt(d, Utf8("hidden")).hidden);

    QTextDocument q;
    rt::ToQTextDocument(d, q);
    // Hidden text is neither drawn nor part of the text the window counts and searches.
    EXPECT_FALSE(q.toPlainText().contains(QStringLiteral("hidden")));
    EXPECT_TRUE(q.find(QStringLiteral("hidden")).isNull());
    auto at = [&](const char* word) {
        QTextCursor c = q.find(QString::fromUtf8(word));
        c.setPosition(c.selectionStart() + 1);
        return c.charFormat();
    };
    EXPECT_EQ(at("dbl").underlineColor(), QColor(255, 0, 0));
    EXPECT_GT(at("upx").baselineOffset(), 0);
    EXPECT_LT(at("dnx").baselineOffset(), 0);
    EXPECT_EQ(at("upx").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(at("wide").fontLetterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_GT(at("wide").fontLetterSpacing(), 10);
    EXPECT_NE(at("outl").textOutline().style(), Qt::NoPen);
    EXPECT_EQ(at("outl").foreground().color().alpha(), 0);   // hollow letters

    // Two lines under "dbl", in its underline colour; two blue lines through "dst".
    const QImage img = render(q, 900, 120);
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/decorations.png"));
    auto bands = [&](const char* word, auto ink) {
        const QTextCursor c = q.find(QString::fromUtf8(word));
        const QTextLine line = c.block().layout()->lineForTextPosition(c.selectionStart() - c.block().position());
        const QPointF o = q.documentLayout()->blockBoundingRect(c.block()).topLeft();
        const int x0 = int(o.x() + line.cursorToX(c.selectionStart() - c.block().position())) + 2;
        const int x1 = int(o.x() + line.cursorToX(c.selectionEnd() - c.block().position())) - 2;
        int count = 0;
        bool in = false;
        for (int y = 0; y < img.height(); ++y) {
            // a line runs across the word: most of its pixels on the row
            int across = 0;
            for (int x = x0; x < x1; ++x) across += ink(img.pixelColor(x, y)) ? 1 : 0;
            const bool hit = across > (x1 - x0) * 3 / 4;
            if (hit && !in) ++count;
            in = hit;
        }
        return count;
    };
    EXPECT_EQ(bands("dbl", [](const QColor& c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; }), 2);
    EXPECT_EQ(bands("dst", [](const QColor& c) { return c.blue() > 180 && c.red() < 120 && c.green() < 120; }), 2);
    EXPECT_EQ(bands("rst", [](const QColor& c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; }), 1);

    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
    const QByteArray rtf = rt::WriteRTF(back);
    for (const char* word : {"\\uldb\\ulc", "\\striked1\\strikec", "\\strike\\strikec", "\\outl\\strokewidth60", "\\up12",
                             "\\dn12", "\\expndtw200", "\\v hidden"})
        EXPECT_TRUE(rtf.contains(word)) << word << "\n" << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\super")) << rtf.constData();
    rt::Document again;
    ASSERT_TRUE(rt::ReadRTF(rtf, again));
    EXPECT_EQ(Difference(Flatten(d), Flatten(again)), "");
}

TEST(DrawnParagraphs, ShadingAndBordersAreDrawnAroundTheParagraphsAndWrittenBack) {
    const rt::Document d = readFixture("paragraph-frame.rtf");
    const rt::ParagraphFormat boxed = ParaAt(d, Utf8("boxed one"));
    EXPECT_EQ(boxed.shading, qRgb(255, 255, 0));
    for (const rt::Border* b : {&boxed.borderTop, &boxed.borderBottom, &boxed.borderLeft, &boxed.borderRight}) {
        EXPECT_EQ(b->style, rt::Border::Single);
        EXPECT_EQ(b->width, 40);
        EXPECT_EQ(b->colour, qRgb(0, 0, 255));
    }
    EXPECT_EQ(ParaAt(d, Utf8("plain")).borderTop.style, rt::Border::None);
    // Word's shading: a share of the pattern colour over the background.
    rt::Document shaded;
    ASSERT_TRUE(rt::ReadRTF(QByteArray("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\pard\\shading2500 grey\\par"
                                       "\\pard\\cfpat1\\shading5000 blue\\par}"), shaded));
    EXPECT_EQ(ParaAt(shaded, Utf8("grey")).shading, qRgb(191, 191, 191));
    EXPECT_EQ(ParaAt(shaded, Utf8("blue")).shading, qRgb(128, 128, 255));

    QTextDocument q;
    rt::ToQTextDocument(d, q);
    const QImage img = render(q, 400, 120);
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/paragraph-frame.png"));
    const QRectF one = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("boxed one")).block());
    const QRectF plain = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("plain")).block());
    EXPECT_EQ(img.pixelColor(300, int(one.center().y())), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(300, int(plain.center().y())), QColor(Qt::white));
    // One box around both paragraphs: blue above the first and below the second, none between.
    auto blue = [](const QColor& c) { return c.blue() > 180 && c.red() < 100 && c.green() < 100; };
    const auto rows = inkRows(img, 150, 250, 0, int(plain.top()), blue);
    ASSERT_GE(rows.first, 0);
    EXPECT_LE(rows.first, int(one.top()) + 2);
    const QRectF two = q.documentLayout()->blockBoundingRect(q.find(QStringLiteral("boxed two")).block());
    EXPECT_LT(inkRows(img, 150, 250, int(one.center().y()), int(two.center().y()), blue).first, 0);

    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
    const QByteArray rtf = rt::WriteRTF(back);
    EXPECT_TRUE(rtf.contains("\\cbpat")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\brdrt\\brdrs\\brdrw40\\brdrcf")) << rtf.constData();
}

} // namespace

namespace {

TEST(DrawnLists, NumbersInTheItemsOwnLookTheHyphenBulletAsItselfAndNoItemAfterTheLast) {
    const rt::Document d = readFixture("list-markers.rtf");
    EXPECT_EQ(ParaAt(d, Utf8("two")).list, ParaAt(d, Utf8("one")).list);
    const rt::ParagraphFormat dash = ParaAt(d, Utf8("dash item"));
    ASSERT_GE(dash.list, 0);
    EXPECT_EQ(d.lists[size_t(dash.list)].level(0).bullet, QStringLiteral("\u2043"));
    // The empty paragraph after the last mark is no list item.
    EXPECT_EQ(d.paragraphFormats[size_t(d.paragraphs.back().format)].list, -1);

    QTextDocument q;
    rt::ToQTextDocument(d, q);
    // "2." after a superscript mark is drawn in the item's own look.
    const QTextBlock two = q.find(QStringLiteral("two")).block();
    ASSERT_NE(two.textList(), nullptr);
    EXPECT_EQ(two.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(two.textList()->itemText(two), QStringLiteral("2."));
    EXPECT_EQ(q.lastBlock().textList(), nullptr);

    // The hyphen bullet is drawn before its item: ink left of the text, none in a plain line's place.
    const QImage img = render(q, 400, 160);
    img.save(QString::fromUtf8(VM_ARTIFACTS_DIR "/list-markers.png"));
    const QTextBlock dashBlock = q.find(QStringLiteral("dash item")).block();
    const QRectF r = q.documentLayout()->blockBoundingRect(dashBlock);
    const double textX = r.left() + dashBlock.layout()->lineAt(0).x();
    const auto ink = inkRows(img, int(textX) - 30, int(textX) - 2, int(r.top()), int(r.bottom()), dark);
    EXPECT_GE(ink.first, 0) << "no marker before the hyphen-bullet item";

    // Saved: every item with its list, each marker once, no marker for the empty end.
    const rt::Document back = rt::FromQTextDocument(q);
    EXPECT_EQ(Difference(Flatten(d), Flatten(back)), "");
    const QByteArray rtf = rt::WriteRTF(back);
    EXPECT_EQ(rtf.count("{\\listtext"), 4) << rtf.constData();
    EXPECT_EQ(rtf.count("\\ls1\\ilvl0"), 3) << rtf.constData();
    EXPECT_EQ(rtf.count("\\ls2\\ilvl0"), 1) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\u8259")) << rtf.constData();
}

} // namespace
