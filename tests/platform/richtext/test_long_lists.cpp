// Long lists in the text view: Qt holds them in pieces, and what the user sees and what a
// save writes is what one Qt list per level gives.
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <vector>

namespace {

using rttest::ReadRtf;
using rttest::RenderAsView;

// A two-level list of `items` paragraphs: every `everyNth` one (if any) is at level 1.
QByteArray listRtf(int items, int nfc, int everyNth = 0) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}{\\*\\listtable{\\list\\listtemplateid1"
                     "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
                     "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1440}\\listid1}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\f0\\fs24 ";
    for (int i = 0; i < items; ++i) {
        const int level = everyNth && i % everyNth == everyNth - 1 ? 1 : 0;
        rtf += "\\pard\\ls1\\ilvl" + QByteArray::number(level) + " item " + QByteArray::number(i) + "\\par ";
    }
    return rtf + "}";
}

// The same blocks joined again into one Qt list per level, in the style the pieces stand
// for: how the view held lists before they came in pieces.
void joinPieces(QTextDocument& q) {
    std::map<int, QTextList*> whole;
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        QTextList* piece = b.textList();
        if (!piece) continue;
        QTextListFormat f = piece->format();
        const int key = f.intProperty(rt::ListGroup) * 16 + f.intProperty(rt::ListLevelProp);
        if (f.hasProperty(rt::ListChunkStyle)) f.setStyle(QTextListFormat::Style(f.intProperty(rt::ListChunkStyle)));
        f.clearProperty(rt::ListChunkStyle);
        f.clearProperty(rt::ListChunkBefore);
        // Qt adds the list's indent to a block it takes out of a list: keep the block's own
        const int indent = b.blockFormat().indent();
        piece->remove(b);
        QTextCursor c(b);
        QTextBlockFormat own = b.blockFormat();
        own.setIndent(indent);
        c.setBlockFormat(own);
        if (auto it = whole.find(key); it != whole.end()) {
            it->second->add(b);
        } else {
            whole[key] = c.createList(f);
        }
    }
}

struct Style {
    const char* name;
    int nfc;
};

void PrintTo(const Style& s, std::ostream* os) { *os << s.name; }

class LongListStyles : public ::testing::TestWithParam<Style> {};

// Three pieces and a bit: numbers on past each piece, drawn where and as Qt draws its own,
// and a save writes what one Qt list wrote.
TEST_P(LongListStyles, PiecesLookAndSaveAsOneList) {
    const rt::Document d = ReadRtf(listRtf(rt::kListPiece * 3 + 5, GetParam().nfc, 7));
    QTextDocument pieces, whole;
    rt::ToQTextDocument(d, pieces);
    rt::ToQTextDocument(d, whole);
    joinPieces(whole);
    ASSERT_NE(pieces.begin().textList(), pieces.lastBlock().previous().textList()) << "not in pieces";
    std::map<int, int> counted;
    for (QTextBlock b = pieces.begin(), w = whole.begin(); b.isValid(); b = b.next(), w = w.next()) {
        if (!w.textList()) continue;
        const int level = b.textList()->format().intProperty(rt::ListLevelProp);
        EXPECT_EQ(rt::ListItemNumber(b), ++counted[level]) << b.text().toStdString();
        EXPECT_EQ(rt::ListItemNumber(b), w.textList()->itemNumber(w) + 1) << b.text().toStdString();
    }
    EXPECT_EQ(rt::RTFFromQTextDocument(pieces).toStdString(), rt::RTFFromQTextDocument(whole).toStdString());
    const QImage a = RenderAsView(pieces), b = RenderAsView(whole);
    EXPECT_TRUE(a == b) << "the pieces draw otherwise than one list";
}

