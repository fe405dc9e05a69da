// The text view under the user's own input: presses on the blank page, shortcuts with
// a selection up, the typing style of an empty text, insertions that keep the paragraph
// they go into, and what a screen reader reads and hears.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>

#include "platform/appkit/EditorAccessible.h"
#include "platform/appkit/FormattingBar.h"
#include "platform/appkit/InputMethodChange.h"
#include "platform/appkit/TitlebarAccessoryStrip.h"
#include "platform/framework/MenuItem.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"
#include "tests/support/TempDir.h"

namespace {

// ヒラギノ明朝 ProN in the font table (the space written as is or as \'20).
const QRegularExpression kFontName(QStringLiteral(R"(\\u12498\\u12521\\u12462\\u12494\\u26126\\u26397(  |\\'20)ProN;)"));

using objc::id;
using vmtest::TextToolsTest;

class RealInputTest : public TextToolsTest {
protected:
    // A point of the viewport on the blank page well below the text.
    QPoint belowTheText() {
        const QRectF text = editor()->item()->mapRectToScene(editor()->textBounds());
        const QPoint p = editor()->mapFromScene(QPointF(text.left() + 30, text.bottom() + 120));
        EXPECT_LT(p.y(), editor()->viewport()->height()) << "the page must reach below the text";
        return p;
    }
    void click(QPoint p) { QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, p); }
    // The Edit menu's 削除, as the menu bar dispatches it.
    bool clear() {
        fw::MenuItem item("削除", "EditClear");
        return app_.DispatchMenuItem(item, window);
    }
};

TEST_F(RealInputTest, APressBelowTheTextPutsTheCaretAtTheEndAndTypingGoesOn) {
    type("first line");
    QTest::keyClick(editor(), Qt::Key_Return);
    type("last");
    click(belowTheText());
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 0));
    EXPECT_EQ(editor()->scene()->focusItem(), editor()->item());
    QTest::keyClicks(editor(), " words");
    EXPECT_EQ(view->string(), "first line\nlast words");

    // With a selection up, the press moves the caret, and the key types instead of only deleting.
    select(0, 5);
    click(belowTheText());
    QTest::keyClicks(editor(), "!");
    EXPECT_EQ(view->string(), "first line\nlast words!");

    // Should anything else take the scene's focus, the next key still reaches the text.
    editor()->scene()->setFocusItem(nullptr);
    select(0, 5);
    QTest::keyClicks(editor(), "F");
    EXPECT_EQ(view->string(), "F line\nlast words!");
}

TEST_F(RealInputTest, APressDuringAConversionCommitsItWhereItStandsThenMovesTheCaret) {
    send(view, "setString:", "abc def");
    select(3, 0);
    view->focus();
    QInputMethodEvent preedit("にほん", {});
    QApplication::sendEvent(editor(), &preedit);
    // Where the e of "def" is shown, with the text being converted before it.
    const QRect e = shownRect(5, 6);
    ASSERT_FALSE(e.isEmpty());
    click(QPoint(e.left() + 1, e.center().y()));
    EXPECT_EQ(view->string(), "abcにほん def");
    EXPECT_TRUE(doc()->firstBlock().layout()->preeditAreaText().isEmpty());
    EXPECT_EQ(selection(), objc::NSMakeRange(8, 0));
    // Committed, it is text: the next key goes where the press put the caret.
    QTest::keyClicks(editor(), "X");
    EXPECT_EQ(view->string(), "abcにほん dXef");

    // A double-click does the same before it selects the word under it.
    QInputMethodEvent again("かな", {});
    QApplication::sendEvent(editor(), &again);
    QTest::mouseDClick(editor()->viewport(), Qt::LeftButton, {}, shownMiddle(0));
    EXPECT_EQ(view->string(), "abcにほん dXかなef");
    EXPECT_TRUE(doc()->firstBlock().layout()->preeditAreaText().isEmpty());
}

