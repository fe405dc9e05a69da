// The inspector bar and the ruler above the text, and copying the font and the
// ruler through their own pasteboards.
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextList>
#include <QToolButton>

#include "platform/appkit/FormattingBar.h"
#include "platform/appkit/RulerView.h"
#include "platform/richtext/TabStops.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using objc::NO;
using objc::YES;
using vmtest::TextToolsTest;

// The bar and the ruler are asked for anew on each use, because they belong to the view's tools
// and may not exist until a setting shows them.
class FormattingBarsTest : public TextToolsTest {
protected:
    appkit::FormattingBar* bar() { return tools()->inspectorBar(); }
    appkit::RulerView* ruler() { return tools()->ruler(); }
};

TEST_F(FormattingBarsTest, InspectorBarShowsAboveTheTextTwentySixPointsHighAndGoesAway) {
    send(view, "setUsesInspectorBar:", YES);
    QApplication::processEvents();
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->height(), 26);
    // Above the text, inside the text area's frame.
    EXPECT_LT(bar()->mapTo(scroll->widget(), QPoint(0, 0)).y(), editor()->mapTo(scroll->widget(), QPoint(0, 0)).y());
    // A picture with the ruler and the find bar below the inspector bar, to look at.
    send(view, "setString:", "書式のある文章 with a	tab");
    // Ruler, inspector bar and find bar are shown together here so that the picture has all the
    // strips at once.
    send(view, "setRulerVisible:", YES);
    send(view, "setUsesFindBar:", YES);
    tools()->performFindAction(appkit::kShowReplaceInterface);
    select(0, 2);
    QApplication::processEvents();
    vmtest::SaveScreenshot(window->widget(), "text_tools_strips");
    // Turning the setting off hides the bar but does not delete it, so it can still be asked
    // whether it is visible.
    send(view, "setUsesInspectorBar:", NO);
    EXPECT_FALSE(bar()->isVisible());
}

TEST_F(FormattingBarsTest, InspectorBarAppliesBoldAndSizeToTheSelectionOnly) {
    send(view, "setString:", "plain words here");
    send(view, "setUsesInspectorBar:", YES);
    select(6, 5);   // "words"
    QTest::mouseClick(bar()->boldButton(), Qt::LeftButton);
    bar()->sizeBox()->setEditText("24");
    // setEditText changes the text without telling anyone, so the signal that a choice or Return
    // would send is emitted by hand.
    emit bar()->sizeBox()->textActivated("24");
    // 6 and 10 are the first and last letters of "words".
    for (int i : {6, 10}) {
        EXPECT_EQ(charAt(i).fontWeight(), QFont::Bold) << i;
        EXPECT_DOUBLE_EQ(charAt(i).fontPointSize(), 24) << i;
    }
    // 5 and 11 are the spaces on either side of the selection, where a range off by one would
    // show; 0 and 15 are the ends of the text.
    for (int i : {0, 5, 11, 15}) {
        EXPECT_NE(charAt(i).fontWeight(), QFont::Bold) << i;
        EXPECT_NE(charAt(i).fontPointSize(), 24) << i;
    }
    // One undo step each.
    view->undo();
    // The size was applied last, so one undo takes back the size and leaves the bold.
    EXPECT_NE(charAt(6).fontPointSize(), 24);
    EXPECT_EQ(charAt(6).fontWeight(), QFont::Bold);
}

TEST_F(FormattingBarsTest, InspectorSizeReadsFullWidthDigitsAndAppliesNoTextThatIsNoNumber) {
    send(view, "setString:", "plain words here");
    send(view, "setUsesInspectorBar:", YES);
    select(6, 5);   // "words"
    QComboBox* box = bar()->sizeBox();
    // Typed over the field's text with the input method on, committed, then Return.
    auto enter = [&](const char16_t* typed) {
        box->setFocus();
        box->lineEdit()->selectAll();
        // A commit event delivers the text as an input method does, in one piece and not key by
        // key.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf16(typed));
        QApplication::sendEvent(box->lineEdit(), &commit);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // Puts the selection back on "words", so that the next entry and the checks concern the
        // same letters.
        select(6, 5);
    };
    enter(u"２４");
    EXPECT_DOUBLE_EQ(charAt(6).fontPointSize(), 24);
    EXPECT_DOUBLE_EQ(charAt(10).fontPointSize(), 24);
    // The full-width point must be read as a decimal point too, giving 18.5.
    enter(u"１８．５");
    EXPECT_DOUBLE_EQ(charAt(6).fontPointSize(), 18.5);
    // Not a number, a number with a letter, nothing at all: the size stays, and no size
    // from the list (its first is 9) slips in for it.
    for (const char16_t* typed : {u"あ", u"x", u"１２ｘ", u""}) {
        // The size left by the entry before is 18.5, which is not a whole number and so is easy to
        // tell from a size picked off the list. "１２ｘ" must not be read as 12.
        enter(typed);
        EXPECT_DOUBLE_EQ(charAt(6).fontPointSize(), 18.5) << QString::fromUtf16(typed).toStdString();
    }
    // The first word was outside the selection throughout and must not have taken on the size.
    EXPECT_NE(charAt(0).fontPointSize(), 18.5);
}

