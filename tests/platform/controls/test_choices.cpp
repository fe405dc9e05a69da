// Radio buttons, check boxes, pop-up menus and tab panels: their selection, the
// change events that code raises too, and changes made in silence.
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include "platform/framework/CheckBox.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/Label.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/RadioButton.h"
#include "platform/framework/SilenceEvents.h"
#include "platform/framework/TabPanel.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

// The preferences dialog's pair of groups on the two pages of its tab panel.
class PrefsLikeTest : public ControlsTest {
protected:
    // The base SetUp has to run first, since it creates the window that place and make build on.
    // The handlers go in after the tabs and rows are added, so the log starts empty in each test.
    void SetUp() override {
        ControlsTest::SetUp();
        tabs = place<fw::TabPanel>("TabPanel1", 13, 19, 354, 486);
        tabs->AppendPanel("　一般　");
        tabs->AppendPanel("書類/開く/保存");
        tabs->Change = [this] { log.push_back("TabPanel1_Change"); };
        group2 = make<fw::GroupBox>("GroupBox2", 93, 85, 187, 95, tabs, 1);
        group1 = make<fw::GroupBox>("GroupBox1", 109, 86, 175, 100, tabs, 0);
        for (int i = 0; i < 2; ++i) {
            // The buttons are parented to a group box, not to the tab panel, so they get no page
            // of their own and show or hide with the group. Both buttons of a pair share one name
            // and differ by index, which the handlers log.
            find[i] = place<fw::RadioButton>("FindButton", 120, 106 + 34 * i, 100, 20, group2, i);
            find[i]->SetCaption(i == 0 ? "検索シート" : "検索パネル");
            // The handler copies this pointer, because i is gone by the time an Action runs.
            fw::RadioButton* b = find[i];
            b->Action = [this, b] { log.push_back("FindButton_Action " + std::to_string(b->Index())); };
            open[i] = place<fw::RadioButton>("FileOpenBB", 129, 106 + 33 * i, 140, 20, group1, i);
            open[i]->SetCaption(i == 0 ? "新規書類を開く" : "新規書類を開かない");
            fw::RadioButton* o = open[i];
            o->Action = [this, o] { log.push_back("FileOpenBB_Action " + std::to_string(o->Index())); };
        }
        label = make<fw::Label>("PrefLabel", 46, 61, 68, 22, tabs, 0);
        label->SetText("起動時");
        popup = make<fw::PopupMenu>("PopUpWindow", 128, 238, 200, 16, tabs, 0);
        popup->AddRows({"B5 縦", "A4 縦", "B4 縦", "A3 縦"});
        popup->Change = [this] { log.push_back("PopUpWindow_Change " + std::to_string(popup->ListIndex())); };
    }
    // Unlike place, this sets a tab page and no control index, and it sets the page before the
    // control joins its parent. The caller gets a plain pointer that it must not delete.
    template <class T>
    T* make(const std::string& name, int l, int t, int w, int h, fw::Control* parent, int page) {
        auto c = std::make_shared<T>(window);
        c->SetName(name);
        window->RegisterControl(c);
        c->SetFrame(l, t, w, h);
        c->SetPanelIndex(page);
        c->SetParent(parent);
        return c.get();
    }

    fw::TabPanel* tabs = nullptr;
    fw::GroupBox *group1 = nullptr, *group2 = nullptr;
    fw::RadioButton* find[2] = {};
    fw::RadioButton* open[2] = {};
    fw::Label* label = nullptr;
    fw::PopupMenu* popup = nullptr;
    // Handlers append here in the order they run. Tests compare the whole list, so events raised
    // while preparing a test must be cleared first.
    std::vector<std::string> log;
};

