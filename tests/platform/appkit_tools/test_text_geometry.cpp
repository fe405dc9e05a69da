// Where the layers over the text (find highlights, spelling lines, upright
// characters) are drawn, and where tab stops put the text, with the paragraph's
// indents, a list's indent and table cells in play. Measured in document units
// against the layout's own hit testing, so no pixels are needed.
#include <QFile>
#include <QTemporaryDir>
#include <QTextList>
#include <QTextTable>

#include "platform/appkit/RulerView.h"
#include "platform/richtext/TabStops.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using objc::YES;
using vmtest::TextToolsTest;

constexpr double kCm = 96.0 / 2.54;

class TextGeometryTest : public TextToolsTest {
protected:
    void layOut() {
        QApplication::processEvents();
        doc()->documentLayout()->documentSize();
    }
    // Each character's rectangle holds that character, as the layout hit-tests it.
    void expectRectsOnTheirCharacters(const QTextBlock& b, const char* what) {
        ASSERT_TRUE(b.layout() && b.layout()->lineCount() > 0) << what;
        for (int i = 0; i + 1 < b.length(); ++i) {
            const std::vector<QRectF> rects = appkit::TextGeometry::rangeRects(b, i, i + 1);
            ASSERT_EQ(rects.size(), 1u) << what << " at " << i;
            const QPointF middle = rects.front().center();
            EXPECT_EQ(doc()->documentLayout()->hitTest(middle, Qt::ExactHit), b.position() + i) << what << " at " << i;
            const auto under = appkit::TextGeometry::rangeUnderlines(b, i, i + 1);
            ASSERT_EQ(under.size(), 1u);
            EXPECT_DOUBLE_EQ(under.front().left, rects.front().left()) << what;
            EXPECT_GT(under.front().baseline, rects.front().top()) << what;
            EXPECT_LT(under.front().baseline, rects.front().bottom()) << what;
        }
    }
    // Where the text after the first tab starts, from the text's left edge.
    double afterTab(const QTextBlock& b) {
        layOut();
        const int tab = b.text().indexOf(u'\t');
        const QTextLine line = b.layout()->lineForTextPosition(tab + 1);
        return line.cursorToX(tab + 1);
    }
};

TEST_F(TextGeometryTest, RangesLieOnTheirCharactersWhateverTheIndents) {
    send(view, "setString:", "first line indent\nleft and right margins\nhanging indent wrapped over lines\nlist item\nplain");
    QTextCursor c(doc());
    auto format = [&](int block, auto edit) {
        QTextCursor at(doc()->findBlockByNumber(block));
        QTextBlockFormat f = at.blockFormat();
        edit(f);
        at.setBlockFormat(f);
    };
    format(0, [](QTextBlockFormat& f) { f.setTextIndent(2 * kCm); });
    format(1, [](QTextBlockFormat& f) { f.setLeftMargin(3 * kCm); f.setRightMargin(2 * kCm); });
    format(2, [](QTextBlockFormat& f) { f.setLeftMargin(4 * kCm); f.setTextIndent(-1 * kCm); });
    QTextCursor(doc()->findBlockByNumber(3)).createList(QTextListFormat::ListDisc);
    layOut();
    const char* names[] = {"first-line indent", "margins", "hanging indent", "list item", "plain"};
    for (int i = 0; i < 5; ++i) expectRectsOnTheirCharacters(doc()->findBlockByNumber(i), names[i]);

    // And in a table cell, away from the document's edge.
    QTextCursor end(doc());
    end.movePosition(QTextCursor::End);
    QTextTable* table = end.insertTable(1, 2);
    QTextCursor cell = table->cellAt(0, 1).firstCursorPosition();
    QTextBlockFormat indented;
    indented.setTextIndent(1 * kCm);
    cell.setBlockFormat(indented);
    cell.insertText("in a cell");
    layOut();
    expectRectsOnTheirCharacters(cell.block(), "table cell");
}

