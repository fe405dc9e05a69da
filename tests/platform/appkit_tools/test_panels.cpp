// The link, list, spacing and table panels and the font panel, each ordered front
// by its message, non-modal, changing the document as the user asked.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QTextList>
#include <QTest>
#include <QTextTable>
#include <functional>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/FindPanel.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/NSFontManager.h"
#include "platform/appkit/TextViewRef.h"
#include "platform/appkit/TypingAids.h"
#include "platform/objc/Foundation.h"
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using appkit::LinkPanel;
using appkit::ListPanel;
using appkit::SpacingPanel;
using appkit::TablePanel;
using objc::id;
using vmtest::TextToolsTest;

class PanelsTest : public TextToolsTest {
protected:
    // Sends the action with no sender. A test then either works the visible panel's own fields and
    // button, or has set a handler with AnswerPanel beforehand that answers in the user's place.
    void order(const char* selector) { send(view, selector, static_cast<id>(nullptr)); }
};

TEST_F(PanelsTest, LinkPanelMakesTheSelectionALinkThroughItsFields) {
    send(view, "setString:", "see the site today");
    select(8, 4);   // "site"
    order("orderFrontLinkPanel:");
    LinkPanel& panel = LinkPanel::Shared();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isModal());
    EXPECT_EQ(panel.textField()->text(), "site");
    // The text field is left as the panel filled it, so the words in the document must stay the
    // same and gain nothing but the link.
    panel.urlField()->setText("https://example.org/");
    QTest::mouseClick(panel.defaultButton(), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(view->string(), "see the site today");
    // 8 and 11 are the first and last characters of "site"; 7 and 12 below are the spaces on
    // either side, which must stay plain.
    for (int i : {8, 11}) {
        EXPECT_TRUE(charAt(i).isAnchor()) << i;
        EXPECT_EQ(charAt(i).anchorHref(), "https://example.org/") << i;
    }
    EXPECT_FALSE(charAt(7).isAnchor());
    EXPECT_FALSE(charAt(12).isAnchor());
}

TEST_F(PanelsTest, LinkPanelEditsAndRemovesTheLinkAtTheCaretAndPutsNewLinksIn) {
    send(view, "setString:", "a link here");
    // The two numbers are start and end, the end not included: 2 to 6 covers "link", the
    // characters 2 to 5.
    appkit::TypingAids::makeLink(*view, 2, 6, "http://old.example/");
    select(4, 0);   // inside "link"
    LinkPanel::Answer shown;
    // The handler is given what the panel shows at that moment, kept in shown for the checks
    // below, and returns what the user would have entered.
    services.AnswerPanel<LinkPanel::Answer>([&](const LinkPanel::Answer& s) {
        shown = s;
        return LinkPanel::Answer{"www.new.example", s.text, false};
    });
    order("orderFrontLinkPanel:");
    EXPECT_EQ(shown.url, "http://old.example/");
    EXPECT_EQ(shown.text, "link");
    EXPECT_EQ(charAt(2).anchorHref(), "http://www.new.example");
    EXPECT_EQ(charAt(5).anchorHref(), "http://www.new.example");

    // The true in the last place asks for the link to be taken away; the address and the words are
    // handed back as shown.
    services.AnswerPanel<LinkPanel::Answer>([](const LinkPanel::Answer& s) { return LinkPanel::Answer{s.url, s.text, true}; });
    select(3, 0);
    order("orderFrontLinkPanel:");
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(charAt(i).isAnchor()) << i;

    // At a caret outside any link the words go in as a new link, as one undo step.
    select(11, 0);
    // Position 11 is the end of the text, so " more" fills 11 to 15 and the character checked at
    // 13 lies inside the new link.
    services.AnswerPanel<LinkPanel::Answer>([](const LinkPanel::Answer&) { return LinkPanel::Answer{"https://x.example", " more", false}; });
    order("orderFrontLinkPanel:");
    EXPECT_EQ(view->string(), "a link here more");
    EXPECT_EQ(charAt(13).anchorHref(), "https://x.example");
    view->undo();
    EXPECT_EQ(view->string(), "a link here");
}