TEST_F(RealInputTest, TheListenersHearOnlyTheTextAnInputMethodsEventChanges) {
    // Qt reports the whole paragraph changed whenever it sets the look of the text being
    // composed; the listeners (spelling, wrapping, the screen reader) get the event's own part.
    send(view, "setString:", "abc def ghi");
    view->focus();
    std::vector<appkit::TextChange> heard;
    auto c = QObject::connect(doc(), &QTextDocument::contentsChange, [&](int at, int removed, int added) {
        heard.push_back(editor()->reportedChange(at, removed, added));
    });
    struct Case {
        int caret, selected;
        const char* preedit;
        const char* commit;
        int replaceFrom, replaceLength;
        appkit::TextChange told;
        const char* text;
    };
    const Case cases[] = {
        {4, 0, "に", "", 0, 0, {4, 0, 0}, "abc def ghi"},        // composing: no text changes
        {4, 0, "", "日本", 0, 0, {4, 0, 2}, "abc 日本def ghi"},     // committed at the caret
        // Over a selection: the selection went before, as a change of its own.
        {4, 2, "", "語", 0, 0, {4, 0, 1}, "abc 語def ghi"},
        {8, 0, "", "X", -3, 2, {5, 3, 2}, "abc 語Xf ghi"},         // replacing before the caret: up to it
        {4, 1, "か", "", 0, 0, {4, 0, 0}, "abc Xf ghi"},
    };
    for (const Case& k : cases) {
        select(k.caret, k.selected);
        heard.clear();
        QInputMethodEvent e(QString::fromUtf8(k.preedit), {});
        if (*k.commit || k.replaceLength) e.setCommitString(QString::fromUtf8(k.commit), k.replaceFrom, k.replaceLength);
        QApplication::sendEvent(editor(), &e);
        ASSERT_FALSE(heard.empty()) << k.text;
        EXPECT_EQ(heard.back(), k.told) << k.text << ": " << heard.back().at << "," << heard.back().removed << ","
                                        << heard.back().added;
        EXPECT_EQ(view->string().toStdString(), k.text);
    }
    QObject::disconnect(c);
    // A report that does not add up with the event's is passed on as Qt made it.
    EXPECT_EQ(appkit::InputMethodChange::Narrowed({0, 12, 12}, appkit::TextChange{4, 0, 2}), (appkit::TextChange{0, 12, 12}));
    EXPECT_EQ(appkit::InputMethodChange::Narrowed({6, 3, 5}, appkit::TextChange{4, 0, 2}), (appkit::TextChange{6, 3, 5}));
}

TEST_F(RealInputTest, OnlyATextWithALongParagraphLeavesOutTheShapingItsScriptsCanDoWithout) {
    // Kerned pairs: their width shows whether the optional shaping is done.
    const QString pairs = QStringLiteral("AVAVAVAVAVAVAVAVAVAV To To To");
    auto width = [&] {
        QApplication::processEvents();
        QTextLayout* l = doc()->firstBlock().layout();
        return l && l->lineCount() > 0 ? l->lineAt(0).naturalTextWidth() : 0.0;
    };
    send(view, "setString:", pairs.toStdString());
    const double kerned = width();
    // Whether the face kerns them at all, measured apart from the text view.
    auto measured = [&](bool shaped) {
        QFont f = doc()->firstBlock().charFormat().font().resolve(doc()->defaultFont());
        if (!shaped) f.setStyleStrategy(QFont::PreferNoShaping);
        QTextLayout l(pairs, f);
        l.beginLayout();
        QTextLine line = l.createLine();
        line.setLineWidth(10000);
        const double w = line.naturalTextWidth();
        l.endLayout();
        return w;
    };
    if (measured(false) - measured(true) < 0.5) GTEST_SKIP() << "the text's face kerns none of these pairs";
    const QString tail(appkit::EditorView::kLongParagraph + 10, u'x');
    send(view, "setString:", (pairs + "\n" + tail).toStdString());
    EXPECT_GT(width(), kerned + 0.5);
    // A text of ordinary paragraphs is shaped in full again.
    send(view, "setString:", (pairs + "\n" + tail.left(100)).toStdString());
    EXPECT_DOUBLE_EQ(width(), kerned);
    // A paragraph that grows past the bound by typing is typed into the same way.
    send(view, "setString:", (pairs + "\n" + tail.left(appkit::EditorView::kLongParagraph - 5)).toStdString());
    select(int(view->length()), 0);
    type("yyyyyyyyyy");
    EXPECT_GT(width(), kerned + 0.5);
    EXPECT_TRUE(view->string().endsWith("xyyyyyyyyyy"));
}