TEST_F(TextGeometryTest, RangesInALongParagraphCoverEveryLineTheyCrossAndNoOther) {
    QString words;
    for (int i = 0; i < 400; ++i) words += QStringLiteral("word%1 ").arg(i);
    send(view, "setString:", ("before\n" + words + "\nafter").toUtf8().constData());
    layOut();
    const QTextBlock b = doc()->findBlockByNumber(1);
    QTextLayout* l = b.layout();
    ASSERT_GT(l->lineCount(), 20);
    const int n = b.length() - 1;
    const int lineStart = l->lineAt(7).textStart();
    // A range's lines: from the line of its first character to that of its last.
    const struct {
        int from, to;
    } ranges[] = {{0, 1}, {0, n}, {n - 1, n}, {lineStart - 2, lineStart + 2}, {lineStart, lineStart + 1},
                  {l->lineAt(3).textStart() + 1, l->lineAt(9).textStart() + 3}, {5, 5}};
    for (const auto& r : ranges) {
        const auto rects = appkit::TextGeometry::rangeRects(b, r.from, r.to);
        const int first = r.to > r.from ? l->lineForTextPosition(r.from).lineNumber() : 0;
        const int last = r.to > r.from ? l->lineForTextPosition(r.to - 1).lineNumber() : -1;
        ASSERT_EQ(int(rects.size()), last - first + 1) << r.from << ".." << r.to;
        for (size_t i = 0; i < rects.size(); ++i) {
            const QTextLine line = l->lineAt(first + int(i));
            EXPECT_NEAR(rects[i].top(), appkit::TextGeometry::blockOrigin(b).y() + line.y(), 0.01) << r.from;
        }
        if (!rects.empty()) {
            EXPECT_EQ(doc()->documentLayout()->hitTest(QPointF(rects.front().left() + 1, rects.front().center().y()),
                                                       Qt::FuzzyHit),
                      b.position() + r.from);
        }
    }
    // Where lines count from is where the document's layout puts the block.
    for (const QTextBlock& any : {doc()->firstBlock(), b, doc()->lastBlock()})
        EXPECT_EQ(appkit::TextGeometry::blockOrigin(any), doc()->documentLayout()->blockBoundingRect(any).topLeft());
    // Within a rectangle, only the lines that meet it.
    const QRectF line12 = l->lineAt(12).rect().translated(appkit::TextGeometry::blockOrigin(b));
    EXPECT_EQ(appkit::TextGeometry::rangeRects(b, 0, n, line12.adjusted(0, 1, 0, -1)).size(), 1u);
}

TEST_F(TextGeometryTest, TabStopsCountFromTheTextsLeftEdgeNotFromTheIndent) {
    // Written as a word processor writes it: a 6 cm stop under a 2 cm first-line
    // indent, under a hanging indent (whose left indent, 8 cm, lies beyond the stop),
    // and in a list item.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\uc0\\u8226 ;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
        "\\pard\\tx3402\\fi1134 A\\tab B\\par"
        "\\pard\\tx3402\\li4536\\fi-3402 A\\tab B\\par"
        "\\pard\\tx3402 A\\tab B\\par"
        "\\pard\\tx3402\\ls1\\ilvl0 A\\tab B\\par}";
    QTemporaryDir dir;
    const QString path = dir.filePath("tabs.rtf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(rtf);
    out.close();
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(path, *doc()));
    const double six = 3402 / 20.0 * 96.0 / 72.0;
    for (int i = 0; i < 4; ++i) {
        const QTextBlock b = doc()->findBlockByNumber(i);
        EXPECT_NEAR(afterTab(b), six, 1.0) << "paragraph " << i;
        ASSERT_EQ(rt::TabStops(b.blockFormat()).size(), 1) << i;
        EXPECT_NEAR(rt::TabStops(b.blockFormat()).first().position, six, 0.01) << i;
    }
    // Written back where they were read, and for the empty paragraph after the last mark,
    // which keeps the stop but is no list item.
    const QByteArray written = rt::RTFFromQTextDocument(*doc());
    EXPECT_EQ(written.count("\\tx3402"), 5) << written.toStdString();
    EXPECT_TRUE(written.endsWith("\\pard\\tx3402}")) << written.toStdString();
}