TEST_F(PrefsLikeTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    find[0]->SetValue(true);
    open[0]->SetValue(true);
    // The find buttons are on page 1, which has to be showing before one of them can be clicked.
    tabs->SetValue(1);
    QApplication::processEvents();
    // The three calls above raised events of their own; only those of the click are wanted.
    log.clear();
    QTest::mouseClick(static_cast<QWidget*>(find[1]->NativeWidget()), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(find[1]->Value());
    EXPECT_FALSE(find[0]->Value());
    EXPECT_TRUE(open[0]->Value());
    EXPECT_FALSE(open[1]->Value());
    // One entry only: find[0] lost its value to find[1] without raising its own Action.
    EXPECT_EQ(log, (std::vector<std::string>{"FindButton_Action 1"}));

    // Code selects as a click does, Action included; false leaves the group without a choice.
    open[1]->SetValue(true);
    EXPECT_FALSE(open[0]->Value());
    open[1]->SetValue(false);
    EXPECT_FALSE(open[0]->Value());
    EXPECT_FALSE(open[1]->Value());
    // Setting open[1] to false added no entry, so only becoming selected raises Action.
    EXPECT_EQ(log, (std::vector<std::string>{"FindButton_Action 1", "FileOpenBB_Action 1"}));
}

TEST_F(PrefsLikeTest, ControlsStandOnThePageOfTheirPanelIndexInWindowCoordinates) {
    EXPECT_EQ(tabs->Value(), 0);
    EXPECT_EQ(tabs->PanelCount(), 2);
    EXPECT_EQ(tabs->Caption(1), "書類/開く/保存");
    QWidget* labelWidget = static_cast<QWidget*>(label->NativeWidget());
    QWidget* groupWidget = static_cast<QWidget*>(group2->NativeWidget());
    // Frames are given in window coordinates, while the widget's geometry is relative to its page:
    // 46 - 13 = 33 and 61 - 19 = 42.
    EXPECT_EQ(labelWidget->geometry(), QRect(33, 42, 68, 22));
    // Pages cover the whole panel, so the offset is the one from the panel's corner.
    EXPECT_EQ(labelWidget->mapTo(static_cast<QWidget*>(tabs->NativeWidget()), QPoint(0, 0)), QPoint(33, 42));
    EXPECT_TRUE(labelWidget->isVisible());
    EXPECT_FALSE(groupWidget->isVisible());
    EXPECT_FALSE(static_cast<QWidget*>(find[0]->NativeWidget())->isVisible());

    tabs->SetValue(1);
    EXPECT_FALSE(labelWidget->isVisible());
    EXPECT_TRUE(groupWidget->isVisible());
    EXPECT_TRUE(static_cast<QWidget*>(find[0]->NativeWidget())->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"TabPanel1_Change"}));

    // A click on a tab turns the page as code does.
    auto* bar = static_cast<QWidget*>(tabs->NativeWidget())->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(tabs->Value(), 0);
    EXPECT_EQ(log.size(), 2u);
    // With two panels the valid values are 0 and 1.
    EXPECT_THROW(tabs->SetValue(2), fw::OutOfBoundsException);
}

TEST_F(PrefsLikeTest, APopupMenuStartsWithoutASelectionAndRaisesChangeForCodeToo) {
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_EQ(popup->Text(), "");
    EXPECT_TRUE(log.empty());   // adding rows selects none
    popup->SetListIndex(1);
    popup->SetListIndex(1);     // no change, no event
    EXPECT_EQ(popup->Text(), "A4 縦");
    auto* combo = static_cast<QComboBox*>(popup->NativeWidget());
    // This goes to the Qt widget directly, past SetListIndex, so the control has to pick up the
    // combo box's own signal.
    combo->setCurrentIndex(3);  // as the user's choice arrives
    EXPECT_EQ(log, (std::vector<std::string>{"PopUpWindow_Change 1", "PopUpWindow_Change 3"}));
    EXPECT_EQ(popup->List(0), "B5 縦");
    EXPECT_THROW(popup->List(4), fw::OutOfBoundsException);
    EXPECT_THROW(popup->SetListIndex(4), fw::OutOfBoundsException);
    popup->SetRowTag(2, 1110);
    EXPECT_EQ(std::any_cast<int>(popup->RowTag(2)), 1110);
    // Rows below the insertion move down with their tags: the selection goes from 3 to 4, and the
    // tag set on row 2 is then found on row 3.
    popup->InsertRow(0, "B6 縦");   // the selected row stays selected
    EXPECT_EQ(popup->ListIndex(), 4);
    EXPECT_EQ(std::any_cast<int>(popup->RowTag(3)), 1110);
}

TEST_F(PrefsLikeTest, SelectionsMadeInSilenceRaiseNoHandler) {
    // The last argument is the control index here, not a page as in make.
    fw::CheckBox* box = place<fw::CheckBox>("OCB", 25, 355, 168, 23, tabs, 0);
    int ticks = 0;
    box->Action = [&] { ++ticks; };
    {
        // Silence lasts until this object is destroyed at the closing brace, so the checks on the
        // log come after the block.
        fw::SilenceEvents quiet;
        find[1]->SetValue(true);
        open[0]->SetValue(true);
        popup->SetListIndex(2);
        tabs->SetValue(1);
        box->SetValue(true);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(find[1]->Value());
    EXPECT_EQ(popup->ListIndex(), 2);
    EXPECT_TRUE(box->Value());
    // Afterwards the same changes are heard again.
    popup->SetListIndex(0);
    // Clearing a check box raises Action, unlike clearing a radio button.
    box->SetValue(false);
    // A single entry also shows that the silenced events were dropped, not held back and delivered
    // later.
    EXPECT_EQ(log, (std::vector<std::string>{"PopUpWindow_Change 0"}));
    EXPECT_EQ(ticks, 1);
}

} // namespace
