// The text area over the text view's backend: text and selection in characters,
// styles of the selection and of new text, line numbers, its events, file drops
// passed on to the window, and a backend installed by a factory.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTest>
#include <QPointer>
#include <QUrl>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/TextArea.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

// Exercises a text area through its public calls and through Qt events sent to the editor inside
// it, checking text, selection, styles and the events raised. Most tests use the default backend
// and reach its editor through the area's native handle. One installs a factory so that a
// recording backend serves a new area, which shows what the area passes on and what comes back
// through the backend's events. The handlers in the fixture are set after the area is placed, and
// their log is shared by the tests that look at event order.
class TextAreaTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        area = place<fw::TextArea>("MainTextArea", 142, 7, 850, 878);
        area->TextChange = [this] { log.push_back("TextChange"); };
        area->SelChange = [this] { log.push_back("SelChange"); };
    }
    // Works only with the default backend, whose handle is a scroll view; the casts are unchecked,
    // so an area with another backend must not be passed through here.
    QAbstractScrollArea* edit() const {
        return static_cast<appkit::NSScrollView*>(area->Handle())->documentView()->editor();
    }
    fw::TextArea* area = nullptr;
    std::vector<std::string> log;
};

TEST_F(TextAreaTest, PositionsAndLengthsCountCharactersNotUnits) {
    area->SetText("日本😀\nabc");
    // Two kanji, one emoji, a line break and three letters make 7 characters. UTF-16 would count
    // 8, as the emoji takes two units there.
    EXPECT_EQ(area->Length(), 7);
    EXPECT_EQ(area->Text(), "日本😀\nabc");
    area->SetSelection(2, 1);
    EXPECT_EQ(area->SelText(), "😀");
    EXPECT_EQ(area->SelStart(), 2);
    EXPECT_EQ(area->SelLength(), 1);
    area->SetSelText("x");
    EXPECT_EQ(area->Text(), "日本x\nabc");
    // The replacement leaves the insertion point behind the new text: 2 plus one character.
    EXPECT_EQ(area->SelStart(), 3);
    // The text now has 7 characters, so from position 5 only "b" and "c" remain and a length of 99
    // becomes 2.
    area->SetSelection(5, 99);   // clamped to the text
    EXPECT_EQ(area->SelText(), "bc");
    area->SelectAll();
    EXPECT_EQ(area->SelLength(), 7);
}

// A text, a character position in it and the line expected there, counted from zero.
struct LineCase {
    const char* text;
    int64_t position;
    int64_t line;
};

class LineNumberTest : public TextAreaTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineNumberTest, LinesEndAtLineBreaks) {
    area->SetText(GetParam().text);
    EXPECT_EQ(area->LineNumAtCharPos(GetParam().position), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineNumberTest,
                         ::testing::Values(LineCase{"", 0, 0}, LineCase{"abc", 3, 0}, LineCase{"abc\ndef", 7, 1},
                                           LineCase{"abc\ndef", 3, 0}, LineCase{"abc\ndef", 4, 1},
                                           LineCase{"😀😀\n😀\n", 2, 0}, LineCase{"😀😀\n😀\n", 3, 1},
                                           LineCase{"😀😀\n😀\n", 5, 2}, LineCase{"a\n\n\n", 99, 3}));

TEST_F(TextAreaTest, ChangesByCodeRaiseTheEventsUnlessSilenced) {
    area->SetText("abc");
    // Only the presence of TextChange is asked for, since setting the text may move the selection
    // and log that as well.
    EXPECT_NE(std::find(log.begin(), log.end(), "TextChange"), log.end());
    log.clear();
    area->SetSelection(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"SelChange"}));
    area->SetSelection(1, 1);   // the same selection again is no change
    EXPECT_EQ(log.size(), 1u);
    log.clear();
    {
        // Silence lasts as long as this object, so the inner block decides where it ends.
        fw::SilenceEvents quiet;
        area->SetText("quiet");
        area->SetSelection(0, 2);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(TextAreaTest, TypingRaisesKeyDownFirstAndTrueSwallowsTheKey) {
    std::vector<std::string> keys;
    // The handler sees each key before the text changes. Only "q" returns true, so it is recorded
    // but never typed.
    area->KeyDown = [&](const std::string& k) {
        keys.push_back(k);
        return k == "q";
    };
    edit()->setFocus();
    QTest::keyClicks(edit(), "aqb");
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(area->Text(), "ab\n");
    // Return reaches the handler as "\r" although the text receives "\n".
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "q", "b", "\r"}));
}