TEST_F(PanelsTest, ListPanelGivesTheSelectedParagraphsAListStyle) {
    send(view, "setString:", "one\ntwo\nthree");
    // The selection runs from inside "one" to inside "two"; a paragraph touched in part is changed
    // as a whole, while "three", starting at 8, stays out.
    select(1, 5);
    order("orderFrontListPanel:");
    ListPanel& panel = ListPanel::Shared();
    EXPECT_TRUE(panel.isVisible());
    // Row 0 stands for no list, which is what these paragraphs have so far; the same number takes
    // the list away at the end of this test.
    EXPECT_EQ(panel.styleList()->currentRow(), 0);
    panel.styleList()->setCurrentRow(5);   // (1) (2) (3)
    QTest::mouseClick(panel.defaultButton(), Qt::LeftButton);
    QTextList* list = doc()->findBlock(0).textList();
    ASSERT_NE(list, nullptr);
    // findBlock takes a character position, not a paragraph number: 4 is the start of "two". Both
    // paragraphs must be in one QTextList, not in two alike, or the second would be numbered "(1)"
    // again.
    EXPECT_EQ(doc()->findBlock(4).textList(), list);
    EXPECT_EQ(doc()->findBlock(8).textList(), nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(list->format().numberPrefix(), "(");
    EXPECT_EQ(list->format().numberSuffix(), ")");
    EXPECT_EQ(list->itemText(doc()->findBlock(4)), "(2)");

    // Shown again, the panel tells the style; bullets replace the numbers.
    ListPanel::Answer shown;
    services.AnswerPanel<ListPanel::Answer>([&](const ListPanel::Answer& s) {
        shown = s;
        return ListPanel::Answer{1, {}, {}};
    });
    // The caret is in "two", yet the checks below look at "one": a new style goes to the whole
    // list the caret is in, not just to its paragraph.
    select(5, 0);
    order("orderFrontListPanel:");
    EXPECT_EQ(shown.style, 5);
    ASSERT_NE(doc()->findBlock(0).textList(), nullptr);
    EXPECT_EQ(doc()->findBlock(0).textList()->format().style(), QTextListFormat::ListDisc);
    services.AnswerPanel<ListPanel::Answer>([](const ListPanel::Answer&) { return ListPanel::Answer{0, {}, {}}; });
    // Both items are selected here, from the start of "one" to inside "two", so both must leave
    // the list.
    select(0, 6);
    order("orderFrontListPanel:");
    EXPECT_EQ(doc()->findBlock(0).textList(), nullptr);
    EXPECT_EQ(doc()->findBlock(4).textList(), nullptr);
}

TEST_F(PanelsTest, SpacingPanelSetsLineHeightAndSpaceAroundParagraphs) {
    send(view, "setString:", "one\ntwo\nthree");
    select(5, 0);
    order("orderFrontSpacingPanel:");
    SpacingPanel& panel = SpacingPanel::Shared();
    EXPECT_TRUE(panel.isVisible());
    // The fields are looked up by object name, so these strings must stay the same as the names
    // the panel gives its spin boxes.
    panel.findChild<QDoubleSpinBox*>("SpacingPanelLineHeight")->setValue(2.0);
    panel.findChild<QDoubleSpinBox*>("SpacingPanelBefore")->setValue(12);
    panel.findChild<QDoubleSpinBox*>("SpacingPanelAfter")->setValue(6);
    QTest::mouseClick(panel.defaultButton(), Qt::LeftButton);
    const QTextBlockFormat f = blockAt(5);
    // The panel counts in lines and the block format in percent, so 2.0 becomes 200.
    EXPECT_DOUBLE_EQ(f.lineHeight(), 200);
    EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(f.topMargin(), 16);      // 12 points at 96 per inch
    EXPECT_DOUBLE_EQ(f.bottomMargin(), 8);
    // Positions 0 and 9 lie in the paragraphs before and after the one with the caret; spacing
    // must not reach them.
    EXPECT_DOUBLE_EQ(blockAt(0).topMargin(), 0);
    EXPECT_DOUBLE_EQ(blockAt(9).bottomMargin(), 0);
    // The panel shows the paragraph's spacing when ordered front again.
    SpacingPanel::Answer shown;
    services.AnswerPanel<SpacingPanel::Answer>([&](const SpacingPanel::Answer& s) {
        shown = s;
        // Returning no answer lets the test read what the panel shows without entering anything.
        return std::nullopt;
    });
    order("orderFrontSpacingPanel:");
    // The stored values are turned back into the panel's units: 200 percent to 2.0 lines, 16
    // pixels to 12 points and 8 pixels to 6.
    EXPECT_DOUBLE_EQ(shown.lineHeight, 2.0);
    EXPECT_DOUBLE_EQ(shown.before, 12);
    EXPECT_DOUBLE_EQ(shown.after, 6);
}

TEST_F(PanelsTest, TablePanelPutsATableInPlaceOfTheSelection) {
    send(view, "setString:", "before XX after");
    select(7, 2);
    order("orderFrontTablePanel:");
    TablePanel& panel = TablePanel::Shared();
    EXPECT_TRUE(panel.isVisible());
    panel.findChild<QSpinBox*>("TablePanelRows")->setValue(3);
    panel.findChild<QSpinBox*>("TablePanelColumns")->setValue(4);
    QTest::mouseClick(panel.defaultButton(), Qt::LeftButton);
    // The list of frames is tested for being empty first, because first() may not be called on an
    // empty list. The cast gives null for a frame that is no table, which the assertion below
    // catches.
    QTextTable* table = QTextCursor(doc()).document()->rootFrame()->childFrames().isEmpty()
                            ? nullptr
                            : qobject_cast<QTextTable*>(doc()->rootFrame()->childFrames().first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_FALSE(view->string().contains("XX"));
    EXPECT_TRUE(view->string().startsWith("before "));
    EXPECT_TRUE(view->string().endsWith(" after"));
    // The caret waits in the first cell, and typing goes there.
    type("A1");
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "A1");
    // One undo takes the typing away, the next the table.
    view->undo();
    view->undo();
    EXPECT_TRUE(doc()->rootFrame()->childFrames().isEmpty());
    // Putting the table in and taking "XX" out are one step, so the second undo restores the
    // selected text along with removing the table.
    EXPECT_EQ(view->string(), "before XX after");
}

// The paragraphs of the saved document before and after its one table.
struct AroundTable {
    QStringList before, after;
};
// Sorts the paragraphs by their number: below firstParagraph() they come before the table, from
// endParagraph() on after it, and those between belong to cells and are left out. With no table or
// several, both lists come back empty, so callers check the count of tables first.
AroundTable aroundTable(const rt::Document& d) {
    AroundTable out;
    if (d.tables.size() != 1) return out;
    for (int p = 0; p < int(d.paragraphs.size()); ++p) {
        const QString text = d.text.mid(d.paragraphs[size_t(p)].start, d.paragraphEnd(p) - d.paragraphs[size_t(p)].start);
        if (p < d.tables[0].firstParagraph()) out.before << text;
        else if (p >= d.tables[0].endParagraph()) out.after << text;
    }
    return out;
}

TEST_F(PanelsTest, ATableTakesTheCaretsEmptyParagraphAndLeavesNoEmptyPieceOfASplitOne) {
    const struct {
        const char* text;
        int from, length;
        // An empty list means no paragraph at all on that side, while {""} means one empty
        // paragraph. For "x\ny" with the caret at 1, splitting "x" at its end would leave an empty
        // piece, and the expected {"x"}, {"y"} rules that out.
        QStringList before, after;
    } cases[] = {
        {"", 0, 0, {}, {""}},                       // the document's last paragraph stays after it
        {"x\n\ny", 2, 0, {"x"}, {"y"}},
        {"x\nsel\ny", 2, 3, {"x"}, {"y"}},
        {"x\ny", 1, 0, {"x"}, {"y"}},
        {"abc", 0, 0, {}, {"abc"}},
        {"abcd", 2, 0, {"ab"}, {"cd"}},
        {"abc", 3, 0, {"abc"}, {""}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        send(view, "setString:", k.text);
        select(k.from, k.length);
        // Calls the panel's work directly, without its window; the numbers are rows, then columns.
        ASSERT_TRUE(TablePanel::Apply(*view, {2, 3}));
        const rt::Document saved = rt::FromQTextDocument(*doc());
        ASSERT_EQ(saved.tables.size(), 1u);
        const AroundTable around = aroundTable(saved);
        EXPECT_EQ(around.before, k.before);
        EXPECT_EQ(around.after, k.after);
        // what another program reads: the table first in a document that had nothing before it
        if (k.before.isEmpty()) {
            const QByteArray rtf = rt::WriteRTF(saved);
            // The search for \cell also finds \cellx, so the row definition has to come before the
            // first cell boundary as well as the first cell's end.
            EXPECT_LT(rtf.indexOf("\\trowd"), rtf.indexOf("\\cell")) << rtf.constData();
            // Counting \par also counts \pard, so neither may stand in front of the first row.
            EXPECT_EQ(rtf.left(rtf.indexOf("\\trowd")).count("\\par"), 0) << rtf.constData();
        }
        // the caret in the first cell; one undo gives the text back
        EXPECT_EQ(view->textCursor().currentTable(), qobject_cast<QTextTable*>(doc()->rootFrame()->childFrames().value(0)));
        // A single undo has to bring back the selected text, the empty paragraph that was taken
        // and the joined halves of a split one, as the case has it.
        view->undo();
        EXPECT_EQ(view->string(), QString::fromUtf8(k.text));
    }
}

// A table from the panel is drawn with thin grey lines around every cell; a save keeps
// them as the cells' own lines, so the file opened again (here or elsewhere) shows them.
TEST_F(PanelsTest, ATableFromThePanelKeepsItsLinesThroughASave) {
    send(view, "setString:", "");
    ASSERT_TRUE(TablePanel::Apply(*view, {2, 2}));
    const rt::Document saved = rt::FromQTextDocument(*doc());
    ASSERT_EQ(saved.tables.size(), 1u);
    for (const rt::TableRow& row : saved.tables[0].rows) {
        for (const rt::TableCell& cell : row.cells) {
            for (const rt::Border* side : {&cell.borderTop, &cell.borderLeft, &cell.borderBottom, &cell.borderRight}) {
                EXPECT_EQ(side->style, rt::Border::Single);
                // Widths are in twips, 1440 to the inch; at 96 pixels to the inch one pixel is
                // 1440 / 96 = 15.
                EXPECT_EQ(side->width, 15);   // one pixel
                EXPECT_EQ(side->colour, qRgb(140, 140, 140));
            }
        }
    }
    const QByteArray rtf = rt::WriteRTF(saved);
    // Two rows of two cells give four top lines and, below, four right lines: every cell writes
    // its own, even where two cells meet.
    EXPECT_EQ(rtf.count("\\clbrdrt\\brdrs\\brdrw15"), 4) << rtf.constData();
    EXPECT_EQ(rtf.count("\\clbrdrr\\brdrs\\brdrw15"), 4) << rtf.constData();
    // opened again: the same lines, drawn by the cells
    rt::Document read;
    ASSERT_TRUE(rt::ReadRTF(rtf, read));
    // A second document, apart from the view's, is filled from the RTF, so what is checked can
    // come from the file alone.
    QTextDocument again;
    rt::ToQTextDocument(read, again);
    QTextTable* table = qobject_cast<QTextTable*>(again.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QTextTableCellFormat f = table->cellAt(r, c).format().toTableCellFormat();
            EXPECT_DOUBLE_EQ(f.topBorder(), 1);
            EXPECT_DOUBLE_EQ(f.rightBorder(), 1);
            EXPECT_EQ(f.bottomBorderBrush().color(), QColor(140, 140, 140));
        }
    }
    // and saved again, no line more or less
    EXPECT_EQ(rt::WriteRTF(rt::FromQTextDocument(again)).count("\\brdrw15"), 16);
}

// A table from the panel is shown at the even shares of the text width a save gives it, whatever
// is typed into it, and the RTF and the HTML of it hold the same widths.
TEST_F(PanelsTest, ATableFromThePanelIsShownAtTheWidthsItIsSavedWith) {
    send(view, "setString:", "");
    ASSERT_TRUE(TablePanel::Apply(*view, {2, 3}));
    type("a long line of words in the first cell only");
    QTextTable* table = qobject_cast<QTextTable*>(doc()->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    // Put in through the table's own cell, so the caret of the view plays no part; the second
    // column now holds one letter against a long line in the first.
    table->cellAt(0, 1).firstCursorPosition().insertText("b");
    // Measures where each column starts, counted from the table's left edge. It sets the
    // document's text width to 1000 so that the view's document and the reopened one are laid out
    // alike and can be compared; the view's document keeps that width. A document without a table
    // gives an empty result, which the size check below catches.
    auto lefts = [](QTextDocument& d) {
        std::vector<double> x;
        QTextTable* t = qobject_cast<QTextTable*>(d.rootFrame()->childFrames().value(0));
        if (!t) return x;
        d.setTextWidth(1000);
        // Row 1 is measured because nothing is typed in it; its cells still share the column
        // widths of row 0.
        for (int column = 0; column < t->columns(); ++column)   // from the table's left edge
            x.push_back(d.documentLayout()->blockBoundingRect(t->cellAt(1, column).firstCursorPosition().block()).left() -
                        d.documentLayout()->frameBoundingRect(t).left());
        return x;
    };
    const std::vector<double> shown = lefts(*doc());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_DOUBLE_EQ(shown[1] - shown[0], shown[2] - shown[1]);   // not wider where more is typed
    const rt::Document saved = rt::FromQTextDocument(*doc());
    ASSERT_EQ(saved.tables.size(), 1u);
    for (const rt::TableRow& row : saved.tables[0].rows) {
        ASSERT_EQ(row.cells.size(), 3u);
        // Each value is the right edge of the cell counted from the left, not its own width: 9360
        // twips shared by three columns is 3120 each, so the edges are 3120, 6240 and 9360.
        EXPECT_EQ(row.cells[0].right, 3120);
        EXPECT_EQ(row.cells[1].right, 6240);
        EXPECT_EQ(row.cells[2].right, 9360);
    }
    const QByteArray rtf = rt::WriteRTF(saved);
    // Each of the two rows writes its cell edges anew, hence 2.
    EXPECT_EQ(rtf.count("\\cellx3120"), 2);
    // opened again, the table is as it was shown
    rt::Document read;
    ASSERT_TRUE(rt::ReadRTF(rtf, read));
    QTextDocument again;
    rt::ToQTextDocument(read, again);
    EXPECT_EQ(lefts(again), shown);
    // HTML counts in pixels: 3120 / 15 = 208, written on each of the 2 x 3 cells.
    EXPECT_EQ(rt::ToHTML(saved).count("<td width=\"208\""), 6);
}

// What an input method commits into a field, typed over all of its text.
void commitInto(QWidget* field, const QString& s) {
    auto* edit = field->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The committed text replaces the selection; without it the new digits would be put in beside
    // the old number.
    edit->selectAll();
    QInputMethodEvent e;
    e.setCommitString(s);
    QApplication::sendEvent(edit, &e);
}

TEST_F(PanelsTest, NumericFieldsReadFullWidthDigitsAndKeepTheirNumberForAnythingElse) {
    send(view, "setString:", "text");
    order("orderFrontSpacingPanel:");
    order("orderFrontTablePanel:");
    id app = send<id>(objc::NSClassFromString("NSApplication"), "sharedApplication");
    send(app, "orderFrontFontPanel:", static_cast<id>(nullptr));
    // The font panel is ordered front before this, because the table of fields below dereferences
    // the pointer.
    ASSERT_NE(appkit::FontPanel::Existing(), nullptr);
    auto spin = [](QWidget& panel, const char* name) { return panel.findChild<QAbstractSpinBox*>(name); };
    // Reads either kind of spin box as a double. Whatever is no QDoubleSpinBox is taken to be a
    // QSpinBox unchecked, so a field of a third kind may not be added to the table.
    auto value = [](QAbstractSpinBox* s) {
        if (auto* d = qobject_cast<QDoubleSpinBox*>(s)) return d->value();
        return double(static_cast<QSpinBox*>(s)->value());
    };
    const struct {
        QAbstractSpinBox* field;
        const char16_t* fullWidth;
        double read;
    } fields[] = {
        {spin(SpacingPanel::Shared(), "SpacingPanelLineHeight"), u"１．５", 1.5},
        {spin(SpacingPanel::Shared(), "SpacingPanelBefore"), u"１２", 12},
        {spin(SpacingPanel::Shared(), "SpacingPanelAfter"), u"６", 6},
        {spin(TablePanel::Shared(), "TablePanelRows"), u"３", 3},
        {spin(TablePanel::Shared(), "TablePanelColumns"), u"１２", 12},
        {spin(*appkit::FontPanel::Existing(), "FontPanelSize"), u"２４", 24},
    };
    for (const auto& f : fields) {
        ASSERT_NE(f.field, nullptr);
        const std::string name = f.field->objectName().toStdString();
        commitInto(f.field, QString::fromUtf16(f.fullWidth));
        EXPECT_DOUBLE_EQ(value(f.field), f.read) << name;
        // Neither kana, a Latin letter nor a number with a letter in it takes its place.
        for (const char16_t* other : {u"あ", u"x", u"２ｘ"}) {
            commitInto(f.field, QString::fromUtf16(other));
            // The number must be the one read before, not a default and not a part of the input:
            // "２ｘ" may not leave 2 behind.
            EXPECT_DOUBLE_EQ(value(f.field), f.read) << name << " after " << QString::fromUtf16(other).toStdString();
        }
    }
    // What the fields read is what the panels apply.
    select(0, 0);
    QTest::mouseClick(SpacingPanel::Shared().defaultButton(), Qt::LeftButton);
    // Line height 1.5 gives 150 percent, and 12 points before give 16 pixels. This is checked
    // before the table goes in at the same caret, which would shift the paragraph away from
    // position 0.
    EXPECT_DOUBLE_EQ(blockAt(0).lineHeight(), 150);
    EXPECT_DOUBLE_EQ(blockAt(0).topMargin(), 16);
    QTest::mouseClick(TablePanel::Shared().defaultButton(), Qt::LeftButton);
    ASSERT_FALSE(doc()->rootFrame()->childFrames().isEmpty());
    auto* table = qobject_cast<QTextTable*>(doc()->rootFrame()->childFrames().first());
    ASSERT_NE(table, nullptr);
    // Rows and columns are the values committed last as full-width digits, so the refused input in
    // between has left no trace.
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 12);
}

TEST_F(PanelsTest, PanelsRefuseWhatCannotBeDone) {
    send(view, "setString:", "text");
    // Too few and too many: no rows at all, then one column above the limit. The spacing cases
    // below do the same with a line height of 0 and a negative space before.
    EXPECT_FALSE(TablePanel::Apply(*view, {0, 3}));
    EXPECT_FALSE(TablePanel::Apply(*view, {2, TablePanel::kMost + 1}));
    EXPECT_FALSE(SpacingPanel::Apply(*view, {0, 0, 0}));
    EXPECT_FALSE(SpacingPanel::Apply(*view, {1, -1, 0}));
    // With text selected there is something to link, so the refusal must come from the empty
    // address.
    select(0, 4);
    EXPECT_FALSE(LinkPanel::Apply(*view, {"", "", false}));
    EXPECT_FALSE(LinkPanel::Apply(*view, {"", "", true}));   // no link to take away
    send(view, "setEditable:", objc::NO);
    // These answers are valid in themselves and are refused because the view cannot be edited.
    EXPECT_FALSE(LinkPanel::Apply(*view, {"https://a.example", "", false}));
    EXPECT_FALSE(TablePanel::Apply(*view, {2, 2}));
    EXPECT_EQ(view->string(), "text");
    EXPECT_FALSE(charAt(0).isAnchor());
}

TEST_F(PanelsTest, FontPanelAppliesToTheSelectionOfTheKeyTextView) {
    send(view, "setString:", "some words");
    view->focus();
    // The focus change has to be handled before the panel opens, as the panel works on the text
    // view that had the focus.
    QApplication::processEvents();
    select(5, 5);
    id app = send<id>(objc::NSClassFromString("NSApplication"), "sharedApplication");
    send(app, "orderFrontFontPanel:", static_cast<id>(nullptr));
    appkit::FontPanel* panel = appkit::FontPanel::Existing();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    // The panel may hold the focus now; it still works on the view that had it.
    EXPECT_EQ(appkit::FontPanel::KeyTextView(), view);
    // Size, family and style are applied one after the other and checked together at the end, so a
    // later change may not wipe out an earlier one.
    panel->applySize(30);
    panel->applyFamily("DejaVu Serif");
    panel->applyStyle("Bold");
    // 5 and 9 are the first and last characters of "words"; the check at 2 looks into "some",
    // which was not selected.
    for (int i : {5, 9}) {
        EXPECT_DOUBLE_EQ(charAt(i).fontPointSize(), 30) << i;
        EXPECT_EQ(charAt(i).fontFamilies().toStringList().value(0), "DejaVu Serif") << i;
        EXPECT_EQ(charAt(i).fontWeight(), QFont::Bold) << i;
    }
    EXPECT_NE(charAt(2).fontPointSize(), 30);
    // Through the font manager too, as the window's font panel method sends it.
    panel->hide();
    id manager = send<id>(objc::NSClassFromString("NSFontManager"), "sharedFontManager");
    send(manager, "orderFrontFontPanel:", static_cast<id>(objc::NSClassFromString("NSFontPanel")));
    EXPECT_TRUE(panel->isVisible());
    // The same panel is shown again, with the size given to the selection in its size box.
    EXPECT_EQ(panel->sizeBox()->value(), 30);
    panel->hide();
}

TEST_F(PanelsTest, PanelsOpenBesideTheWindowAndEscapeClosesThem) {
    view->focus();
    QApplication::processEvents();
    // Taken once, before any panel opens, and with the window's title bar and borders, so that the
    // panels' own outer frames can be compared with it.
    const QRect frame = window->widget()->frameGeometry();
    id app = send<id>(objc::NSClassFromString("NSApplication"), "sharedApplication");
    const std::pair<const char*, std::function<QWidget*()>> panels[] = {
        {"table", [&]() -> QWidget* { order("orderFrontTablePanel:"); return &TablePanel::Shared(); }},
        {"link", [&]() -> QWidget* { order("orderFrontLinkPanel:"); return &LinkPanel::Shared(); }},
        {"find", [&]() -> QWidget* { appkit::FindPanel::Shared().orderFront(*view); return &appkit::FindPanel::Shared(); }},
        {"font", [&]() -> QWidget* { send(app, "orderFrontFontPanel:", static_cast<id>(nullptr)); return appkit::FontPanel::Existing(); }},
    };
    for (const auto& [name, open] : panels) {
        SCOPED_TRACE(name);
        QWidget* panel = open();
        ASSERT_TRUE(panel && panel->isVisible());
        const QRect at = panel->frameGeometry();
        EXPECT_GT(at.top(), frame.top()) << "over the window's menu bar";
        EXPECT_GT(at.center().x(), frame.center().x()) << "not at the window's side";
        // The key goes to the field that holds the panel's focus, as it would from a user, and to
        // the panel itself if there is none. Escape must therefore close the panel even from
        // inside a field.
        QWidget* focused = panel->focusWidget() ? panel->focusWidget() : panel;
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible());
    }
}

} // namespace

