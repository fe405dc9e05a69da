// The framework's styled text area on the AppKit text view: one object graph,
// characters for positions, lines from the paragraph structure, and its events.
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QTextBlock>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using objc::id;
using vmtest::AppKitTest;

// Drives the framework's text area and the native text view beneath it as two faces of one
// document: a test changes one side and reads the other. The area counts characters while the
// view's selectors and viewportPointOf take UTF-16 units, so offsets written for one side fit the
// other only when no surrogate pair comes before them. User input goes in as Qt events to the
// editor widget or its viewport, so the area's callbacks run on the same path as real typing,
// clicking and dropping.
class TextAreaTest : public AppKitTest {
protected:
    // Gives a viewport point just inside the top left corner of the paragraph that holds the unit,
    // not at the unit itself, so it hits the wanted position only when that starts a paragraph. It
    // also leaves the caret at that unit; a test that checks the caret must put it elsewhere
    // first.
    QPoint viewportPointOf(int utf16) {
        send(view, "setSelectedRange:", objc::NSMakeRange(objc::NSUInteger(utf16), 0));
        const QRectF r = editor()->item()->mapRectToScene(
            view->document()->documentLayout()->blockBoundingRect(view->document()->findBlock(utf16)));
        return editor()->mapFromScene(r.topLeft() + QPointF(2, 4));
    }
};

TEST_F(TextAreaTest, TheNativeHandleIsTheScrollViewOfTheTextView) {
    EXPECT_EQ(send<id>(text->Handle(), "documentView"), static_cast<id>(view));
    EXPECT_EQ(scroll->widget(), static_cast<QWidget*>(text->NativeWidget()));
    EXPECT_EQ(view->enclosingScrollView(), scroll);
    // One document: what the area writes the view shows, and back.
    text->SetText("from the area");
    EXPECT_EQ(send<std::string>(view, "string"), "from the area");
    send(view, "setString:", "from the view");
    EXPECT_EQ(text->Text(), "from the view");
}

TEST_F(TextAreaTest, LineNumbersComeFromParagraphsAndLineBreaks) {
    // A line break inside a paragraph (U+2028, as RTF's \line reads) starts a line too.
    send(view, "setString:", "one\ntwo\u2028three\n\n😀five");
    struct Case {
        int64_t position, line;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {13, 2}, {14, 3}, {15, 4}, {16, 4}, {20, 4}, {999, 4}, {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(text->LineNumAtCharPos(c.position), c.line) << c.position;
    text->SetText("");
    EXPECT_EQ(text->LineNumAtCharPos(0), 0);
}

TEST_F(TextAreaTest, ChangesOfTextAndSelectionAreReportedOncePerChange) {
    int changes = 0, selections = 0;
    text->TextChange = [&] { ++changes; };
    text->SelChange = [&] { ++selections; };
    type("ab");
    // Two typed keys give two text changes, and two selection changes as well, because the caret
    // moves along with each character.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(selections, 2);
    text->SetSelection(0, 1);
    EXPECT_EQ(selections, 3);
    text->SetSelection(0, 1);   // the same selection again
    EXPECT_EQ(selections, 3);
    text->SetText("programmatic");
    // Text set by the program is reported like typing, and once for the whole string: 2 from the
    // keys plus 1.
    EXPECT_EQ(changes, 3);
}

TEST_F(TextAreaTest, KeyDownSeesTheKeyFirstAndCanSwallowIt) {
    std::vector<std::string> keys;
    text->KeyDown = [&](const std::string& k) {
        keys.push_back(k);
        // Returning true swallows the key, so "x" is recorded but never reaches the text, while
        // "a" and "b" go on to the editor.
        return k == "x";
    };
    type("axb");
    view->focus();
    QTest::keyClick(editor(), Qt::Key_Return);
    // Return is reported to the callback as "\r" but stored in the text as "\n".
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "x", "b", "\r"}));
    EXPECT_EQ(text->Text(), "ab\n");
}

TEST_F(TextAreaTest, MouseDownGetsControlCoordinatesAndCanTakeThePress) {
    send(view, "setString:", "first\nsecond");
    // "first\n" is six units, so unit 6 is the start of "second", the one place on that line where
    // the helper's point and the unit agree.
    const QPoint onSecond = viewportPointOf(6);
    // The helper left the caret at 6, which is also where the click would put it. Moving it to 0
    // lets the check below tell a taken press from one the editor handled.
    send(view, "setSelectedRange:", objc::NSMakeRange(0, 0));
    QPoint got;
    bool take = true;
    // take is captured by reference, so changing it later turns the same callback from taking the
    // press to letting it through.
    text->MouseDown = [&](int x, int y) {
        got = QPoint(x, y);
        return take;
    };
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, onSecond);
    // The click is given in viewport coordinates, but the callback gets them relative to the
    // scroll view's widget, the area's native control.
    EXPECT_EQ(got, editor()->viewport()->mapTo(scroll->widget(), onSecond));
    EXPECT_EQ(send<objc::NSRange>(view, "selectedRange").location, 0u);   // taken: the caret stays
    take = false;
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, onSecond);
    EXPECT_EQ(send<objc::NSRange>(view, "selectedRange").location, 6u);
}