TEST_F(TextGeometryTest, AHangingIndentIsAStopForTheFirstLine) {
    // As pandoc and Word write numbered items: the number, a tab, the text at the left indent.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;}\\f0\\fs24"
        "\\pard\\li720\\fi-360 1.\\tab first\\par"
        "\\pard\\li1440\\fi-360 a.\\tab nested\\par"
        "\\pard\\li720\\fi-360\\tx2880 2.\\tab far stop after the indent\\par"
        "\\pard\\li720\\fi-360\\tx640 3.\\tab nearer stop before it\\par"
        "\\pard\\li720\\fi-360 wide number past the indent\\tab x\\par"
        "\\pard\\li720 4.\\tab no hanging indent\\par}";
    QTemporaryDir dir;
    const QString path = dir.filePath("hanging.rtf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(rtf);
    out.close();
    ASSERT_TRUE(rt::ReadFileIntoQTextDocument(path, *doc()));
    const double pt = 96.0 / 72.0;
    const double expected[] = {36 * pt, 72 * pt, 36 * pt, 32 * pt};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(afterTab(doc()->findBlockByNumber(i)), expected[i], 1.0) << "paragraph " << i;
    // Text already past the indent goes on to a stop after it; without a hanging indent
    // the indent is no stop.
    EXPECT_GT(afterTab(doc()->findBlockByNumber(4)), 40 * pt);
    EXPECT_GT(afterTab(doc()->findBlockByNumber(5)), 37 * pt);
    // The stop is the layout's: the files keep only the stops that were written.
    const QByteArray written = rt::RTFFromQTextDocument(*doc());
    EXPECT_EQ(written.count("\\tx"), 2) << written.toStdString();

    // A hanging indent made on the ruler is a stop too.
    send(view, "setString:", "1.\ttext");
    send(view, "setRulerVisible:", YES);
    QApplication::processEvents();
    select(0, 0);
    tools()->ruler()->setIndents(0.5 * kCm, 2 * kCm, 0);
    EXPECT_NEAR(afterTab(doc()->firstBlock()), 2 * kCm, 1.0);
}

TEST_F(TextGeometryTest, TheRulersStopsStayPutWhenTheIndentsMove) {
    send(view, "setString:", "A\tB");
    send(view, "setRulerVisible:", YES);
    QApplication::processEvents();
    select(0, 0);
    appkit::RulerView* ruler = tools()->ruler();
    ruler->addTab(6 * kCm);
    EXPECT_NEAR(afterTab(doc()->firstBlock()), 6 * kCm, 1.0);
    // A first-line indent, then a left indent, leave the stop where it is.
    ruler->setIndents(2 * kCm, 0, 0);
    EXPECT_NEAR(afterTab(doc()->firstBlock()), 6 * kCm, 1.0);
    ruler->setIndents(1 * kCm, 1 * kCm, 0);
    EXPECT_NEAR(afterTab(doc()->firstBlock()), 6 * kCm, 1.0);
    ASSERT_EQ(ruler->stops().tabs.size(), 1);
    EXPECT_NEAR(ruler->stops().tabs.first().position, 6 * kCm, 0.01);

    // The ruler pasted into a list item, which the list indents further, puts its text at the same place.
    send(view, "setString:", "A\tB\nA\tB");
    select(0, 0);
    ruler->setIndents(2 * kCm, 0, 0);
    ruler->addTab(6 * kCm);
    send(view, "copyRuler:", static_cast<objc::id>(nullptr));
    QTextCursor(doc()->findBlockByNumber(1)).createList(QTextListFormat::ListDisc);
    select(4, 0);
    send(view, "pasteRuler:", static_cast<objc::id>(nullptr));
    EXPECT_NEAR(afterTab(doc()->findBlockByNumber(1)), 6 * kCm, 1.0);
    // A ruler without stops, pasted, takes them away.
    send(view, "setString:", "plain\nA\tB");
    select(0, 0);
    ruler->setTabs({});   // the first paragraph keeps its look through setString:
    send(view, "copyRuler:", static_cast<objc::id>(nullptr));
    select(6, 0);
    ruler->addTab(6 * kCm);
    ASSERT_EQ(rt::TabStops(blockAt(6)).size(), 1);
    send(view, "pasteRuler:", static_cast<objc::id>(nullptr));
    EXPECT_TRUE(rt::TabStops(blockAt(6)).isEmpty());
    EXPECT_TRUE(blockAt(6).tabPositions().isEmpty());
}

} // namespace
