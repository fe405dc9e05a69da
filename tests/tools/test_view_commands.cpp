// Zoom from the menu and the toolbar, vertical layout, the ruler items and the
// text view's panels, ruler and style copy and paste.
#include <QApplication>
#include <QClipboard>

#include "app/GlobalModule.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextField.h"
#include "platform/objc/MessageSend.h"
#include "tests/tools/DocumentFixture.h"
#include "tools/SubToolbar.h"

namespace toolstest {
namespace {

using objc::sel;

// Notes every magnification the window is given.
class ZoomWindow : public MainWindow {
public:
    // The call is noted before it is passed on, so the window really zooms too and the scroll
    // view's magnification can be checked against the list.
    void zoom(double magnification) override {
        applied.push_back(magnification);
        MainWindow::zoom(magnification);
    }
    std::vector<double> applied;
};

// The steps are made in a window of their own beside the fixture's `window`, so a test can tell
// what the stepped window shows from what the other one shows.
class ZoomTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        zoomed = open<ZoomWindow>();
        // Opening the window may itself set a magnification; emptying the list makes every later
        // size a count of the test's own steps.
        zoomed->applied.clear();
    }
    std::string label() const { return zoomed->BarText(1)->Text(); }
    void menu(int index) { EXPECT_TRUE(choose("DisplayZoom", index, zoomed)); }
    // Finds the item by its caption in the drop-down menu of ToolItem6 and hands button and item
    // straight to the toolbar's handler. The first match returns, so the failure at the end is
    // reached only when no caption fits.
    void toolbar(const std::string& caption) {
        SubToolbar& bar = *zoomed->MainToolbar();
        fw::MenuItem& list = *bar.ToolItem6->DropDownMenu();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i)->Text() == caption) return bar.DropDownMenuAction(bar.ToolItem6.get(), list.Item(i).get());
        ADD_FAILURE() << caption;
    }
    double shown() const { return objc::msgSend<objc::CGFloat>(zoomed->ScrollView(), sel("magnification")); }

    ZoomWindow* zoomed = nullptr;
};

TEST_F(ZoomTest, MenuStepsToTheirBoundsAndRewritesTheLabelEveryTime) {
    // Sixteen steps are asked for and fifteen applied: 1.0 plus fifteen times 0.1 gives about 2.5,
    // and the sixteenth is refused. The doubles are compared exactly, so the value has to come
    // from repeated addition without rounding.
    for (int i = 0; i < 16; ++i) menu(1);
    EXPECT_EQ(zoomed->applied.size(), 15u);
    EXPECT_EQ(zoomed->applied.back(), 2.5000000000000013);
    EXPECT_EQ(GlobalModule::zoomValue, 2.5000000000000013);
    EXPECT_EQ(label(), "2.5");
    EXPECT_DOUBLE_EQ(shown(), 2.5000000000000013);

    zoomed->BarText(1)->SetText("stale");
    menu(1);   // refused at the bound, the label is written all the same
    EXPECT_EQ(zoomed->applied.size(), 15u);
    EXPECT_EQ(label(), "2.5");

    menu(0);
    EXPECT_EQ(zoomed->applied.back(), 1.0);
    EXPECT_EQ(label(), "1.0");
    menu(0);   // at 1.0 still applied
    EXPECT_EQ(zoomed->applied.size(), 17u);

    zoomed->applied.clear();
    // From 1.0 seven reductions lead to about 0.3 and the eighth is refused. The size is asserted
    // because elements up to 6 are read next.
    for (int i = 0; i < 8; ++i) menu(2);
    ASSERT_EQ(zoomed->applied.size(), 7u);
    EXPECT_EQ(zoomed->applied[0], 0.9);
    EXPECT_EQ(zoomed->applied[5], 0.40000000000000013);
    EXPECT_EQ(zoomed->applied[6], 0.30000000000000016);
    EXPECT_EQ(label(), "0.3");
}

TEST_F(ZoomTest, ToolbarStepsStopAtTwoAndApplyAHundredthAboveTheStoredValue) {
    toolbar("文字を拡大");
    EXPECT_EQ(zoomed->applied.back(), 1.11);
    EXPECT_EQ(GlobalModule::zoomValue, 1.1);
    EXPECT_EQ(label(), "1.1");
    // With the step above this makes eleven, of which ten are applied; the last one finds the
    // stored value already at about 2.0. The magnification lies 0.01 above the stored value, and
    // the label shows the stored one.
    for (int i = 0; i < 10; ++i) toolbar("文字を拡大");
    EXPECT_EQ(zoomed->applied.size(), 10u);
    EXPECT_EQ(GlobalModule::zoomValue, 2.000000000000001);
    EXPECT_EQ(zoomed->applied.back(), 2.0100000000000007);
    EXPECT_EQ(label(), "2.0");

    // The menu goes on where the toolbar stops, and the toolbar then only reduces.
    menu(1);
    EXPECT_EQ(label(), "2.1");
    toolbar("文字を拡大");
    // Ten toolbar steps and one menu step make eleven; the attempt to enlarge from 2.1 adds
    // nothing.
    EXPECT_EQ(zoomed->applied.size(), 11u);
    toolbar("文字を縮小");
    EXPECT_EQ(zoomed->applied.size(), 12u);
    EXPECT_EQ(label(), "2.0");

    toolbar("実際のサイズ");
    EXPECT_EQ(zoomed->applied.back(), 1.01);
    EXPECT_EQ(GlobalModule::zoomValue, 1.0);
    EXPECT_EQ(label(), "1.0");
}