TEST_F(RealInputTest, AShortcutWithAPrintableKeyIsNeverTyping) {
    send(view, "setString:", "keep this line");
    struct Case { Qt::Key key; QString text; Qt::KeyboardModifiers mods; };
    const Case cases[] = {
        {Qt::Key_Equal, "=", Qt::ControlModifier},
        {Qt::Key_1, "1", Qt::ControlModifier},
        {Qt::Key_Semicolon, ";", Qt::ControlModifier},
        {Qt::Key_Equal, "=", Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_A, "a", Qt::MetaModifier},
    };
    for (const Case& c : cases) {
        select(5, 4);
        // A pending style waits for typing; a shortcut must not set it off.
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        view->mergeTypingFormat(bold);
        view->focus();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
        QApplication::sendEvent(editor(), &press);
        EXPECT_EQ(view->string(), "keep this line") << c.text.toStdString() << " " << int(c.mods);
        EXPECT_EQ(selection(), objc::NSMakeRange(5, 4)) << c.text.toStdString();
    }
    // Plain typing still replaces the selection in the waiting style.
    QTest::keyClicks(editor(), "that");
    EXPECT_EQ(view->string(), "keep that line");
    EXPECT_EQ(charAt(5).fontWeight(), QFont::Bold);
}

TEST_F(RealInputTest, AnEmptyTextKeepsItsTypingStyleWhenTheCaretIsSetAgain) {
    text->SetTextSize(14);
    text->SetTextFont("ヒラギノ明朝 ProN");
    text->SetTextColor(fw::Color::RGB(0x20, 0x40, 0x60));
    send(view, "setSelectedRange:", objc::NSMakeRange(0, 0));
    type("ab");
    for (int i : {0, 1}) {
        EXPECT_EQ(charAt(i).fontFamilies().toStringList(), QStringList{"ヒラギノ明朝 ProN"}) << i;
        EXPECT_EQ(charAt(i).fontPointSize(), 14) << i;
        EXPECT_EQ(charAt(i).foreground().color(), QColor(0x20, 0x40, 0x60)) << i;
    }
}

TEST_F(RealInputTest, SavedTextCarriesTheDocumentsDefaultFontAndSize) {
    // Text with no font or size of its own is shown in the default font; the file says so.
    QFont def = doc()->defaultFont();
    def.setFamilies({"ヒラギノ明朝 ProN"});
    def.setPointSizeF(14);
    doc()->setDefaultFont(def);
    QTextCursor(doc()).insertText("plain");
    const QByteArray rtf = view->rtfFromRange(objc::NSMakeRange(0, 5));
    EXPECT_TRUE(QString::fromLatin1(rtf).contains(kFontName)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs28")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\fs24")) << rtf.toStdString();
}