TEST_F(TextAreaTest, SelectionStylesAndTheTypingStyle) {
    text->SetText("plain words");
    text->SetSelection(0, 5);
    text->SetSelBold(true);
    text->SetSelTextSize(30);
    text->SetSelTextFont("DejaVu Serif");
    EXPECT_TRUE(text->SelBold());
    EXPECT_DOUBLE_EQ(text->SelTextSize(), 30);
    EXPECT_EQ(text->SelTextFont(), "DejaVu Serif");
    // The selection is now "words", characters 6 to 10. It must not be bold, since the style was
    // set on characters 0 to 4 alone.
    text->SetSelection(6, 5);
    EXPECT_FALSE(text->SelBold());

    // A colour for what is typed next leaves the selected text as it is, and comes with
    // the text that replaces the selection.
    const fw::Color red = fw::Color::FromHex(0xFF0000);
    text->SetTextColor(red);
    EXPECT_NE(text->SelTextColor(), red);
    view->focus();
    // "words" is still selected, so this key replaces it, and the new character takes the pending
    // colour rather than the colour of the text it replaces.
    QTest::keyClicks(editor(), "W");
    EXPECT_EQ(text->Text(), "plain W");
    text->SetSelection(6, 1);
    EXPECT_EQ(text->SelTextColor(), red);
}

TEST_F(TextAreaTest, ReturnInAnEmptyListItemKeepsTheTypingStyle) {
    // Return in an empty item ends the list; what is typed next is still in the text's style.
    const fw::Color red = fw::Color::FromHex(0xC00000);
    text->SetTextColor(red);
    text->SetTextSize(20);
    view->focus();
    QTest::keyClicks(editor(), "item");
    QTextCursor c = view->textCursor();
    // textCursor() returns a copy of the cursor, but editing through the copy still changes the
    // document, so the paragraph with "item" becomes a list item.
    c.createList(QTextListFormat::ListDisc);
    QTest::keyClick(editor(), Qt::Key_Return);
    // The first Return opens a new, empty item. This one ends the list there without adding a
    // paragraph, which is why the text below has a single line break.
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_FALSE(view->textCursor().currentList());
    QTest::keyClicks(editor(), "ab");
    EXPECT_EQ(text->Text(), "item\nab");
    // "item\n" is five characters, so this selects the "a" typed after the list ended.
    text->SetSelection(5, 1);
    EXPECT_EQ(text->SelTextColor(), red);
    EXPECT_DOUBLE_EQ(text->SelTextSize(), 20);
}

TEST_F(TextAreaTest, DroppedFilesReachTheAreaOnlyWhenItTakesThem) {
    std::vector<std::string> dropped;
    text->DropObject = [&](fw::DragItem& item, int) {
        for (auto& f : item.Files()) dropped.push_back(f->NativePath());
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.rtf")});
    // Sends a drag enter and then the drop, the order of a real drag, and answers whether the drop
    // itself was accepted. Both events share the one mime object, which has to outlive them.
    auto drop = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(editor()->viewport(), &enter);
        QDropEvent e(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(editor()->viewport(), &e);
        return e.isAccepted();
    };
    // File drops are off until AcceptFileDrop(true): the drop is refused and the callback is not
    // called, although it is already set.
    EXPECT_FALSE(drop());
    EXPECT_TRUE(dropped.empty());
    text->AcceptFileDrop(true);
    EXPECT_TRUE(drop());
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/a.rtf"});
}

TEST_F(TextAreaTest, ContextualMenuFallsBackToTheEditorsOwn) {
    bool asked = false;
    text->ConstructContextualMenu = [&](fw::MenuItem*, int, int) {
        asked = true;
        // False means that the area built no menu, so the editor goes on to show its own.
        return false;
    };
    send(view, "setString:", "menu");
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), editor()->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(editor()->viewport(), &e);
    EXPECT_TRUE(asked);
    // The menu is still open when sendEvent returns and is found as a child of the editor, so the
    // test has to close it at the end.
    auto* menu = editor()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"取り消す", "やり直す", "カット", "コピー", "ペースト", "削除", "すべてを選択"}));
    menu->close();
}

TEST_F(TextAreaTest, BackgroundColourIsTheTextViewsColour) {
    // Green and blue are 254, one step below white, so a view that merely kept a white background
    // would fail. Read through the native colour object, green is 254/255, about 0.996.
    text->SetBackgroundColor(fw::Color::FromHex(0xFFFEFE));
    EXPECT_EQ(view->backgroundColor(), QColor(0xFF, 0xFE, 0xFE));
    EXPECT_EQ(text->BackgroundColor(), fw::Color::FromHex(0xFFFEFE));
    id c = send<id>(view, "backgroundColor");
    EXPECT_NEAR(send<double>(c, "greenComponent"), 254.0 / 255.0, 1e-6);
}

} // namespace