TEST_F(FormattingBarsTest, InspectorBarReflectsWhereTheSelectionGoes) {
    send(view, "setString:", "one two\nthree");
    QTextCursor c(doc());
    // In "one two\nthree" the range 4 to 7 is "two"; the second paragraph begins at 8.
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    f.setFontPointSize(30);
    f.setFontFamilies({"DejaVu Serif"});
    c.mergeCharFormat(f);
    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    // Block number 1 is the second paragraph. Centring it alone gives the two selections below
    // different alignments to report.
    QTextCursor(doc()->findBlockByNumber(1)).mergeBlockFormat(centered);
    send(view, "setUsesInspectorBar:", YES);

    // The selection moves after the bar is shown, so the buttons and boxes have to follow it and
    // not just be filled when the bar opens.
    select(4, 3);
    EXPECT_TRUE(bar()->boldButton()->isChecked());
    EXPECT_TRUE(bar()->italicButton()->isChecked());
    EXPECT_EQ(bar()->sizeBox()->currentText(), "30");
    EXPECT_EQ(bar()->familyBox()->currentText(), "DejaVu Serif");
    EXPECT_TRUE(bar()->alignmentButton(Qt::AlignLeft)->isChecked());

    // Selects "hr" in "three", where the bold, italic, size and alignment all differ from those of
    // "two".
    select(9, 2);
    EXPECT_FALSE(bar()->boldButton()->isChecked());
    EXPECT_FALSE(bar()->italicButton()->isChecked());
    EXPECT_NE(bar()->sizeBox()->currentText(), "30");
    EXPECT_TRUE(bar()->alignmentButton(Qt::AlignHCenter)->isChecked());
}

// Text drawn with other faces than its font's (a missing font, the CJK characters of a Latin
// font) shows the font it has in the file, as a save writes it.
TEST_F(FormattingBarsTest, InspectorBarShowsTheFontTheTextHasInTheFile) {
    vmtest::TempDir dir;
    dir.write("fonts.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 HiraKakuPro-W3;}}"
                           "\\f0\\langfe1041 Latin \\u26085?\\u26412?\\par\\f1 \\u12363?\\u12394?\\par}");
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file("fonts.rtf")));
    send(view, "setUsesInspectorBar:", YES);
    // The text reads "Latin 日本", a paragraph end at 8, then "かな". Position 1 is a Latin letter and
    // 7 a CJK character, both in the Arial run; 10 is in the second font.
    const struct { int at; const char* family; } cases[] = {{1, "Arial"}, {7, "Arial"}, {10, "HiraKakuPro-W3"}};
    for (const auto& c : cases) {
        select(c.at, 1);
        EXPECT_EQ(bar()->familyBox()->currentText(), c.family) << c.at;
    }
}

TEST_F(FormattingBarsTest, InspectorBarAtACaretSetsWhatIsTypedNext) {
    send(view, "setUsesInspectorBar:", YES);
    type("ab");
    // With nothing selected there are no characters to change, so the style is kept for the next
    // typing.
    bar()->applyItalic(true);
    // The button shows the style that typing will have, though the letter before the caret is
    // still upright.
    EXPECT_TRUE(bar()->italicButton()->isChecked());
    type("cd");
    // "b" was typed before the change and stays as it was; "c" and "d" at 2 and 3 take the new
    // style.
    EXPECT_FALSE(charAt(1).fontItalic());
    EXPECT_TRUE(charAt(2).fontItalic());
    EXPECT_TRUE(charAt(3).fontItalic());
}

