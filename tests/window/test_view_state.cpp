// The view-state switches: ruler and inspector bar with the 26-point shifts, the two
// typing-aid groups and their icons, full screen and translucency.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Pictures.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TextField.h"
#include "tests/window/WindowFixture.h"
#include "tools/SubToolbar.h"

namespace {

using windowtest::WindowTest;

// One combination of the two switches with what it does to the window. The picture in the top
// strip follows the ruler, the 26-point shift follows the inspector bar.
struct ViewState {
    bool inspector, ruler;
    bool wideRoller;   // RoolerSize shown (else RoolerSize2)
    bool shifted;      // footer 26 lower, left strip 26 taller
};

class RulerSwitches : public WindowTest {
protected:
    ViewState state() const {
        return {window->InspectorBarFlag, window->ShowRolerFlag,
                window->RollerCanvas()->Backdrop() == Pictures::RoolerSize(), window->FutterCanvas()->Top() == 911};
    }
    // Hiding the inspector bar moves the footer and the corner from 885 to 885 + 26 = 911. The
    // left strip starts at 0 and ends at the footer, so its height is the same number.
    void expect(const ViewState& s) const {
        EXPECT_EQ(window->InspectorBarFlag, s.inspector);
        EXPECT_EQ(window->ShowRolerFlag, s.ruler);
        EXPECT_EQ(window->RollerCanvas()->Backdrop(), s.wideRoller ? Pictures::RoolerSize() : Pictures::RoolerSize2());
        EXPECT_EQ(window->FutterCanvas()->Top(), s.shifted ? 911 : 885);
        EXPECT_EQ(window->EdgeCanvas()->Top(), s.shifted ? 911 : 885);
        EXPECT_EQ(window->LeftCanvas()->Height(), s.shifted ? 911 : 885);
        // Neither switch moves the text area or the top strip.
        EXPECT_EQ(window->MainTextArea()->Top(), 7);
        // 7 + 878 = 885: the text area ends where the footer stands while the inspector bar is
        // shown.
        EXPECT_EQ(window->MainTextArea()->Height(), 878);
        EXPECT_EQ(window->RollerCanvas()->Top(), 0);
    }
    // Brings the freshly opened window (state 1) to state 1..4.
    void reach(int n) {
        // The ruler goes first. State 4 is reached as 1 to 2 to 4; the other way round, ShowRoler
        // called in state 3 would show the inspector bar again and end in state 1.
        if (n == 2 || n == 4) window->ShowRoler();
        if (n == 3 || n == 4) window->ShowInspectorBar();
    }
};

// Entry 0 is a filler, so that the index equals the state's number.
const ViewState kStates[5] = {
    {},
    {true, true, true, false},
    {true, false, false, false},
    {false, true, false, true},
    {false, false, false, true},
};

TEST_F(RulerSwitches, EachSwitchMovesBetweenTheFourStatesAsDesigned) {
    struct Transition { int from; bool ruler; int to; bool focusToText; };
    // Each state is tried with both switches. ShowRoler toggles the ruler while the inspector bar
    // is shown, but from states 3 and 4 it goes to state 1 with both shown. ShowInspectorBar
    // changes its own flag and leaves the ruler's as it was. The focus goes to the text only when
    // ShowRoler starts from state 1 or 2.
    const Transition table[] = {
        {1, true, 2, true},  {2, true, 1, true},  {3, true, 1, false}, {4, true, 1, false},
        {1, false, 3, false}, {2, false, 4, false}, {3, false, 1, false}, {4, false, 2, false},
    };
    for (const Transition& t : table) {
        SCOPED_TRACE(std::to_string(t.from) + (t.ruler ? " ShowRoler " : " ShowInspectorBar ") + std::to_string(t.to));
        MainWindow* fresh = open();
        // reach() and expect() work on the member window, so the new window takes its place for
        // this round. The second swap puts the fixture's window back and leaves the new one to be
        // deleted.
        std::swap(window, fresh);
        reach(t.from);
        expect(kStates[t.from]);
        // Somewhere else to take the focus from.
        window->bookTF(0)->SetVisible(true);
        // With the focus parked in a title field, focus in the text area afterwards can only come
        // from the switch.
        window->bookTF(0)->SetFocus();
        settle();
        if (t.ruler) window->ShowRoler();
        else window->ShowInspectorBar();
        settle();
        expect(kStates[t.to]);
        EXPECT_EQ(window->MainTextArea()->HasFocus(), t.focusToText);
        std::swap(window, fresh);
        delete fresh;
    }
}

// First the way 1, 3, 1, then 1, 2, 4, 1. The second way returns through ShowRoler, which has to
// undo the shift as well as show the ruler. A shift applied twice or not taken back would show in
// the frames.
TEST_F(RulerSwitches, HidingAndShowingTheInspectorBarRestoresTheStoredFrames) {
    window->ShowInspectorBar();
    window->ShowInspectorBar();
    expect(kStates[1]);
    window->ShowRoler();
    window->ShowInspectorBar();
    window->ShowRoler();
    expect(kStates[1]);
}

TEST_F(WindowTest, EachAidGroupTogglesOnItsOwnWithItsIcon) {
    SubToolbar* bar = window->MainToolbar();
    window->SetAuto();
    EXPECT_TRUE(window->AutoFlag);
    EXPECT_EQ(bar->ToolItem2->Icon(), Pictures::Auto2());
    EXPECT_FALSE(window->SmartFlag);
    EXPECT_EQ(bar->ToolItem3->Icon(), Pictures::Smert());
    // The second call takes the flag and the icon back together.
    window->SetAuto();
    EXPECT_FALSE(window->AutoFlag);
    EXPECT_EQ(bar->ToolItem2->Icon(), Pictures::Auto());
    window->SetSmart();
    EXPECT_TRUE(window->SmartFlag);
    EXPECT_EQ(bar->ToolItem3->Icon(), Pictures::Smert2());
    EXPECT_EQ(bar->ToolItem2->Icon(), Pictures::Auto());
    // Captions never change.
    EXPECT_EQ(bar->ToolItem2->Caption(), "Auto設定");
    EXPECT_EQ(bar->ToolItem3->Caption(), "Smert機能");
    // Another window keeps its own groups.
    MainWindow* other = open();
    EXPECT_FALSE(other->SmartFlag);
    EXPECT_EQ(other->MainToolbar()->ToolItem3->Icon(), Pictures::Smert());
}

TEST_F(WindowTest, TranslucencyWaitsOutsideFullScreenAndKeepsItsFlagThrough) {
    window->MakeWindowTransparent();
    EXPECT_TRUE(window->TranspearentFlag);
    // A resize outside full screen must not be taken for the end of full screen and drop the flag.
    window->Event_Resized();
    EXPECT_TRUE(window->TranspearentFlag);
    window->SetFullScreen(true);
    settle();
    // Outside full screen the next call would switch the flag off, so the test cannot go on unless
    // full screen was reached.
    ASSERT_TRUE(window->FullScreen());
    // In full screen the command does nothing; the flag survives full screen.
    window->MakeWindowTransparent();
    EXPECT_TRUE(window->TranspearentFlag);
    window->SetFullScreen(false);
    settle();
    EXPECT_TRUE(window->TranspearentFlag);
    // Back outside full screen the command toggles again. The flag was still on, so this call
    // switches it off.
    window->MakeWindowTransparent();
    EXPECT_FALSE(window->TranspearentFlag);
}

} // namespace
