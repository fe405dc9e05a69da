// What the window leaves on its native side: the text view's settings, the title bar,
// the scroll view's magnification, the window's background and opacity, undo.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/GlobalModule.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/NSTitlebarAccessoryViewController.h"
#include "platform/appkit/NSView.h"
#include "platform/appkit/NSWindow.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "platform/objc/MessageSend.h"
#include "tests/window/WindowFixture.h"

namespace {

using appkit::TextViewSetting;
using windowtest::WindowTest;

// Reaches the native objects behind a window. The helpers take the window as an argument because
// some tests open a second one beside the fixture's.
class Native : public WindowTest {
protected:
    static appkit::NSScrollView* scroll(MainWindow* w) { return dynamic_cast<appkit::NSScrollView*>(w->ScrollView()); }
    // Uses the scroll view without a null check; SetUp asserts that the cast succeeded before it
    // first calls this.
    static appkit::NSTextView* view(MainWindow* w) { return scroll(w)->documentView(); }
    static appkit::NSWindow* native(MainWindow* w) { return dynamic_cast<appkit::NSWindow*>(w->NativeWindow()); }
    void SetUp() override {
        // Has to come first, since the checks below read the fixture's window. If one of them
        // fails, googletest does not run the test body, so the tests can use the native pointers
        // unchecked.
        WindowTest::SetUp();
        ASSERT_NE(scroll(window), nullptr);
        ASSERT_EQ(view(window), window->TextView());
        ASSERT_NE(native(window), nullptr);
    }
};

TEST_F(Native, OpeningSetsUpTheTextViewWithEveryTypingAidOff) {
    appkit::NSTextView* v = view(window);
    for (auto s : {TextViewSetting::RichText, TextViewSetting::ImportsGraphics, TextViewSetting::UsesFontPanel,
                   TextViewSetting::AllowsUndo, TextViewSetting::AllowsDocumentBackgroundColorChange,
                   TextViewSetting::UsesInspectorBar, TextViewSetting::RulerVisible, TextViewSetting::UsesFindBar,
                   TextViewSetting::IncrementalSearching})
        EXPECT_TRUE(v->flag(s)) << int(s);
    // The find panel belongs to this list because the find bar is on above; the stored find
    // setting, tested next, swaps the two.
    for (auto s : {TextViewSetting::ContinuousSpellChecking, TextViewSetting::AutomaticSpellingCorrection,
                   TextViewSetting::AutomaticTextReplacement, TextViewSetting::AutomaticQuoteSubstitution,
                   TextViewSetting::AutomaticDashSubstitution, TextViewSetting::SmartInsertDelete,
                   TextViewSetting::AutomaticLinkDetection, TextViewSetting::UsesFindPanel})
        EXPECT_FALSE(v->flag(s)) << int(s);
    EXPECT_EQ(v->delegate, nullptr);
    EXPECT_EQ(v->selectedRange(), objc::NSMakeRange(0, 0));
    EXPECT_DOUBLE_EQ(scroll(window)->magnification(), 1.0);
    EXPECT_TRUE(scroll(window)->hasHorizontalScroller());
    EXPECT_TRUE(scroll(window)->hasVerticalScroller());
}

TEST_F(Native, TheStoredFindInterfaceAndZoomReachTheTextView) {
    // Both globals are set before open(), because a window takes them up while opening; the
    // fixture's own window is already open, so the checks use the new one.
    GlobalModule::FindFlag = true;
    GlobalModule::zoomValue = 1.5;
    MainWindow* w = open();
    EXPECT_TRUE(view(w)->flag(TextViewSetting::UsesFindPanel));
    EXPECT_FALSE(view(w)->flag(TextViewSetting::UsesFindBar));
    EXPECT_TRUE(view(w)->flag(TextViewSetting::IncrementalSearching));
    EXPECT_DOUBLE_EQ(scroll(w)->magnification(), 1.5);
    EXPECT_EQ(w->BarText(1)->Text(), "1.5");
    // The value passes through unchanged; the global is the callers' to keep.
    w->zoom(1.01);
    // 1.01 must arrive without being rounded to a step, and the stored 1.5 must survive the call.
    EXPECT_DOUBLE_EQ(scroll(w)->magnification(), 1.01);
    EXPECT_DOUBLE_EQ(GlobalModule::zoomValue, 1.5);
}

TEST_F(Native, TheStatusStripSitsInTheTitleBarAndTheTitleStaysTheWindows) {
    appkit::NSWindow* nw = native(window);
    EXPECT_EQ(nw->titleVisibility, 1);
    EXPECT_EQ(nw->representedFilename, desktop.path());
    EXPECT_EQ(nw->tabbingMode, 2);
    // An assertion, not an expectation, because the next line takes element 0.
    ASSERT_EQ(nw->titlebarAccessories().size(), 1u);
    auto* accessory = nw->titlebarAccessories()[0].get();
    EXPECT_TRUE(accessory->atRightEnd());
    // The accessory must hold the canvas's own native view, not a copy, so that labels written
    // through the window show up in the title bar.
    EXPECT_EQ(accessory->view(), appkit::NativeViewFor(window->TabRightCanvas()));
    auto* strip = static_cast<QWidget*>(window->TabRightCanvas()->NativeWidget());
    ASSERT_NE(nw->accessoryStrip(), nullptr);
    EXPECT_TRUE(nw->accessoryStrip()->isAncestorOf(strip));
    // Qt reports a widget as visible only when its parents are shown too, so this also covers the
    // strip that holds it.
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(static_cast<QWidget*>(window->BarText(5)->NativeWidget())->isVisible());
    // The represented file does not rename the window.
    EXPECT_EQ(window->Title(), "Velmarine");
    EXPECT_EQ(window->widget()->windowTitle(), "Velmarine");
}

TEST_F(Native, TheAidGroupsSwitchTheirOwnSettingsOnly) {
    appkit::NSTextView* v = view(window);
    // Each call flips its whole group: the first SetAuto turns its three settings on, the second
    // turns them off. The other group of four must keep its state through both.
    window->SetAuto();
    for (auto s : {TextViewSetting::ContinuousSpellChecking, TextViewSetting::AutomaticSpellingCorrection,
                   TextViewSetting::AutomaticTextReplacement})
        EXPECT_TRUE(v->flag(s)) << int(s);
    for (auto s : {TextViewSetting::AutomaticQuoteSubstitution, TextViewSetting::AutomaticDashSubstitution,
                   TextViewSetting::SmartInsertDelete, TextViewSetting::AutomaticLinkDetection})
        EXPECT_FALSE(v->flag(s)) << int(s);
    window->SetSmart();
    for (auto s : {TextViewSetting::AutomaticQuoteSubstitution, TextViewSetting::AutomaticDashSubstitution,
                   TextViewSetting::SmartInsertDelete, TextViewSetting::AutomaticLinkDetection})
        EXPECT_TRUE(v->flag(s)) << int(s);
    window->SetAuto();
    EXPECT_FALSE(v->flag(TextViewSetting::ContinuousSpellChecking));
    EXPECT_TRUE(v->flag(TextViewSetting::SmartInsertDelete));
}

TEST_F(Native, TheRulerSwitchesDriveTheTextViewsStrips) {
    enum Switch { Roler, Inspector };
    struct Step { Switch which; bool inspector, ruler; };
    // Each row starts from the state the row before left, and the first from the opened window
    // with both strips on, so the order matters. Hiding the inspector bar hides the ruler too, and
    // showing it brings the ruler back if it was on before. Switching the ruler while the bar is
    // hidden, as in the last row, shows both.
    const Step steps[] = {
        {Roler, true, false},        {Inspector, false, false},
        {Inspector, true, false},    {Roler, true, true},
        {Inspector, false, false},   {Inspector, true, true},
        {Inspector, false, false},   {Roler, true, true},
    };
    // Printed with a failure to tell which step went wrong, counted from 0.
    int n = 0;
    for (const Step& s : steps) {
        if (s.which == Roler) window->ShowRoler();
        else window->ShowInspectorBar();
        EXPECT_EQ(view(window)->flag(TextViewSetting::UsesInspectorBar), s.inspector) << n;
        EXPECT_EQ(view(window)->flag(TextViewSetting::RulerVisible), s.ruler) << n;
        ++n;
    }
}

// What decides how see-through a window looks: the alpha of its background colour, whether it is
// declared opaque, and whether the scroll and text views paint a background of their own.
struct Look { double alpha; bool opaque, drawsBackground; };

class Translucency : public Native {
protected:
    Look look() {
        appkit::NSWindow* nw = native(window);
        return {nw->backgroundColor().alphaF(), nw->isOpaque(), scroll(window)->drawsBackground()};
    }
    // Compares all parts together, because a clear window would still look solid if either view
    // painted its background. The alpha is allowed to be off by 0.01.
    void expect(const Look& l) {
        const Look now = look();
        EXPECT_NEAR(now.alpha, l.alpha, 0.01);
        EXPECT_EQ(now.opaque, l.opaque);
        EXPECT_EQ(now.drawsBackground, l.drawsBackground);
        EXPECT_EQ(view(window)->drawsBackground(), l.drawsBackground);
        // White is required only while some of the colour can be seen; at alpha 0 the colour does
        // not matter.
        if (l.alpha > 0) EXPECT_EQ(native(window)->backgroundColor().lightness(), 255);
    }
};

TEST_F(Translucency, TheCommandResizingAndFullScreenGiveTheDesignedLooks) {
    // One run through the states, each step building on the one before. The first call finds the
    // flag clear, so it sets it and gives the alpha of 0.3.
    window->MakeWindowTransparent();
    expect({0.3, false, false});
    // A resize outside full screen makes a translucent window clear.
    window->SetWidth(1100);
    settle();
    expect({0.0, false, false});
    // Full screen makes it opaque white whatever it was; the flag stays.
    window->SetFullScreen(true);
    settle();
    // Stops here if the window did not go full screen, as the looks that follow depend on it.
    ASSERT_TRUE(window->FullScreen());
    expect({1.0, true, true});
    EXPECT_TRUE(window->TranspearentFlag);
    // Leaving it with the flag set: clear again.
    window->SetFullScreen(false);
    // The flag decides, not the look just before: the window was opaque white in full screen and
    // still comes out clear.
    settle();
    expect({0.0, false, false});
    // The command, seeing the flag set, makes the window opaque white.
    window->MakeWindowTransparent();
    expect({1.0, true, true});
    EXPECT_FALSE(window->TranspearentFlag);
    // Not translucent: a resize changes nothing, and leaving full screen keeps the opaque white.
    window->SetWidth(1000);
    settle();
    expect({1.0, true, true});
}

TEST_F(Translucency, TheWindowCanShowATranslucentBackgroundFromTheStart) {
    // Holds before any command has run: the ability is given when the window opens, not when it
    // first turns translucent.
    EXPECT_TRUE(native(window)->canBeTranslucent());
}

TEST_F(Native, UndoAndRedoFollowTheWindowsUndoManager) {
    fw::TextArea* area = window->MainTextArea();
    area->SetFocus();
    // The menu items' state is brought up to date by this pass, so it is run again after each
    // change and before each check.
    app->RunEnablePass(window);
    EXPECT_FALSE(window->MenuItemNamed("EditUndo")->Enabled());
    area->SetSelText("typed");
    app->RunEnablePass(window);
    EXPECT_TRUE(window->MenuItemNamed("EditUndo")->Enabled());
    EXPECT_FALSE(window->MenuItemNamed("EditRedo")->Enabled());
    // Asks the native window for its undo manager and sends undo to that, without the menu
    // command. Redo becoming available then shows that the menu follows the same manager that took
    // in the typed text.
    objc::msgSend<void>(objc::msgSend<objc::id>(window->NativeWindow(), objc::sel_registerName("undoManager")),
                        objc::sel_registerName("undo"));
    app->RunEnablePass(window);
    EXPECT_TRUE(window->MenuItemNamed("EditRedo")->Enabled());
}

} // namespace