TEST_F(TextAreaTest, TheSelectionKeepsItsColourWhileNewTextTakesTheTextColour) {
    const fw::Color red = fw::Color::FromHex(0xCC0000), blue = fw::Color::FromHex(0x0000FF);
    area->SetText("abcdef");
    area->SetSelection(0, 3);
    area->SetSelTextColor(red);
    area->SetSelection(0, 6);
    // All six characters are selected, yet "abc" must stay red: this call sets the colour for
    // coming text and does not repaint the selection.
    area->SetTextColor(blue);   // a new selection's default colour goes to what is typed next
    area->SetSelection(0, 1);
    EXPECT_EQ(area->SelTextColor(), red);
    // An empty selection at the end, so the next key is appended as character 6 and takes the
    // colour set here.
    area->SetSelection(6, 0);
    area->SetTextColor(blue);
    edit()->setFocus();
    QTest::keyClicks(edit(), "g");
    area->SetSelection(6, 1);
    EXPECT_EQ(area->SelText(), "g");
    EXPECT_EQ(area->SelTextColor(), blue);

    // Typed over a selection, the text colour applies to the new text only.
    area->SetSelection(3, 2);
    area->SetTextColor(blue);
    // Selecting the same range again is no change, so the colour chosen just before must survive
    // it.
    area->SetSelection(3, 2);
    // "Z" replaces "de" in "abcdefg", giving "abcZfg" with the new character at position 3.
    QTest::keyClicks(edit(), "Z");
    EXPECT_EQ(area->Text(), "abcZfg");
    area->SetSelection(3, 1);
    EXPECT_EQ(area->SelTextColor(), blue);
    area->SetSelection(0, 1);
    // The neighbours of the replaced text keep their own colour.
    EXPECT_EQ(area->SelTextColor(), red);
}

TEST_F(TextAreaTest, SelectionStylesAndTheAreasOwnFont) {
    area->SetTextFont("Noto Serif CJK JP");
    area->SetTextSize(14);
    area->SetText("日本語のテキスト");
    // The text has eight characters, so this covers all of it; the font was set while the area was
    // still empty and must apply to text set later.
    area->SetSelection(0, 8);
    EXPECT_EQ(area->SelTextFont(), "Noto Serif CJK JP");
    EXPECT_DOUBLE_EQ(area->SelTextSize(), 14);
    // One character in the middle gets its own size and styles, leaving the others to show that
    // nothing spread.
    area->SetSelection(2, 1);
    area->SetSelTextSize(24);
    area->ToggleSelectionBold();
    area->SetSelUnderline(true);
    EXPECT_DOUBLE_EQ(area->SelTextSize(), 24);
    EXPECT_TRUE(area->SelBold());
    EXPECT_TRUE(area->SelUnderline());
    area->SelPlain();
    EXPECT_FALSE(area->SelBold());
    EXPECT_FALSE(area->SelUnderline());
    area->SetSelection(0, 1);
    EXPECT_DOUBLE_EQ(area->SelTextSize(), 14);
    // The area's font and size reach every character, styled ones included.
    area->SetTextSize(18);
    // This is the character that was set to 24 before; the area's new size has replaced it.
    area->SetSelection(2, 1);
    EXPECT_DOUBLE_EQ(area->SelTextSize(), 18);
    EXPECT_DOUBLE_EQ(area->TextSize(), 18);
}