namespace {

// The font panel and the inspector bar list a family that several foundries
// provide once, by its plain name.
TEST_F(PanelsTest, FontListsShowEachFamilyOnce) {
    // The bar has to be turned on and the events handled before its family box can be found in the
    // window.
    send(view, "setUsesInspectorBar:", objc::YES);
    QApplication::processEvents();
    auto* bar = editor()->window()->findChild<QComboBox*>("InspectorFamily");
    ASSERT_NE(bar, nullptr);
    auto* panel = appkit::FontPanel::Shared().findChild<QListWidget*>("FontPanelFamilies");
    ASSERT_NE(panel, nullptr);
    QStringList inBar, inPanel;
    for (int i = 0; i < bar->count(); ++i) inBar << bar->itemText(i);
    for (int i = 0; i < panel->count(); ++i) inPanel << panel->item(i)->text();
    for (const QStringList* list : {&inBar, &inPanel}) {
        EXPECT_FALSE(list->isEmpty());
        // A set drops duplicates, so equal sizes mean that no family is listed twice.
        EXPECT_EQ(QSet<QString>(list->begin(), list->end()).size(), list->size());
        // Qt writes the foundry in brackets behind a family that several foundries provide, as in
        // "Name [Foundry]"; such names must not reach the lists.
        for (const QString& f : *list) EXPECT_FALSE(f.contains(u'[')) << f.toStdString();
    }
    // Comparing the lists compares the order too, so bar and panel have to agree on both the names
    // and their sorting.
    EXPECT_EQ(inBar, inPanel);
}

// A tool holding a reference to a text view asks it while the editor is being
// destroyed (the focus leaving it, for one): it is told there is no view, rather
// than being handed a half-destroyed editor.
TEST_F(PanelsTest, ReferencesAnswerNoViewWhileTheEditorIsDestroyed) {
    // Stands for such a tool: at each event of the dying editor it asks for the view in three
    // ways. asked counts the events that came while the editor was partly destroyed, answered
    // those where at least one of the three still gave something.
    struct Watch : QObject {
        appkit::TextViewRef ref;
        appkit::NSTextView* view = nullptr;
        int asked = 0, answered = 0;
        bool eventFilter(QObject* o, QEvent*) override {
            // Once the destructor of EditorView has run, the object is just its base class to Qt's
            // meta-object system and the cast gives null. That is how the filter tells a whole
            // editor from a half-destroyed one.
            if (qobject_cast<appkit::EditorView*>(o)) return false;   // still whole
            ++asked;
            if (ref.get() || ref.editor() || view->editor()) ++answered;
            return false;
        }
    } watch;
    watch.ref = appkit::TextViewRef(view);
    watch.view = view;
    view->focus();
    QApplication::processEvents();
    // Without the focus on the editor or its viewport, deleting it would not make the focus leave,
    // and the events this test waits for might not come.
    ASSERT_TRUE(editor()->hasFocus() || editor()->viewport()->hasFocus());
    editor()->installEventFilter(&watch);
    // Deletes the editor alone; the view object lives on and is asked again below. The filter is a
    // local of this test and so outlives the editor it watches.
    delete editor();
    // Makes sure the filter was called during the destruction; with no event at all, the zero
    // checked next would prove nothing.
    EXPECT_GT(watch.asked, 0);
    EXPECT_EQ(watch.answered, 0);
    EXPECT_FALSE(watch.ref);
    EXPECT_EQ(view->editor(), nullptr);
}

} // namespace