INSTANTIATE_TEST_SUITE_P(Styles, LongListStyles,
                         ::testing::Values(Style{"decimal", 0}, Style{"upper_roman", 1}, Style{"lower_alpha", 4},
                                           Style{"bullet", 23}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten thousand items keep their numbers and levels into the view and back into the model.
TEST(LongLists, TenThousandItemsKeepNumbersAndLevels) {
    const rt::Document d = ReadRtf(listRtf(10000, 0, 10));
    QTextDocument view;
    rt::ToQTextDocument(d, view);
    int top = 0, inner = 0;
    for (QTextBlock b = view.begin(); b.isValid() && b.textList(); b = b.next()) {
        const bool nested = b.textList()->format().intProperty(rt::ListLevelProp) == 1;
        ASSERT_EQ(rt::ListItemNumber(b), nested ? ++inner : ++top) << b.text().toStdString();
    }
    EXPECT_EQ(top, 9000);
    EXPECT_EQ(inner, 1000);
    const rt::Document back = rt::FromQTextDocument(view);
    ASSERT_EQ(back.lists.size(), 1u);
    ASSERT_GE(back.paragraphs.size(), 10000u);
    for (int i = 0; i < 10000; ++i) {
        const rt::ParagraphFormat& f = back.paragraphFormats[size_t(back.paragraphs[size_t(i)].format)];
        ASSERT_EQ(f.list, 0) << i;
        ASSERT_EQ(f.listLevel, i % 10 == 9 ? 1 : 0) << i;
    }
}

// Items typed into or taken out of one piece move the numbers of all the pieces after it.
TEST(LongLists, EditingOnePieceRenumbersTheRest) {
    QTextDocument view;
    rt::ToQTextDocument(ReadRtf(listRtf(rt::kListPiece * 3, 0)), view);
    const QTextBlock last = view.findBlockByNumber(rt::kListPiece * 3 - 1);
    ASSERT_EQ(rt::ListItemNumber(last), rt::kListPiece * 3);

    QTextCursor c(view.findBlockByNumber(3));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertText(QStringLiteral("new"));
    EXPECT_EQ(rt::ListItemNumber(c.block()), 5);
    EXPECT_EQ(rt::ListItemNumber(last), rt::kListPiece * 3 + 1);

    // the whole second piece goes
    QTextCursor cut(view.findBlockByNumber(rt::kListPiece + 1));
    cut.setPosition(view.findBlockByNumber(rt::kListPiece * 2 + 1).position(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    EXPECT_EQ(rt::ListItemNumber(last), rt::kListPiece * 2 + 1);
    EXPECT_EQ(rt::ListItemNumber(view.findBlockByNumber(rt::kListPiece + 1)), rt::kListPiece + 2);

    view.undo();   // the piece comes back
    EXPECT_EQ(rt::ListItemNumber(last), rt::kListPiece * 3 + 1);
}

// A new style chosen for the list at one of its items goes to all of its pieces.
TEST(LongLists, RestylingOnePieceRestylesTheWholeList) {
    struct Case {
        QTextListFormat::Style style;
        rt::NumberFormat saved;
    };
    for (const Case& k : {Case{QTextListFormat::ListLowerAlpha, rt::NumberFormat::LowerAlpha},
                          Case{QTextListFormat::ListDisc, rt::NumberFormat::Bullet}}) {
        const rt::Document d = ReadRtf(listRtf(rt::kListPiece * 3 + 5, 0));
        QTextDocument pieces;
        rt::ToQTextDocument(d, pieces);
        QTextListFormat chosen;
        chosen.setStyle(k.style);
        chosen.setNumberSuffix(QStringLiteral(")"));
        rt::RestyleList(*pieces.findBlockByNumber(rt::kListPiece * 2 + 1).textList(), chosen);
        for (QTextBlock b = pieces.begin(); b.isValid() && b.textList(); b = b.next()) {
            ASSERT_EQ(rt::ShownListFormat(*b.textList()).style(), k.style) << b.text().toStdString();
            ASSERT_EQ(rt::ListItemNumber(b), b.blockNumber() + 1);
        }
        const rt::Document back = rt::FromQTextDocument(pieces);
        ASSERT_EQ(back.lists.size(), 1u);
        EXPECT_EQ(back.lists[0].levels[0].format, k.saved);
        QTextDocument whole;
        rt::ToQTextDocument(d, whole);
        rt::RestyleList(*whole.begin().textList(), chosen);
        joinPieces(whole);
        EXPECT_TRUE(RenderAsView(pieces) == RenderAsView(whole)) << int(k.style);
    }
}

// A copy across the pieces of a list is the HTML Qt writes for one list: other programs,
// and a paste here, see one list numbered on.
TEST(LongLists, ACopyAcrossPiecesIsOneListInHtml) {
    struct Range {
        int from, to;   // block numbers
    };
    struct Case {
        const char* name;
        int items, everyNth;
        std::vector<Range> ranges;
    };
    const int n = rt::kListPiece * 3 + 5;
    const Case cases[] = {
        {"flat", n, 0, {{3, rt::kListPiece + 10}, {0, n - 1}, {rt::kListPiece + 2, rt::kListPiece + 6}}},
        {"two levels", n, 9, {{3, rt::kListPiece + 10}, {0, n - 1}}},
        {"flat, longer than a copy joined for real", rt::kJoinedCopy + 100, 0, {{0, rt::kJoinedCopy + 99}}},
    };
    for (const Case& k : cases) {
        const rt::Document d = ReadRtf(listRtf(k.items, 0, k.everyNth));
        QTextDocument pieces, whole;
        rt::ToQTextDocument(d, pieces);
        rt::ToQTextDocument(d, whole);
        joinPieces(whole);
        for (const Range r : k.ranges) {
            auto select = [&](QTextDocument& q) {
                QTextCursor c(q.findBlockByNumber(r.from));
                c.setPosition(q.findBlockByNumber(r.to).position() + 3, QTextCursor::KeepAnchor);
                return c;
            };
            EXPECT_TRUE(rt::SelectionHtml(select(pieces)) == select(whole).selection().toHtml())
                << k.name << ", blocks " << r.from << ".." << r.to;
        }
    }
}

QString items(int n, const char* item = "<li>item %1</li>") {
    QString out;
    for (int i = 0; i < n; ++i) out += QString::fromLatin1(item).arg(i);
    return out;
}

struct Page {
    const char* name;
    QString html;
};

void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

// The saved RTF of a page opened as File > Open opens it, against that of the same page
// imported with every list whole (slowly, as Qt alone does it).
class LongHtmlLists : public ::testing::TestWithParam<Page> {};

TEST_P(LongHtmlLists, OpenAsOneListEach) {
    const QString html = QStringLiteral("<html><body>") + GetParam().html + QStringLiteral("</body></html>");
    vmtest::TempDir dir;
    dir.write("page.html", html.toStdString());
    QTextDocument opened;
    ASSERT_TRUE(rt::ReadTextFileIntoQTextDocument(QString::fromStdString(dir.file("page.html")), opened));

    rt::ConfinedDocument page(QString{});
    QFont size;
    size.setPointSizeF(12);
    page.setDefaultFont(size);
    page.setHtml(html);
    rt::Document whole = rt::FromQTextDocument(page);
    for (rt::CharFormat& f : whole.charFormats)
        if (f.size <= 0) f.size = whole.defaultSize;
    QTextDocument reference;
    rt::ToQTextDocument(whole, reference);
    EXPECT_EQ(rt::RTFFromQTextDocument(opened).toStdString(), rt::RTFFromQTextDocument(reference).toStdString());
}

const int kLong = rt::kImportListPiece * 2 + 3;

INSTANTIATE_TEST_SUITE_P(
    Pages, LongHtmlLists,
    ::testing::Values(
        Page{"numbered_between_paragraphs", "<p>before</p><ol>" + items(kLong) + "</ol><p>after</p>"},
        Page{"items_with_short_lists_inside",
             "<ol>" + items(kLong, "<li>item %1<ul><li>sub</li><li>sub two</li></ul></li>") + "</ol><p>after</p>"},
        Page{"styled_with_own_margins",
             "<p>x</p><ul style=\"color:#c00; margin-top:30px; margin-bottom:40px\">" + items(kLong) + "</ul><p>y</p>"},
        Page{"long_list_inside_an_item",
             "<ol><li>outer<ol type=\"a\">" + items(kLong) + "</ol></li><li>outer two</li></ol>"},
        Page{"two_long_lists_side_by_side", "<ol>" + items(kLong) + "</ol><ol>" + items(kLong) + "</ol>"},
        Page{"items_left_open", "<ol>" + items(kLong, "<li>item %1") + "</ol>"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