TEST_F(FormattingBarsTest, InspectorBarSetsParagraphAlignmentSpacingAndLists) {
    send(view, "setString:", "first\nsecond\nthird");
    send(view, "setUsesInspectorBar:", YES);
    // The range 2 to 10 starts and ends in the middle of words, yet paragraph settings apply to
    // the whole of both paragraphs. "third" begins at 13, outside it.
    select(2, 8);   // into the second paragraph
    bar()->applyAlignment(Qt::AlignRight);
    bar()->applyLineSpacing(1.5);
    bar()->applyList(4);   // 1. 2. 3.
    for (int p : {0, 7}) {
        // The mask leaves the horizontal part, so vertical flags in the alignment don't disturb
        // the comparison.
        EXPECT_EQ(blockAt(p).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << p;
        EXPECT_EQ(blockAt(p).lineHeightType(), QTextBlockFormat::ProportionalHeight);
        // The spacing factor is stored as a percentage: 1.5 becomes 150.
        EXPECT_DOUBLE_EQ(blockAt(p).lineHeight(), 150);
        ASSERT_NE(doc()->findBlock(p).textList(), nullptr);
        EXPECT_EQ(doc()->findBlock(p).textList()->format().style(), QTextListFormat::ListDecimal);
    }
    // Both paragraphs must be in the same list object. Two lists would each begin at 1.
    EXPECT_EQ(doc()->findBlock(0).textList(), doc()->findBlock(7).textList());
    EXPECT_EQ(doc()->findBlock(14).textList(), nullptr);
    // The number given to applyList is also the index in the list box; 0 stands for no list, as
    // used next.
    EXPECT_EQ(bar()->listBox()->currentIndex(), 4);
    bar()->applyList(0);
    EXPECT_EQ(doc()->findBlock(0).textList(), nullptr);
    EXPECT_EQ(doc()->findBlock(7).textList(), nullptr);
}

TEST_F(FormattingBarsTest, RulerShowsWithTheRulerSettingsAndToggles) {
    send(view, "setRulerVisible:", YES);
    ASSERT_NE(ruler(), nullptr);
    EXPECT_TRUE(ruler()->isVisible());
    // Both settings act on the same ruler: here one hides what the other showed.
    send(view, "setUsesRuler:", NO);
    EXPECT_FALSE(ruler()->isVisible());
    send(view, "setUsesRuler:", YES);
    EXPECT_TRUE(ruler()->isVisible());
    send(view, "toggleRuler:", static_cast<objc::id>(nullptr));
    EXPECT_FALSE(ruler()->isVisible());
    // The getter has to follow the toggle, not just the widget.
    EXPECT_FALSE(send<objc::BOOL>(view, "isRulerVisible"));
    // With the inspector bar, the ruler stands below it.
    send(view, "setUsesInspectorBar:", YES);
    send(view, "toggleRuler:", static_cast<objc::id>(nullptr));
    // The strips get their places when events are processed, so the positions are read after that.
    QApplication::processEvents();
    EXPECT_LT(tools()->inspectorBar()->y(), ruler()->y());
}

TEST_F(FormattingBarsTest, ClickOnTheRulerPutsATabStopIntoTheParagraphs) {
    send(view, "setString:", "a\tb\nsecond\nthird");
    send(view, "setRulerVisible:", YES);
    QApplication::processEvents();
    // In "a\tb\nsecond\nthird" the range 0 to 5 ends after the first letter of "second", so two
    // paragraphs are touched and "third", from 11, is not.
    select(0, 5);   // into the second paragraph
    // At 96 pixels to the inch and 2.54 cm to the inch, 3 cm is about 113.4 pixels.
    const double at = 96.0 / 2.54 * 3;   // 3 cm
    QTest::mouseClick(ruler(), Qt::LeftButton, {}, QPoint(qRound(ruler()->xFor(at)), 18));
    for (int p : {0, 4}) {
        const QList<QTextOption::Tab> tabs = blockAt(p).tabPositions();
        ASSERT_EQ(tabs.size(), 1) << p;
        // The click lands on a whole pixel, so the stop may be off by up to a millimetre.
        EXPECT_NEAR(tabs.first().position, at, 96.0 / 2.54 / 10) << p;
        EXPECT_EQ(tabs.first().type, QTextOption::LeftTab);
    }
    EXPECT_TRUE(blockAt(11).tabPositions().isEmpty());
    // The tab moves the text after it there.
    QApplication::processEvents();
    const QTextLine line = doc()->firstBlock().layout()->lineAt(0);
    // Position 2 is the "b" after the tab; its x must be that of the new stop.
    EXPECT_NEAR(line.cursorToX(2), at, 2.0);
    EXPECT_EQ(ruler()->stops().tabs.size(), 1);
}

TEST_F(FormattingBarsTest, DraggingRulerMarkersSetsIndentsAndTakesTabsOff) {
    send(view, "setString:", "paragraph");
    send(view, "setRulerVisible:", YES);
    QApplication::processEvents();
    const double cm = 96.0 / 2.54;
    // Presses at one ruler position, moves and releases at another. The positions are in text
    // units and xFor turns them into widget pixels. The height of the press chooses between
    // markers at the same x, and the height of the release can leave the ruler.
    auto drag = [&](double from, double to, int y, int toY) {
        QTest::mousePress(ruler(), Qt::LeftButton, {}, QPoint(qRound(ruler()->xFor(from)), y));
        // The event is built by hand so that it carries the left button as held, which makes it a
        // drag and not a plain hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(ruler()->xFor(to), toY), ruler()->mapToGlobal(QPointF(ruler()->xFor(to), toY)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(ruler(), &move);
        QTest::mouseRelease(ruler(), Qt::LeftButton, {}, QPoint(qRound(ruler()->xFor(to)), toY));
    };
    // The indent of a first line is relative to the left margin. Moving the margin to 2 cm while
    // the first line stays at 0 therefore leaves a text indent of -2 cm.
    drag(0, 2 * cm, 20, 20);   // the left indent, lower half
    EXPECT_NEAR(blockAt(0).leftMargin(), 2 * cm, 0.5);
    // The first line stays where it was.
    EXPECT_NEAR(blockAt(0).leftMargin() + blockAt(0).textIndent(), 0, 0.5);
    // The first-line marker is still at 0, so it is picked up there. Moved to 1 cm with the margin
    // at 2 cm, it makes the text indent -1 cm.
    drag(0, 1 * cm, 3, 3);     // the first-line indent, upper half
    EXPECT_NEAR(blockAt(0).leftMargin() + blockAt(0).textIndent(), 1 * cm, 0.5);

    // The paragraph's own stops (its layout also stops at the hanging indent).
    ruler()->addTab(4 * cm);
    ASSERT_EQ(rt::TabStops(blockAt(0)).size(), 1);
    // The x stays the same, so it is the release at 200, far below the ruler, that removes the
    // stop.
    drag(4 * cm, 4 * cm, 12, 200);   // pulled off downwards
    EXPECT_TRUE(rt::TabStops(blockAt(0)).isEmpty());
}

TEST_F(FormattingBarsTest, FontAndRulerCopyAndPasteLeaveTheClipboardAlone) {
    // A known text put there first shows at the end whether either copy touched the system
    // clipboard.
    QApplication::clipboard()->setText("on the clipboard");
    send(view, "setString:", "source\ntarget line");
    QTextCursor c(doc());
    c.setPosition(0);
    // Covers "source", 0 to 6. "target" is 7 to 13 and "line" starts at 14.
    c.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontPointSize(20);
    f.setForeground(QColor(200, 0, 0));
    c.mergeCharFormat(f);
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setLeftMargin(30);
    b.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab)});
    c.mergeBlockFormat(b);
    // The target has its own look, which the pasted one replaces.
    QTextCursor t(doc());
    t.setPosition(7);
    t.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    t.mergeCharFormat(italic);

    // Two letters inside the word are enough: the font is taken from the characters, the ruler
    // from the paragraph they stand in.
    select(1, 2);
    send(view, "copyFont:", static_cast<objc::id>(nullptr));
    send(view, "copyRuler:", static_cast<objc::id>(nullptr));
    select(7, 6);   // "target"
    send(view, "pasteFont:", static_cast<objc::id>(nullptr));
    send(view, "pasteRuler:", static_cast<objc::id>(nullptr));

    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "on the clipboard");
    // Pasting a font or a ruler changes formats and inserts no text.
    EXPECT_EQ(view->string(), "source\ntarget line");
    for (int i : {7, 12}) {
        EXPECT_EQ(charAt(i).fontWeight(), QFont::Bold) << i;
        EXPECT_DOUBLE_EQ(charAt(i).fontPointSize(), 20) << i;
        EXPECT_EQ(charAt(i).foreground().color(), QColor(200, 0, 0)) << i;
        // The italic was set on the target and not on the source, so a paste that merely merged
        // the formats would leave it on.
        EXPECT_FALSE(charAt(i).fontItalic()) << i;
    }
    EXPECT_NE(charAt(14).fontWeight(), QFont::Bold);   // after the selection
    EXPECT_EQ(blockAt(7).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(blockAt(7).leftMargin(), 30);
    // The paragraph settings come over together: alignment, margin and the tab stop with its type.
    ASSERT_EQ(blockAt(7).tabPositions().size(), 1);
    EXPECT_EQ(blockAt(7).tabPositions().first().type, QTextOption::RightTab);
}

// The fixture clears the style pasteboards before each test, so both pastes find them empty here.
TEST_F(FormattingBarsTest, PastingWithNothingCopiedChangesNothing) {
    send(view, "setString:", "text");
    select(0, 4);
    const QByteArray before = view->rtfFromRange({0, 4});
    // Counting the undo steps as well catches a paste that leaves the text the same but still adds
    // an empty step for the user to undo.
    const int steps = doc()->availableUndoSteps();
    send(view, "pasteFont:", static_cast<objc::id>(nullptr));
    send(view, "pasteRuler:", static_cast<objc::id>(nullptr));
    EXPECT_EQ(view->rtfFromRange({0, 4}), before);
    EXPECT_EQ(doc()->availableUndoSteps(), steps);
}

} // namespace
