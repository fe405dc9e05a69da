// Lists that start at another number than 1: Qt counts every list from 1, so the view
// draws their numbers itself; a save keeps the start.
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"
#include "tests/platform/richtext/RichTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using rttest::ReadRtf;
using rttest::RenderAsView;

const char* const kHead = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}";

// A one-level list table of format nfc starting at `start`, with override \ls1 (and, when
// overrideStart > 0, that override restarting the level there).
std::string listRtf(int nfc, int start, const std::string& body, int overrideStart = 0) {
    std::string rtf = std::string(kHead) + "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc" +
                      std::to_string(nfc) + "\\levelstartat" + std::to_string(start) +
                      "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1";
    rtf += overrideStart > 0 ? "\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat" +
                                   std::to_string(overrideStart) + "}"
                             : std::string("\\listoverridecount0");
    return rtf + "\\ls1}}\\f0\\fs24 " + body + "}";
}

std::string items(int n, const std::string& para = "\\pard\\ls1\\ilvl0 ") {
    std::string out;
    for (int i = 0; i < n; ++i) out += para + "item " + std::to_string(i) + "\\par ";
    return out;
}

struct Case {
    const char* name;
    const char* file;           // its name tells the reader the format
    std::string content;
    std::vector<int> numbers;   // of the list's items, in order
    const char* savedStart;     // in the saved RTF
    const char* savedMarker;    // the first item's number as the saved RTF writes it
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    const int pieces = rt::kListPiece * 2 + 3;
    std::vector<int> fromTen;
    for (int i = 0; i < pieces; ++i) fromTen.push_back(10 + i);
    return {
        {"rtf_level_starts_at_5", "a.rtf", listRtf(0, 5, items(3)), {5, 6, 7}, "\\levelstartat5", "5."},
        {"rtf_override_restarts_at_3", "a.rtf", listRtf(0, 1, items(2), 3), {3, 4}, "\\levelstartat3", "3."},
        {"rtf_upper_roman_from_4", "a.rtf", listRtf(1, 4, items(2)), {4, 5}, "\\levelstartat4", "IV."},
        {"rtf_old_numbering_from_8", "a.rtf",
         std::string(kHead) + "\\f0\\fs24 " + items(2, "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart8{\\pntxta .}}"),
         {8, 9}, "\\levelstartat8", "8."},
        {"rtf_long_list_from_10_in_pieces", "a.rtf", listRtf(0, 10, items(pieces)), fromTen, "\\levelstartat10", "10."},
        {"html_ol_start_7", "a.html", "<html><body><ol start=\"7\"><li>a</li><li>b</li><li>c</li></ol></body></html>",
         {7, 8, 9}, "\\levelstartat7", "7."},
        {"html_lower_alpha_start_3_unquoted", "a.html",
         "<html><body><p>x</p><ol type=\"a\" start=3><li>a</li><li>b</li></ol></body></html>", {3, 4},
         "\\levelstartat3", "c."},
        {"html_ol_start_1_as_before", "a.html", "<html><body><ol start=\"1\"><li>a</li><li>b</li></ol></body></html>",
         {1, 2}, "\\levelstartat1", "1."},
    };
}

class ListStarts : public ::testing::TestWithParam<Case> {};

// The numbers the view draws, and the start and first number a save of the view writes.
TEST_P(ListStarts, DrawnFromTheStartAndSavedWithIt) {
    const Case& k = GetParam();
    vmtest::TempDir dir;
    dir.write(k.file, k.content);
    QTextDocument view;
    const QString path = QString::fromStdString(dir.file(k.file));
    ASSERT_TRUE(path.endsWith(QLatin1String(".html")) ? rt::ReadTextFileIntoQTextDocument(path, view)
                                                       : rt::ReadFileIntoQTextDocument(path, view));
    std::vector<int> drawn;
    for (QTextBlock b = view.begin(); b.isValid(); b = b.next()) {
        const QTextList* list = b.textList();
        if (!list) continue;
        drawn.push_back(rt::ListItemNumber(b));
        // Qt itself would draw 1, 2, ... there
        if (k.numbers.front() != 1) EXPECT_EQ(list->format().style(), QTextListFormat::ListStyleUndefined);
    }
    EXPECT_EQ(drawn, k.numbers);
    const std::string saved = rt::RTFFromQTextDocument(view).toStdString();
    EXPECT_NE(saved.find(k.savedStart), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string("{\\listtext\\tab ") + k.savedMarker), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ListStarts, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

QImage blocks(QTextDocument& q, const QImage& img, int from, int to) {
    const QRectF a = q.documentLayout()->blockBoundingRect(q.findBlockByNumber(from));
    const QRectF b = q.documentLayout()->blockBoundingRect(q.findBlockByNumber(to));
    return img.copy(0, int(a.top()), img.width(), int(b.bottom()) - int(a.top()));
}

// Items 3 and 4 of a list starting at 3 look as Qt draws the third and fourth items of a list
// from 1: the same numbers, in the same place and face.
TEST(ListStartsDrawn, AsQtDrawsTheSameNumbers) {
    const std::string same = "\\pard\\ls1\\ilvl0 same\\par \\pard\\ls1\\ilvl0 same\\par ";
    rt::Document fromThree, fromOne;
    ASSERT_TRUE(rt::ReadRTF(QByteArray::fromStdString(listRtf(0, 3, same)), fromThree));
    ASSERT_TRUE(rt::ReadRTF(QByteArray::fromStdString(listRtf(0, 1, "\\pard\\ls1\\ilvl0 same\\par \\pard\\ls1\\ilvl0 same\\par " + same)),
                            fromOne));
    QTextDocument a, b;
    rt::ToQTextDocument(fromThree, a);
    rt::ToQTextDocument(fromOne, b);
    ASSERT_EQ(b.begin().textList()->format().style(), QTextListFormat::ListDecimal);
    const QImage ia = RenderAsView(a), ib = RenderAsView(b);
    EXPECT_TRUE(blocks(a, ia, 0, 1) == blocks(b, ib, 2, 3)) << "numbers drawn otherwise than Qt's 3. and 4.";
}

// Typing a new item into a list from 5 and restyling it keeps counting from 5.
TEST(ListStartsDrawn, EditingAndRestylingKeepTheStart) {
    rt::Document d;
    ASSERT_TRUE(rt::ReadRTF(QByteArray::fromStdString(listRtf(0, 5, items(2))), d));
    QTextDocument view;
    rt::ToQTextDocument(d, view);
    QTextCursor c(view.begin());
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertText(QStringLiteral("new"));
    EXPECT_EQ(rt::ListItemNumber(c.block()), 6);
    EXPECT_EQ(rt::ListItemNumber(view.findBlockByNumber(2)), 7);

    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListLowerRoman);
    roman.setNumberSuffix(QStringLiteral(")"));
    rt::RestyleList(*view.begin().textList(), roman);
    EXPECT_EQ(view.begin().textList()->format().style(), QTextListFormat::ListStyleUndefined) << "Qt would count from i";
    EXPECT_EQ(rt::ShownListFormat(*view.begin().textList()).style(), QTextListFormat::ListLowerRoman);
    const std::string saved = rt::RTFFromQTextDocument(view).toStdString();
    EXPECT_NE(saved.find("\\levelstartat5"), std::string::npos) << saved;
    EXPECT_NE(saved.find("{\\listtext\\tab v)"), std::string::npos) << saved;
    EXPECT_NE(saved.find("{\\listtext\\tab vii)"), std::string::npos) << saved;
}

} // namespace
