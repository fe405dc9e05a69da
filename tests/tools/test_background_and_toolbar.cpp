// The editor's background items with and without translucency, and the toolbar's
// buttons and lists.
#include "app/GlobalModule.h"
#include "app/Pictures.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/ToolbarButton.h"
#include "platform/objc/MessageSend.h"
#include "tests/tools/DocumentFixture.h"
#include "tools/SubToolbar.h"

namespace toolstest {
namespace {

using objc::sel;

// Checks the editor window's background and its toolbar by taking snapshots of the state and
// comparing them after each command. look() gathers flags, native drawing values, colour and menu
// marks into this struct, and expect() compares a fresh one with the wanted one. ToolbarTest
// builds on the same fixture and calls the window's SubToolbar directly, without mouse events. The
// steps in a test start from the state the previous ones left, so their order matters.
struct Look {
    bool translucentFlag;
    bool opaque;
    double windowAlpha;
    bool drawsBackground;   // scroll view and text view alike
    uint32_t background;    // the text area's
    std::vector<int> marks; // BackColor members 0..8
};

class BackgroundTest : public DocumentTest {
protected:
    // Opacity, alpha and background drawing are asked of the native objects by message, while
    // translucentFlag is the window's own field. A flag that changes without its effect, or the
    // reverse, therefore shows up.
    Look look() const {
        objc::id native = window->NativeWindow();
        objc::id colour = objc::msgSend<objc::id>(native, sel("backgroundColor"));
        const bool scroll = objc::msgSend<objc::BOOL>(window->ScrollView(), sel("drawsBackground"));
        const bool text = objc::msgSend<objc::BOOL>(window->TextView(), sel("drawsBackground"));
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. From
        // here on the scroll view's answer stands for both views.
        EXPECT_EQ(scroll, text) << "the scroll view and the text view draw alike";
        const fw::Color bg = area().BackgroundColor();
        // A window without a background colour counts as alpha 1.0. The text area's colour is
        // packed as 0xRRGGBB: red FF, green DD and blue AA give 0xFFDDAA.
        return {window->TranspearentFlag,
                bool(objc::msgSend<objc::BOOL>(native, sel("isOpaque"))),
                colour ? objc::msgSend<objc::CGFloat>(colour, sel("alphaComponent")) : 1.0,
                scroll,
                uint32_t(bg.red) << 16 | uint32_t(bg.green) << 8 | bg.blue,
                marked("BackColor", 8)};
    }
    // Each field has its own EXPECT, so one wrong step reports all its differences, and the trace
    // names the step.
    void expect(const Look& l, const std::string& step) const {
        SCOPED_TRACE(step);
        const Look now = look();
        EXPECT_EQ(now.translucentFlag, l.translucentFlag);
        EXPECT_EQ(now.opaque, l.opaque);
        EXPECT_NEAR(now.windowAlpha, l.windowAlpha, 1e-9);
        EXPECT_EQ(now.drawsBackground, l.drawsBackground);
        EXPECT_EQ(now.background, l.background);
        EXPECT_EQ(now.marks, l.marks);
    }
};

TEST_F(BackgroundTest, ColourItemsDuringAndAfterTranslucency) {
    struct Step { int index; Look after; };
    // Item 8 goes by the flag and not by the look. After the third step the flag is false while
    // alpha is still 0.3, so the next 8 turns translucency on again, and only the one after that
    // brings back alpha 1.0. The colour and its mark stay put through every 8. Item 0 comes twice
    // because choosing the current colour again must not clear its mark.
    const Step steps[] = {
        {3, {false, true, 1.0, true, 0xFFDDAA, {3}}},
        {8, {true, false, 0.3, false, 0xFFDDAA, {3}}},
        // A colour while translucent: the text draws its background, the window stays see-through.
        {7, {false, false, 0.3, true, 0x333333, {7}}},
        {8, {true, false, 0.3, false, 0x333333, {7}}},
        {8, {false, true, 1.0, true, 0x333333, {7}}},
        {0, {false, true, 1.0, true, 0xFFFFFF, {0}}},
        {0, {false, true, 1.0, true, 0xFFFFFF, {0}}},
    };
    expect({false, true, 1.0, true, 0xFFFEFE, {}}, "as opened");
    for (const Step& s : steps) {
        EXPECT_TRUE(choose("BackColor", s.index));
        expect(s.after, "BackColor " + std::to_string(s.index));
    }
    // An index the set lacks does nothing.
    EXPECT_TRUE(window->_BackColor_Action(9));
    expect(steps[std::size(steps) - 1].after, "BackColor 9");
    EXPECT_TRUE(errors.empty());
}

TEST_F(BackgroundTest, TranslucencyIsIgnoredInFullScreen) {
    EXPECT_TRUE(choose("BackColor", 2));
    window->SetFullScreen(true);
    settle();
    // Taken after full screen has settled, so that changes caused by entering it do not count.
    // Both ways to translucency, the menu item and the toolbar button, must then leave this state
    // as it is.
    const Look before = look();
    EXPECT_TRUE(choose("BackColor", 8));
    window->MainToolbar()->Action(window->MainToolbar()->ToolItem5.get());
    expect(before, "in full screen");
}

class ToolbarTest : public BackgroundTest {
protected:
    SubToolbar& bar() const { return *window->MainToolbar(); }
    void click(const fw::ToolbarButtonPtr& b) { bar().Action(b.get()); }
    // Finds the entry by its caption and returns at the first match, so the failure at the end is
    // reached only when no entry has that caption.
    void pick(const fw::ToolbarButtonPtr& b, const std::string& caption) {
        fw::MenuItem& list = *b->DropDownMenu();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i)->Text() == caption) return bar().DropDownMenuAction(b.get(), list.Item(i).get());
        ADD_FAILURE() << "no entry " << caption;
    }
    std::string lastAction() const { return services.lastAction(); }
};

