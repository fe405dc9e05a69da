// The properties sheet: its six pairs, its one button, and nothing kept between openings.
#include <QLineEdit>
#include <QTest>

#include "dialogs/PropatieWindow.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/Screenshot.h"

namespace {

using vmtest::DialogTest;

class PropatieWindowTest : public DialogTest {};

TEST_F(PropatieWindowTest, PairsEachLabelWithItsField) {
    // Label and field have separate indexes because the last two pairs cross: label 5 belongs to
    // field 4, and label 4 to field 5.
    struct Pair { int label; const char* caption; int labelLeft, labelTop; int field; int left, top, width, height; };
    const Pair pairs[] = {
        {0, "所有者：", 39, 28, 0, 97, 30, 240, 20},       {1, "所属：", 39, 55, 1, 98, 55, 240, 20},
        {2, "コピーライト：", 7, 79, 2, 98, 79, 240, 20},  {3, "タイトル：", 32, 103, 3, 98, 102, 240, 20},
        {5, "主題：", 38, 124, 4, 98, 125, 240, 20},       {4, "コメント：", 18, 145, 5, 97, 148, 243, 97},
    };
    PropatieWindow* sheet = fw::Implicit<PropatieWindow>();
    EXPECT_EQ(sheet->Title(), "スペルと文法チェック");
    // Six labels, six fields and the button.
    EXPECT_EQ(sheet->Controls().size(), 13u);
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.caption);
        fw::Label* label = sheet->TextLabel(p.label);
        fw::TextField* field = sheet->TF(p.field);
        // Both are checked before they are used, since a wrong index would otherwise crash the
        // test instead of failing it.
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->Text(), p.caption);
        EXPECT_EQ(label->TextAlignment(), 3);
        EXPECT_EQ(std::make_pair(label->Left(), label->Top()), std::make_pair(p.labelLeft, p.labelTop));
        EXPECT_EQ((std::vector<int>{field->Left(), field->Top(), field->Width(), field->Height()}),
                  (std::vector<int>{p.left, p.top, p.width, p.height}));
        EXPECT_EQ(field->Text(), "");
    }
    // Labels 5 and 4 are made in that order, before the fields.
    EXPECT_EQ(sheet->Controls()[4].get(), sheet->TextLabel(5));
    EXPECT_EQ(sheet->Controls()[6].get(), sheet->TF(0));
    // Being the default button is what lets Return close the sheet in the next test.
    EXPECT_TRUE(sheet->PB()->Default());
}

TEST_F(PropatieWindowTest, ReturnClosesItAndTheNextOpeningIsEmpty) {
    auto* doc = fw::NewWindow<fw::Window>();
    doc->Show();
    PropatieWindow* sheet = fw::Implicit<PropatieWindow>();
    // The block runs while ShowModalWithin is waiting, so its last key, Return, is also what lets
    // that call come back. It is sent to a field, not to the button.
    whileModal([&] {
        for (int i = 0; i < 6; ++i) QTest::keyClicks(static_cast<QWidget*>(sheet->TF(i)->NativeWidget()), "abc");
        EXPECT_NE(vmtest::SaveScreenshot(sheet->widget(), "propatie-sheet"), "");
        QTest::keyClick(static_cast<QWidget*>(sheet->TF(2)->NativeWidget()), Qt::Key_Return);
    });
    sheet->ShowModalWithin(doc);
    EXPECT_FALSE(sheet->Visible());
    PropatieWindow* again = fw::Implicit<PropatieWindow>();
    // Compared before settle(), and the old pointer is not used after that. The new sheet must be
    // another object with all six fields empty, though each had "abc" typed into it.
    EXPECT_NE(again, sheet);
    settle();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(again->TF(i)->Text(), "") << i;
}

} // namespace