TEST_F(TextAreaTest, BackgroundReadOnlyAndTabs) {
    area->SetBackgroundColor(fw::Color::FromHex(0xFFFEFE));
    EXPECT_EQ(area->BackgroundColor(), fw::Color::FromHex(0xFFFEFE));
    // A key typed now must leave the text empty, which also gives the tab check below a clean
    // start.
    area->SetReadOnly(true);
    edit()->setFocus();
    QTest::keyClicks(edit(), "x");
    EXPECT_EQ(area->Text(), "");
    area->SetReadOnly(false);
    QTest::keyClick(edit(), Qt::Key_Tab);
    // The tab goes into the text instead of moving the focus to another control.
    EXPECT_EQ(area->Text(), "\t");
}

TEST_F(TextAreaTest, DraggedFilesPassOnToTheWindowUnlessTheAreaTakesThem) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/Memo.rtf")});
    // Reports whether the area itself accepts the drag. The event goes to the editor's viewport,
    // the widget a real drag would be over.
    auto enter = [&] {
        QDragEnterEvent e(QPoint(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit()->viewport(), &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(enter());
    std::vector<std::string> dropped;
    area->DropObject = [&](fw::DragItem& item, int) { dropped.push_back(item.FolderItem()->NativePath()); };
    area->AcceptFileDrop(true);
    EXPECT_TRUE(enter());
    QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit()->viewport(), &drop);
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/Memo.rtf"}));
    // Text editors in Qt can insert dropped URLs as text, so the drop must be taken before the
    // editor handles it.
    EXPECT_EQ(area->Text(), "");   // the path is not typed into the text
}

// A backend that records what the area asks of it.
class FakeBackend : public fw::TextAreaBackend {
public:
    explicit FakeBackend(objc::id handle) : handle_(handle), widget_(new QWidget) {}
    // The widget may be deleted by its Qt parent first. QPointer turns null in that case, and
    // deleting null does nothing, so it is never freed twice.
    ~FakeBackend() override { delete widget_.data(); }
    void* Widget() override { return widget_.data(); }
    objc::id NativeHandle() override { return handle_; }
    std::string Text() const override { return text_; }
    // A backend has to report its own changes; the area's TextChange depends on this call.
    void SetText(const std::string& t) override {
        text_ = t;
        events().textChanged();
    }
    // Counts bytes, not characters, which agree for the ASCII text used with this backend.
    int64_t Length() const override { return int64_t(text_.size()); }
    int64_t SelStart() const override { return 0; }
    int64_t SelLength() const override { return 0; }
    void SetSelection(int64_t, int64_t) override { events().selectionChanged(); }
    std::string SelText() const override { return {}; }
    void ReplaceSelection(const std::string&) override {}
    fw::TextStyle SelectionStyle() const override { return {}; }
    void ApplyToSelection(const fw::TextStyle&) override {}
    // Keeps the style for the whole area, and TypingStyle gives it back, so a font set through the
    // area is not lost.
    void ApplyToAll(const fw::TextStyle& s) override { all = s; }
    fw::TextStyle TypingStyle() const override { return all; }
    void SetTypingStyle(const fw::TextStyle&) override {}
    // A fixed number unlikely to come from real text, so seeing it proves the backend was asked.
    int64_t LineNumber(int64_t) const override { return 41; }
    fw::Color BackgroundColor() const override { return {}; }
    void SetBackgroundColor(fw::Color) override {}
    void SetReadOnly(bool) override {}
    void SetScrollbars(bool, bool) override {}
    void SetHasBorder(bool) override {}
    void SetAllowTabs(bool) override {}
    void SetFocus() override {}
    void ShowStandardContextMenu(int, int) override {}
    // Plays the part of a key press and passes on the handler's answer, true meaning the key was
    // taken.
    bool pressKey(const std::string& k) { return events().keyDown(k); }
    fw::TextStyle all;

private:
    objc::id handle_;
    QPointer<QWidget> widget_;
    std::string text_;
};

TEST_F(TextAreaTest, AFactoryInstalledBackendServesTheAreasMadeAfterIt) {
    // A made-up address that is only compared. Nothing may follow this pointer or send it a
    // message.
    auto* handle = reinterpret_cast<objc::id>(0x1234);
    const objc::id before = area->Handle();
    FakeBackend* made = nullptr;
    fw::TextArea::SetBackendFactory([&](fw::TextArea&) {
        auto b = std::make_unique<FakeBackend>(handle);
        // The area takes over ownership, so the test keeps a plain pointer, good only while that
        // area keeps its backend.
        made = b.get();
        return b;
    });
    auto* other = place<fw::TextArea>("Other", 0, 0, 100, 100);
    // The factory is shared by all areas and captures locals of this test by reference. It is
    // removed before the first ASSERT, as a failure there would return early and leave it
    // installed.
    fw::TextArea::SetBackendFactory(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(other->Handle(), handle);
    EXPECT_EQ(area->Handle(), before);   // the one made before keeps the backend it was made with
    // Shows that the check above means something: the two handles really differ.
    EXPECT_NE(before, handle);
    EXPECT_EQ(other->NativeWidget(), made->Widget());
    EXPECT_EQ(other->LineNumAtCharPos(0), 41);
    other->SetTextFont("Osaka");
    EXPECT_EQ(other->TextFont(), "Osaka");

    std::vector<std::string> got;
    other->TextChange = [&] { got.push_back("TextChange"); };
    other->KeyDown = [&](const std::string& k) { got.push_back(k); return true; };
    other->SetText("x");
    // The result travels from the handler through the area and the backend's events back to the
    // caller.
    EXPECT_TRUE(made->pressKey("\r"));
    EXPECT_EQ(got, (std::vector<std::string>{"TextChange", "\r"}));
}

} // namespace

namespace {

TEST_F(TextAreaTest, AContextualMenuBuiltByTheHandlersReportsTheChosenEntry) {
    std::vector<std::string> got;
    // Entries appended to the base item become the menu. The position is the one in the event,
    // 40,30.
    area->ConstructContextualMenu = [&](fw::MenuItem* base, int x, int y) {
        got.push_back("construct " + std::to_string(x) + "," + std::to_string(y));
        base->Append(std::make_shared<fw::MenuItem>("読み上げ"));
        base->Append(std::make_shared<fw::MenuItem>("コピー"));
        return true;
    };
    area->ContextualMenuAction = [&](fw::MenuItem* hit) {
        got.push_back("action " + hit->Text());
        return true;
    };
    // Queued before the event is sent, because the call that opens the menu does not return until
    // the menu closes; the timer fires while it is open.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Index 1 is the second entry appended, so the action handler must get "コピー".
            menu->actions().at(1)->trigger();
            menu->close();
        }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(40, 30), edit()->mapToGlobal(QPoint(40, 30)));
    QApplication::sendEvent(edit()->viewport(), &e);
    EXPECT_EQ(got, (std::vector<std::string>{"construct 40,30", "action コピー"}));
}

TEST_F(TextAreaTest, TheEnablePassReachesTheAreaWithTheFocus) {
    int asked = 0;
    area->EnableMenuItems = [&] { ++asked; };
    area->SetFocus();
    QApplication::processEvents();
    // An ASSERT, because the next line follows the pointer that FocusControl returns.
    ASSERT_EQ(window->FocusControl(), area);
    // Raised through the window's focus control rather than the area itself, so the path from the
    // focus to the handler is covered too.
    window->FocusControl()->RaiseEnableMenuItems();
    EXPECT_EQ(asked, 1);
}

} // namespace