TEST_F(RealInputTest, YankAndPasteKeepTheParagraphTheyGoInto) {
    // A centred title; a list item; a plain paragraph.
    send(view, "setString:", "Title\nitem\nplain text");
    QTextCursor c(doc());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.setPosition(6);
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    c.createList(lf);
    ASSERT_TRUE(doc()->findBlock(6).textList());

    // Kill the plain paragraph and yank it at the start of the title.
    select(11, 0);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_K, Qt::MetaModifier);
    EXPECT_EQ(view->string(), "Title\nitem\n");
    select(0, 0);
    send(view, "yank:", static_cast<id>(nullptr));
    EXPECT_EQ(view->string(), "plain textTitle\nitem\n");
    EXPECT_EQ(blockAt(0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Copy the list item and paste it into the middle of the title: no new list item there.
    // (Without the smart space the paste is one step.)
    send(view, "setSmartInsertDeleteEnabled:", objc::NO);
    select(16, 4);
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    select(5, 0);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->string(), "plainitem textTitle\nitem\n");
    EXPECT_EQ(doc()->findBlock(0).textList(), nullptr);
    EXPECT_EQ(blockAt(0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(doc()->findBlock(20).textList(), nullptr);
    // One undo step takes the paste away whole.
    view->undo();
    EXPECT_EQ(view->string(), "plain textTitle\nitem\n");
    EXPECT_EQ(blockAt(0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(RealInputTest, ClearDeletesTheSelectionAndNothingWithoutOne) {
    send(view, "setString:", "abcdef");
    view->focus();
    select(2, 0);
    EXPECT_TRUE(clear());
    EXPECT_EQ(view->string(), "abcdef");
    select(2, 2);
    EXPECT_TRUE(clear());
    EXPECT_EQ(view->string(), "abef");

    // A text field alike.
    QLineEdit field;
    field.setText("xyz");
    field.show();
    field.setFocus();
    QApplication::setActiveWindow(&field);
    QApplication::processEvents();
    if (QApplication::focusWidget() != &field) GTEST_SKIP() << "the field did not get the focus";
    field.setCursorPosition(0);
    EXPECT_TRUE(clear());
    EXPECT_EQ(field.text(), "xyz");
}

TEST_F(RealInputTest, TheInspectorBarsFieldsGiveTheKeyboardBackAndEveryButtonHasAName) {
    send(view, "setUsesInspectorBar:", objc::YES);
    appkit::FormattingBar* bar = tools()->inspectorBar();
    ASSERT_NE(bar, nullptr);
    send(view, "setString:", "words");
    select(0, 5);
    for (QComboBox* field : {bar->familyBox(), bar->sizeBox()}) {
        field->setFocus();
        QApplication::processEvents();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), field == bar->sizeBox() ? "20" : "Serif");
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(editor()->hasFocus()) << field->objectName().toStdString();
    }
    EXPECT_EQ(charAt(0).fontPointSize(), 20);
    for (QWidget* w : bar->findChildren<QWidget*>()) {
        if (!qobject_cast<QToolButton*>(w) && !qobject_cast<QComboBox*>(w)) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(bar->alignmentButton(Qt::AlignHCenter)->accessibleName(), "中央揃え");
    EXPECT_EQ(bar->textColorButton()->accessibleName(), "文字の色");
}

TEST_F(RealInputTest, TheDesignersFocusSettingsOfTheTextArea) {
    text->SetTabStop(false);
    EXPECT_EQ(editor()->focusPolicy(), Qt::ClickFocus);
    text->SetTabStop(true);
    EXPECT_EQ(editor()->focusPolicy(), Qt::StrongFocus);

    // With the selection hidden, the unfocused view shows the text but not the selection.
    send(view, "setString:", "hidden selection");
    select(0, 16);
    auto highlighted = [&] {
        const QImage img = shown();
        const QColor h = editor()->palette().color(QPalette::Inactive, QPalette::Highlight);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 150; ++x) n += QColor(img.pixel(x, y)) == h;
        return n;
    };
    editor()->clearFocus();
    editor()->scene()->setFocusItem(nullptr);
    const int shownSelection = highlighted();
    EXPECT_GT(shownSelection, 100);
    text->SetHideSelection(true);
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(selection(), objc::NSMakeRange(0, 16));
}

// An empty cell's caret takes the cell's format, shading and all: what is typed there is
// saved without the cell's colour as its own background, and the cell keeps its shading.
TEST_F(RealInputTest, TextTypedIntoAShadedCellIsSavedWithoutTheCellsColour) {
    vmtest::TempDir dir;
    dir.write("shaded.rtf", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;}\\trowd\\cellx1440\\clcbpat1\\cellx2880"
                            "\\pard\\intbl a\\cell\\cell\\row\\pard after\\par}");
    ASSERT_TRUE(send<objc::BOOL>(view, "readRTFDFromFile:", dir.file("shaded.rtf")));
    QTextTable* table = qobject_cast<QTextTable*>(doc()->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    select(table->cellAt(0, 1).firstPosition(), 0);
    view->focus();
    QTest::keyClicks(editor(), "typed");
    ASSERT_TRUE(view->string().contains("typed"));
    const QByteArray rtf = view->rtfFromRange(objc::NSMakeRange(0, objc::NSUInteger(view->string().size())));
    EXPECT_FALSE(rtf.contains("\\cb")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\highlight")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\clcbpat1\\cellx2880")) << rtf.constData();
}

TEST(TitleStrip, KeepsAnOpaqueGroundUnderItsLabels) {
    // In a see-through window nothing else paints under the labels.
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    auto* strip = new appkit::TitlebarAccessoryStrip(&window);
    auto* label = new QLabel(QStringLiteral("語数:"));
    label->resize(60, 20);
    strip->add(label, true);
    strip->resize(300, 30);
    window.resize(300, 30);
    window.show();
    QApplication::processEvents();
    QImage img(strip->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    strip->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);   // its own painting, no filled-in ground
    const QColor ground = img.pixelColor(5, 5);
    EXPECT_EQ(ground.alpha(), 255);
    EXPECT_EQ(ground.rgb(), strip->palette().color(QPalette::Window).rgb());
}

class AccessibleEditorTest : public RealInputTest {
protected:
    void SetUp() override {
        RealInputTest::SetUp();
        fw::services().accessibleEvents =
            [](QAccessibleEvent& e) { Events().push_back(Seen{e.type(), Describe(&e)}); };
        Events().clear();
        a11y = QAccessible::queryAccessibleInterface(editor());
        ASSERT_NE(a11y, nullptr);
        ASSERT_NE(a11y->textInterface(), nullptr);
        ASSERT_NE(a11y->editableTextInterface(), nullptr);
    }
    struct Seen {
        QAccessible::Event type;
        QString what;
    };
    static std::vector<Seen>& Events() {
        static std::vector<Seen> e;
        return e;
    }
    static QString Describe(QAccessibleEvent* e) {
        switch (e->type()) {
        case QAccessible::TextInserted: {
            auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
            return QStringLiteral("+%1:%2").arg(t->changePosition()).arg(t->textInserted());
        }
        case QAccessible::TextRemoved: {
            auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
            return QStringLiteral("-%1:%2").arg(t->changePosition()).arg(t->textRemoved());
        }
        case QAccessible::TextUpdated: {
            auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
            return QStringLiteral("~%1:%2>%3").arg(t->changePosition()).arg(t->textRemoved(), t->textInserted());
        }
        case QAccessible::TextCaretMoved:
            return QStringLiteral("^%1").arg(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition());
        default:
            return {};
        }
    }
    QStringList seen(QAccessible::Event type) const {
        QStringList out;
        for (const Seen& s : Events())
            if (s.type == type) out << s.what;
        return out;
    }
    QAccessibleInterface* a11y = nullptr;
};

TEST_F(AccessibleEditorTest, TheEditorIsAnEditableTextWithItsTextCaretAndSelection) {
    EXPECT_EQ(a11y->role(), QAccessible::EditableText);
    EXPECT_TRUE(a11y->state().editable);
    EXPECT_TRUE(a11y->state().multiLine);
    EXPECT_EQ(a11y->childCount(), 0);
    send(view, "setString:", "吾輩は猫\nである");
    select(8, 0);
    QAccessibleTextInterface* t = a11y->textInterface();
    EXPECT_EQ(t->characterCount(), 8);
    EXPECT_EQ(t->text(0, 8), "吾輩は猫\nである");
    EXPECT_EQ(a11y->text(QAccessible::Value), "吾輩は猫\nである");
    EXPECT_EQ(t->cursorPosition(), 8);
    select(2, 3);
    int from = -1, to = -1;
    EXPECT_EQ(t->selectionCount(), 1);
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(2, 5));
    // Setting the caret and the selection from outside moves the text view's own.
    t->setSelection(0, 5, 8);
    EXPECT_EQ(selection(), objc::NSMakeRange(5, 3));
    t->setCursorPosition(1);
    EXPECT_EQ(selection(), objc::NSMakeRange(1, 0));
    EXPECT_EQ(t->selectionCount(), 0);
}

TEST_F(AccessibleEditorTest, CharacterExtentsFollowTheViewInBothLayouts) {
    send(view, "setString:", "abc\ndef");
    QAccessibleTextInterface* t = a11y->textInterface();
    const QRect a = t->characterRect(0), b = t->characterRect(1), d = t->characterRect(4);
    ASSERT_TRUE(a.isValid());
    EXPECT_LT(a.left(), b.left());
    EXPECT_EQ(a.top(), b.top());
    EXPECT_GT(d.top(), a.top());
    // The rectangle is on the screen where the character is drawn, and points back to it.
    const QRect drawn(editor()->viewport()->mapToGlobal(shownRect(1, 2).topLeft()), shownRect(1, 2).size());
    EXPECT_TRUE(drawn.intersects(b)) << drawn.x() << "," << drawn.y() << " vs " << b.x() << "," << b.y();
    EXPECT_EQ(t->offsetAtPoint(b.center()), 1);
    EXPECT_EQ(t->offsetAtPoint(d.center()), 4);

    send(view, "setLayoutOrientation:", objc::NSInteger(1));
    QApplication::processEvents();
    const QRect va = t->characterRect(0), vb = t->characterRect(1), vd = t->characterRect(4);
    ASSERT_TRUE(va.isValid());
    // Columns: the next character below, the next line to the left.
    EXPECT_GT(vb.center().y(), va.center().y());
    EXPECT_LT(vd.center().x(), va.center().x());
    EXPECT_EQ(t->offsetAtPoint(vb.center()), 1);
}

TEST_F(AccessibleEditorTest, ChangesAndCaretMovesAreTold) {
    type("ab");
    send(view, "setString:", "one two");
    Events().clear();
    select(3, 4);
    view->focus();
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClicks(editor(), "!");
    EXPECT_EQ(seen(QAccessible::TextRemoved), QStringList{"-3: two"});
    EXPECT_EQ(seen(QAccessible::TextInserted), QStringList{"+3:!"});
    EXPECT_TRUE(seen(QAccessible::TextCaretMoved).contains("^4"));
    // A change of look alone tells of no text change.
    Events().clear();
    select(0, 3);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    view->textCursor().mergeCharFormat(bold);
    EXPECT_TRUE(seen(QAccessible::TextInserted).isEmpty());
    EXPECT_TRUE(seen(QAccessible::TextRemoved).isEmpty());
    EXPECT_TRUE(seen(QAccessible::TextUpdated).isEmpty());
    int s = 0, e = 0;
    EXPECT_TRUE(a11y->textInterface()->attributes(0, &s, &e).contains("font-weight:700"));
    EXPECT_EQ(std::pair(s, e), std::pair(0, 3));
}

TEST_F(AccessibleEditorTest, TheEditorIsNamedAndTellsEachLineItsTextCarries) {
    EXPECT_EQ(a11y->text(QAccessible::Name), "本文");
    send(view, "setString:", "plain under struck dotted");
    auto mark = [&](int from, int to, const std::function<void(QTextCharFormat&)>& set) {
        QTextCursor c = view->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        set(f);
        c.mergeCharFormat(f);
    };
    mark(6, 11, [](QTextCharFormat& f) { f.setFontUnderline(true); });
    mark(12, 18, [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    mark(19, 25, [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); });
    struct Case { int offset; bool underline, strike; };
    const Case cases[] = {{1, false, false}, {7, true, false}, {13, false, true}, {20, true, false}};
    for (const Case& c : cases) {
        int s = 0, e = 0;
        const QString a = a11y->textInterface()->attributes(c.offset, &s, &e);
        EXPECT_EQ(a.contains("text-underline-type:single"), c.underline) << c.offset << " " << a.toStdString();
        EXPECT_EQ(a.contains("text-line-through-type:single"), c.strike) << c.offset << " " << a.toStdString();
    }
}

TEST_F(AccessibleEditorTest, EditingThroughTheInterfaceIsEditingTheText) {
    send(view, "setString:", "hello world");
    QAccessibleEditableTextInterface* e = a11y->editableTextInterface();
    e->insertText(5, ",");
    e->deleteText(6, 12);
    e->replaceText(0, 1, "J");
    EXPECT_EQ(view->string(), "Jello,");
    view->undo();
    EXPECT_EQ(view->string(), "hello,");
    send(view, "setEditable:", objc::NO);
    e->insertText(0, "x");
    EXPECT_EQ(view->string(), "hello,");
    EXPECT_TRUE(a11y->state().readOnly);
}

TEST_F(AccessibleEditorTest, TheReaderHearsWordsAsTheWordStepsDivideThem) {
    send(view, "setString:", "これは日本語の文です。次の文。English word\nsecond line");
    QAccessibleTextInterface* t = a11y->textInterface();
    struct Case { int offset; QAccessible::TextBoundaryType type; const char* at; const char* before; const char* after; };
    const Case cases[] = {
        {3, QAccessible::WordBoundary, "日本語", "は", "の"},
        {2, QAccessible::WordBoundary, "は", "これ", "日本語"},
        {10, QAccessible::WordBoundary, "。", "です", "次"},
        {17, QAccessible::WordBoundary, "English", "。", " "},
        {26, QAccessible::WordBoundary, "word", " ", "\n"},
        {27, QAccessible::WordBoundary, "\n", "word", "second"},
        {3, QAccessible::CharBoundary, "日", "は", "本"},
        {3, QAccessible::SentenceBoundary, "これは日本語の文です。", "", "次の文。"},
        {30, QAccessible::ParagraphBoundary, "second line", "これは日本語の文です。次の文。English word\n", ""},
    };
    for (const Case& c : cases) {
        int s = -1, e = -1;
        EXPECT_EQ(t->textAtOffset(c.offset, c.type, &s, &e), QString::fromUtf8(c.at)) << c.offset << " " << c.type;
        EXPECT_EQ(t->text(s, e), QString::fromUtf8(c.at));
        EXPECT_EQ(t->textBeforeOffset(c.offset, c.type, &s, &e), QString::fromUtf8(c.before)) << c.offset << " " << c.type;
        EXPECT_EQ(t->textAfterOffset(c.offset, c.type, &s, &e), QString::fromUtf8(c.after)) << c.offset << " " << c.type;
    }
    // At the end: no character, the last word, the last line.
    const int end = t->characterCount();
    int s = -1, e = -1;
    EXPECT_EQ(t->textAtOffset(end, QAccessible::CharBoundary, &s, &e), "");
    EXPECT_EQ(t->textAtOffset(end, QAccessible::WordBoundary, &s, &e), "line");
    EXPECT_EQ(t->textBeforeOffset(end, QAccessible::CharBoundary, &s, &e), "e");
    EXPECT_EQ(t->textAtOffset(-1, QAccessible::LineBoundary, &s, &e), "second line");
    EXPECT_EQ(std::pair(s, e), std::pair(28, end));
}

TEST_F(AccessibleEditorTest, TheReaderHearsALineAsItIsLaidOutInBothLayouts) {
    QString paragraph;
    for (int i = 0; i < 40; ++i) paragraph += QStringLiteral("吾輩は猫である。word ");
    send(view, "setString:", (paragraph + "\nend").toStdString());
    QApplication::processEvents();
    for (int vertical : {0, 1}) {
        send(view, "setLayoutOrientation:", objc::NSInteger(vertical));
        QApplication::processEvents();
        const QTextLayout* layout = editor()->document()->firstBlock().layout();
        ASSERT_GT(layout->lineCount(), 2) << "the paragraph must wrap";
        QAccessibleTextInterface* t = a11y->textInterface();
        // Each line is what is drawn on it; the lines read one after another give the paragraph.
        QString heard;
        int s = -1, e = -1;
        for (int offset = 0; offset < int(paragraph.size());) {
            const QString line = t->textAtOffset(offset, QAccessible::LineBoundary, &s, &e);
            const QTextLine drawn = layout->lineForTextPosition(offset);
            EXPECT_EQ(s, drawn.textStart()) << vertical;
            EXPECT_LT(line.size(), paragraph.size() / 2) << vertical;
            heard += line;
            offset = e;
        }
        EXPECT_EQ(heard, paragraph + "\n") << vertical;
        const QTextLine second = layout->lineAt(1);
        EXPECT_EQ(t->textAfterOffset(0, QAccessible::LineBoundary, &s, &e), paragraph.mid(second.textStart(), second.textLength()));
        EXPECT_EQ(t->textBeforeOffset(second.textStart(), QAccessible::LineBoundary, &s, &e), paragraph.left(second.textStart()));
        EXPECT_EQ(t->textAfterOffset(second.textStart() + layout->lineAt(layout->lineCount() - 1).textStart() - second.textStart(), QAccessible::LineBoundary, &s, &e), "end");
    }
}

} // namespace