TEST_F(ZoomTest, TheValueIsSharedButEachStepShowsOnlyInItsWindow) {
    // This step takes the shared value from 1.0 to 1.1 and rewrites only its own window's label.
    // The step in the other window then starts from 1.1 and shows 1.2 there, while the label here
    // stays at 1.1.
    menu(1);
    EXPECT_EQ(window->BarText(1)->Text(), "1.0");
    EXPECT_TRUE(choose("DisplayZoom", 1, window));
    EXPECT_EQ(window->BarText(1)->Text(), "1.2");
    EXPECT_EQ(label(), "1.1");
}

class ViewCommandTest : public DocumentTest {
protected:
    appkit::NSTextView& view() const { return *dynamic_cast<appkit::NSTextView*>(window->TextView()); }
};

TEST_F(ViewCommandTest, OrientationSwitchesTheLayoutAndTheCaptionNamesTheNextChange) {
    EXPECT_EQ(item("Orientation").Text(), "縦書きに変更");
    // Each row pairs the layout just reached with the caption that offers the way back. The third
    // switch shows that the command still works after a full round.
    const std::pair<objc::NSInteger, const char*> expected[] = {{1, "横書きに変更"}, {0, "縦書きに変更"}, {1, "横書きに変更"}};
    for (const auto& [orientation, caption] : expected) {
        EXPECT_TRUE(choose("Orientation"));
        EXPECT_EQ(view().layoutOrientation(), orientation);
        EXPECT_EQ(item("Orientation").Text(), caption);
        EXPECT_EQ(window->OrientationFlag, orientation == 1);
    }
}

TEST_F(ViewCommandTest, RulerAndStyleCopyAndPasteGoToTheTextViewAndLeaveTheClipboardAlone) {
    QApplication::clipboard()->setText("on the clipboard");
    area().SetText("first paragraph\nsecond");
    area().SetSelection(2, 3);
    // An index of -1 stands for a command without an index; the loop turns it into kNoIndex.
    struct Case { const char* set; int index; const char* action; };
    const Case cases[] = {{"Ruler", 1, "copyRuler:"},      {"Ruler", 2, "pasteRuler:"}, {"Style", 1, "copyFont:"},
                          {"Style", 2, "pasteFont:"},      {"Style", 0, "orderFrontSpacingPanel:"},
                          {"TextList", -1, "orderFrontListPanel:"}, {"TextSpace", -1, "orderFrontSpacingPanel:"},
                          {"TextLink", -1, "orderFrontLinkPanel:"}, {"TextTable", -1, "orderFrontTablePanel:"},
                          {"EditYank", -1, "yank:"}};
    for (const Case& c : cases) {
        services.actions.clear();
        EXPECT_TRUE(choose(c.set, c.index < 0 ? fw::MenuItem::kNoIndex : c.index)) << c.set;
        EXPECT_EQ(services.lastAction(), c.action) << c.set << " " << c.index;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "on the clipboard") << c.action;
    }
    EXPECT_EQ(area().Text(), "first paragraph\nsecond");
    // Members the sets lack do nothing and count as handled.
    services.actions.clear();
    EXPECT_TRUE(window->_Ruler_Action(3));
    EXPECT_TRUE(window->_Style_Action(-1));
    EXPECT_EQ(services.lastAction(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewCommandTest, ShowRulerTogglesTheRulerAndFlipsItsOwnMarkOnly) {
    window->bookTF(0)->SetVisible(true);
    // Both starting states are read first, so the checks compare against them and do not depend on
    // how the ruler begins.
    const bool wanted = window->ShowRolerFlag;
    const bool visible = view().flag(appkit::TextViewSetting::RulerVisible);
    EXPECT_FALSE(item("Ruler", 0).Checked());
    EXPECT_TRUE(choose("Ruler", 0));
    settle();
    EXPECT_EQ(view().flag(appkit::TextViewSetting::RulerVisible), !visible);
    EXPECT_TRUE(item("Ruler", 0).Checked());
    EXPECT_TRUE(area().HasFocus());
    EXPECT_TRUE(choose("Ruler", 0));
    EXPECT_EQ(view().flag(appkit::TextViewSetting::RulerVisible), visible);
    EXPECT_FALSE(item("Ruler", 0).Checked());
    EXPECT_EQ(window->ShowRolerFlag, wanted);
}

TEST_F(ViewCommandTest, TabBarAndRulerItemsOfTheViewMenuSwitchTheInspectorBarAndTheRuler) {
    const bool bar = window->InspectorBarFlag, ruler = window->ShowRolerFlag;
    EXPECT_TRUE(choose("WindowTabBar"));
    EXPECT_EQ(window->InspectorBarFlag, !bar);
    // This holds only if the bar was on before the first choice, which is the flag's initial
    // value.
    EXPECT_FALSE(view().flag(appkit::TextViewSetting::UsesInspectorBar));
    EXPECT_TRUE(choose("WindowTabBar"));
    EXPECT_EQ(window->InspectorBarFlag, bar);
    EXPECT_TRUE(choose("DisplayRooler"));
    EXPECT_EQ(window->ShowRolerFlag, !ruler);
}

} // namespace
} // namespace toolstest
