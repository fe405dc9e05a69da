// The text-size sheet: its key filter, the sizes it accepts, and "OK" on the
// selection of the frontmost document window.
#include <QLineEdit>
#include <QWidget>
#include <QTest>

#include "dialogs/SizeWindow.h"
#include "platform/framework/TextArea.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using vmtest::DialogTest;

// A document window as the sheet sees one: window type 0 with a text area named MainTextArea.
class DocWindow : public fw::Window {
public:
    // Set in CreateControls() and null before that. It is a plain pointer to the registered
    // control, so it must not be used once the window is gone.
    fw::TextArea* area = nullptr;

protected:
    void Layout() override {
        // The tests look for the document by this number, through FrontWindowOfType(0).
        Type = 0;
        SetWidth(400);
        SetHeight(300);
    }
    void CreateControls() override {
        auto a = std::make_shared<fw::TextArea>(this);
        a->SetName("MainTextArea");
        RegisterControl(a);
        a->SetFrame(0, 0, 400, 300);
        // The tests count on this text and size: characters 0 to 4 are "Hello", 6 to 10 are
        // "world", and both start at 12 points.
        a->SetText("Hello world");
        a->SetTextSize(12);
        area = a.get();
    }
};

class SizeWindowTest : public DialogTest {
protected:
    // Opens a document window, brings it to the front and selects "Hello". Events are processed
    // before the selection is made, so showing and activating have taken effect by then. The
    // latest window made is the frontmost one.
    DocWindow* document() {
        auto* w = fw::NewWindow<DocWindow>();
        w->Show();
        w->Activate();
        QApplication::processEvents();
        w->area->SetSelection(0, 5);
        return w;
    }
    // Moves the selection in order to read the size, so call it only after the sheet has done its
    // work.
    static double sizeAt(DocWindow* w, int start, int length) {
        w->area->SetSelection(start, length);
        return w->area->SelTextSize();
    }
    static QLineEdit* editOf(SizeWindow* s) { return static_cast<QLineEdit*>(s->TextSize()->NativeWidget()); }
};

// The handler returns true to swallow a key. Full-width digits pass like plain ones, whereas
// signs, the comma and the exponent's "e" do not.
TEST_F(SizeWindowTest, TheFieldTakesOnlyWhatCanMakeASize) {
    struct Case { const char* key; bool swallowed; };
    const Case cases[] = {
        {"0", false}, {"7", false}, {"9", false}, {".", false}, {"\uFF11", false},   // full-width 1
        // Backspace, Delete, Tab, the four arrows, Home and End.
        {"\x08", false}, {"\x7f", false}, {"\t", false}, {"\x1c", false}, {"\x1d", false},
        {"\x1e", false}, {"\x1f", false}, {"\x01", false}, {"\x04", false},
        {"a", true}, {"Z", true}, {" ", true}, {"-", true}, {"+", true}, {",", true}, {"e", true},
        {"/", true}, {":", true}, {"あ", true}, {"\x1b", true}, {"", true},
    };
    // Gives the same sheet on each call until that sheet closes, then a new one. Later tests use
    // this to tell whether a sheet is still open.
    SizeWindow* sheet = fw::Implicit<SizeWindow>();
    for (const auto& c : cases) EXPECT_EQ(sheet->TextSize_KeyDown(sheet->TextSize(), c.key), c.swallowed) << c.key;

    // Typed for real: letters and signs never reach the field, editing keys do.
    QLineEdit* edit = editOf(sheet);
    edit->setFocus();
    edit->selectAll();
    // Only 1, 2, the point and 5 get through, which leaves "12.5"; the space is dropped as well.
    QTest::keyClicks(edit, "a1-b2 .5x");
    EXPECT_EQ(sheet->TextSize()->Text(), "12.5");
    // From "12.5", Backspace leaves "12.", Left puts the cursor before the point, and the second
    // Backspace removes the 2.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(sheet->TextSize()->Text(), "1.");
    // The keys themselves, as the keyboard sends them, correct a digit anywhere.
    edit->setText("12.5");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(sheet->TextSize()->Text(), "2.5");
    // From "2.5", End and Backspace leave "2."; Right has nowhere to go at the end, and the 4 is
    // added there.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, "4");
    EXPECT_EQ(sheet->TextSize()->Text(), "2.4");
}