TEST_F(ToolbarTest, EachButtonRunsItsOperationOnce) {
    struct State {
        bool ruler, inspector, autoOn, smartOn, translucent;
        std::string action;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        return State{window->ShowRolerFlag, window->InspectorBarFlag, window->AutoFlag, window->SmartFlag,
                     window->TranspearentFlag, lastAction()};
    };
    // The running expectation. expectChange clicks, applies the one expected change to it and
    // compares the whole state, so a button that also alters another field fails. Since changes
    // add up, a second run of a toggle would show as no change at all.
    State s = state();
    auto expectChange = [&](const fw::ToolbarButtonPtr& b, auto change) {
        SCOPED_TRACE(b->Name());
        click(b);
        change(s);
        EXPECT_EQ(state(), s);
    };
    expectChange(bar().ToolItem0, [](State& x) { x.ruler = !x.ruler; });
    expectChange(bar().ToolItem1, [](State& x) { x.inspector = !x.inspector; });
    expectChange(bar().ToolItem2, [](State& x) { x.autoOn = !x.autoOn; });
    EXPECT_EQ(bar().ToolItem2->Icon(), Pictures::Auto2());
    expectChange(bar().ToolItem3, [](State& x) { x.smartOn = !x.smartOn; });
    EXPECT_EQ(bar().ToolItem3->Icon(), Pictures::Smert2());
    // An empty change means that the click must leave every recorded field alone; ToolItem6 is
    // held to the same.
    expectChange(bar().ToolItem4, [](State&) {});
    expectChange(bar().ToolItem5, [](State& x) { x.translucent = !x.translucent; });
    expectChange(bar().ToolItem6, [](State&) {});
    expectChange(bar().ToolItem7, [](State& x) { x.action = "orderFrontTablePanel:"; });
    expectChange(bar().ToolItem8, [](State& x) { x.action = "orderFrontLinkPanel:"; });

    // Names are compared without regard to case; unknown names do nothing.
    auto stray = std::make_shared<fw::ToolbarButton>();
    // The last action at this point is "orderFrontLinkPanel:", so its return to the table panel
    // proves that the upper-case name reached ToolItem7's operation.
    stray->SetName("TOOLITEM7");
    bar().Action(stray.get());
    EXPECT_EQ(lastAction(), "orderFrontTablePanel:");
    // One past the last button, ToolItem8.
    stray->SetName("ToolItem9");
    const State before = state();
    bar().Action(stray.get());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ToolbarTest, TheBackgroundListMovesItsOwnMarkAndLeavesTranslucencyAndTheMenuAlone) {
    fw::MenuItem& list = *bar().ToolItem4->DropDownMenu();
    // Marks of the toolbar's own list, which are kept apart from those of the BackColor menu that
    // marked() reads.
    auto listMarks = [&] {
        std::vector<int> on;
        for (int i = 0; i < list.Count(); ++i)
            if (list.Item(i)->Checked()) on.push_back(i);
        return on;
    };
    // The list starts with entry 0 marked, while the menu of a newly opened window has no mark.
    EXPECT_EQ(listMarks(), std::vector<int>{0});
    EXPECT_TRUE(choose("BackColor", 4));
    click(bar().ToolItem5);   // translucent
    pick(bar().ToolItem4, "淡黒色");
    // Differs from the same colour chosen in the menu, which clears the translucency flag: here
    // the flag stays on, the background is drawn all the same, and the menu's mark stays on 4.
    expect({true, false, 0.3, true, 0x333333, {4}}, "淡黒色 while translucent");
    EXPECT_EQ(listMarks(), std::vector<int>{7});
    // A second pick of the same entry must keep its mark and not switch it off.
    pick(bar().ToolItem4, "淡黒色");
    EXPECT_EQ(listMarks(), std::vector<int>{7});
    pick(bar().ToolItem4, "淡青色");
    EXPECT_EQ(area().BackgroundColor(), fw::Color::FromHex(0xCCFFFF));
    EXPECT_EQ(listMarks(), std::vector<int>{5});
    EXPECT_EQ(marked("BackColor", 8), std::vector<int>{4});
    EXPECT_TRUE(window->TranspearentFlag);
}

} // namespace
} // namespace toolstest