TEST_F(SizeWindowTest, AcceptsWholeAndDecimalSizesFromOneTo1638Points) {
    struct Case { const char* text; std::optional<float> size; };
    // An empty optional means refused. Spaces around the number are ignored, but not inside it.
    // Both limits are included: 1638.0 passes and 1638.01 does not. The accepted sizes are exact
    // as floats, so they can be compared directly.
    const Case cases[] = {
        {"14", 14.f},    {"007", 7.f},       {"12.5", 12.5f},  {"1", 1.f},      {"1638", 1638.f},
        {"1638.0", 1638.f}, {"12.", 12.f},   {" 24 ", 24.f},   {"\uFF12\uFF14", 24.f}, {"\uFF19\uFF0E\uFF15", 9.5f},
        {"0", {}},       {"0.5", {}},        {".5", {}},       {"1638.01", {}}, {"1639", {}},
        {"99999999999999999999", {}},        {"", {}},         {"   ", {}},     {"-3", {}},
        {"+3", {}},      {"1e2", {}},        {"12.5.1", {}},   {"1 2", {}},     {"abc", {}},
        {"12,5", {}},    {"nan", {}},        {"inf", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeWindow::ParseSize(c.text), c.size) << c.text;
}

TEST_F(SizeWindowTest, OKSizesTheSelectionOfTheFrontmostDocumentWindowAndCloses) {
    DocWindow* back = document();
    DocWindow* front = document();
    ASSERT_EQ(app->FrontWindowOfType(0), front);

    SizeWindow* sheet = fw::Implicit<SizeWindow>();
    // Queued before the sheet is shown, because ShowModalWithin() does not return until the sheet
    // closes. Button 1, pushed at the end, is what lets it return.
    whileModal([&] {
        // Comes up with "14" selected, so the first digit replaces it.
        EXPECT_EQ(sheet->TextSize()->Text(), "14");
        EXPECT_EQ(sheet->TextSize()->SelLength(), 2);
        EXPECT_NE(vmtest::SaveScreenshot(sheet->widget(), "size-sheet"), "");
        QTest::keyClicks(editOf(sheet), "24");
        sheet->PB(1)->Push();
    });
    sheet->ShowModalWithin(back);   // attached to one window, it sizes the frontmost
    // Compared before settle(), while the old sheet's address cannot yet have been given to a new
    // one.
    EXPECT_NE(fw::Implicit<SizeWindow>(), sheet);
    settle();
    EXPECT_EQ(sizeAt(front, 0, 5), 24);
    // "world" was outside the selection and must keep its 12 points.
    EXPECT_EQ(sizeAt(front, 6, 5), 12);
    EXPECT_EQ(sizeAt(back, 0, 5), 12);
    // A new sheet starts at "14" again, not at the size used last.
    EXPECT_EQ(fw::Implicit<SizeWindow>()->TextSize()->Text(), "14");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SizeWindowTest, ABadSizeSaysWhatItTakesAndCancelOrEscapeLeavesTheSelectionAsItWas) {
    struct Case { const char* typed; int button; bool staysOpen; };
    // button -1: Escape in the field.
    const Case cases[] = {{"0", 1, true},    {"", 1, true},      {"2000", 1, true}, {"99999", 1, true},
                          {"abc", 1, true},  {"1.5.", 1, true},  {"30", 0, false},  {"30", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.button));
        DocWindow* doc = document();
        SizeWindow* sheet = fw::Implicit<SizeWindow>();
        ASSERT_NE(sheet->Message(), nullptr);
        EXPECT_FALSE(sheet->Message()->Visible());
        // Sets the text directly, past the key filter, so that text such as "abc" reaches the
        // check behind the button.
        sheet->TextSize()->SetText(c.typed);
        if (c.button < 0) {
            sheet->Show();
            QTest::keyClick(editOf(sheet), Qt::Key_Escape);
        } else {
            sheet->PB(c.button)->Push();
        }
        EXPECT_EQ(sizeAt(doc, 0, 5), 12);
        // After a cancel this is a new sheet, so the old pointer is compared but not used again.
        EXPECT_EQ(fw::Implicit<SizeWindow>() == sheet, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(sheet->Message()->Visible());
            EXPECT_EQ(sheet->Message()->Text(), "1 から 1638 までの数を入力してください。");
            // Selected for another try.
            EXPECT_EQ(sheet->TextSize()->SelLength(), int(std::string(c.typed).size()));
            // A sheet left open would be handed to the next case with its message still showing.
            sheet->Close();
        }
        delete doc;
        settle();
    }
}

// Wider than its layout table, so that "ポイント" is not cut.
TEST_F(SizeWindowTest, TheUnitLabelShowsItsWholeCaption) {
    SizeWindow* sheet = fw::Implicit<SizeWindow>();
    auto* label = static_cast<QWidget*>(sheet->Label2()->NativeWidget());
    // Measured in the label's own font, so the result follows whichever font is in use when the
    // test runs.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(QString::fromUtf8("ポイント")), label->width());
    sheet->Close();
    settle();
}

} // namespace
