// The view state that the window applies when it opens and that commands switch again:
// ruler and inspector bar, find interface, zoom, the two typing-aid groups, the font
// list and the translucent window.
#include <set>
#include <string>

#include "app/Bridge.h"
#include "app/GlobalModule.h"
#include "app/NativeFormatting.h"
#include "app/NativeFoundation.h"
#include "app/NativeTextView.h"
#include "app/NativeWindow.h"
#include "app/Pictures.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextArea.h"
#include "tools/SubToolbar.h"
#include "window/MainWindow.h"

namespace {
// The inspector bar's height: the canvases below it move by this much.
constexpr int kInspectorBarShift = 26;
} // namespace

// The path is the desktop folder's, whatever the document is, and AppKit forms the title from it.
void MainWindow::setTitleWithFilename() {
    NativeWindow::SetTitleWithRepresentedFilename(NativeWindow(), fw::KnownFolder::Desktop()->NativePath());
}

// Fills in a notification with fixed text and schedules it for five seconds after the call.
void MainWindow::SendNotification() {
    // Without a notification class every send below goes to nil and does nothing.
    const objc::Ref<> note = GlobalModule::NSNew(GlobalModule::NSClassFromString("NSUserNotification"));
    NativeUserNotification::SetTitle(note, "Hello World");
    NativeUserNotification::SetInformativeText(note, "my message");
    const objc::Ref<> now = NativeDate::Now();
    NativeUserNotification::SetDeliveryDate(note, NativeDate::DateWithTimeIntervalSinceDate(5.0, now));
    NativeUserNotification::SetSoundName(note, "DefaultSoundName");
    // Scheduling comes last, once the title, text, date and sound are in place.
    NativeUserNotificationCenter::ScheduleNotification(NativeUserNotificationCenter::Default(), note);
}

// Switches the ruler, and brings back the inspector bar if that is hidden. The first case ends
// with both shown, whatever ShowRolerFlag held before; the second leaves the bar and the canvases
// where they are.
void MainWindow::ShowRoler() {
    objc::id tv = TextView();
    if (!InspectorBarFlag) {
        NativeTextView::SetUsesInspectorBar(tv, true);
        NativeTextView::SetRulerVisible(tv, true);
        ShowRolerFlag = true;
        InspectorBarFlag = true;
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        // Showing the bar takes 26 off the footer's top and the left canvas's height: a top of 600
        // becomes 574. ShowInspectorBar adds the same amount when it hides the bar, and
        // InspectorBarFlag keeps the shift from being applied twice.
        footer.SetTop(footer.Top() - kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() - kInspectorBarShift);
        return;
    }
    if (!ShowRolerFlag) {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        NativeTextView::SetUsesInspectorBar(tv, true);
        NativeTextView::SetRulerVisible(tv, true);
    } else {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize2());
        NativeTextView::SetRulerVisible(tv, false);
    }
    // Flipped after both branches have read it. The first case above sets the flag itself and
    // returns before this line.
    ShowRolerFlag = !ShowRolerFlag;
    fw::Deref(MainTextArea()).SetFocus();
}

// Switches the inspector bar and moves the canvases with it. ShowRolerFlag is read but not
// written, so it remembers across a hide whether the ruler belongs on screen.
void MainWindow::ShowInspectorBar() {
    objc::id tv = TextView();
    if (InspectorBarFlag) {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize2());
        NativeTextView::SetUsesInspectorBar(tv, false);
        // The ruler goes with the bar although ShowRolerFlag may still be true; that is how the
        // branch below knows to bring it back.
        NativeTextView::SetRulerVisible(tv, false);
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        footer.SetTop(footer.Top() + kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() + kInspectorBarShift);
    } else {
        NativeTextView::SetUsesInspectorBar(tv, true);
        if (ShowRolerFlag) {
            NativeTextView::SetRulerVisible(tv, true);
            fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        }
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        footer.SetTop(footer.Top() - kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() - kInspectorBarShift);
    }
    InspectorBarFlag = !InspectorBarFlag;
}

// Applies GlobalModule::FindFlag without flipping it, so repeated calls are harmless to the flag.
// A change of the flag reaches this text view when this runs again.
void MainWindow::ShowFind() {
    objc::id tv = TextView();
    if (!GlobalModule::FindFlag) NativeTextView::SetUsesFindBar(tv, true);
    else NativeTextView::SetUsesFindPanel(tv, true);
    NativeTextView::SetIncrementalSearchingEnabled(tv, true);
}

void MainWindow::zoom(double magnification) {
    // The result is dropped: the line is there for Deref's handling of a missing text area, before
    // the scroll view is touched.
    fw::Deref(MainTextArea());
    // Set through the animator proxy, so the view glides to the new scale instead of jumping.
    NativeScrollView::SetMagnification(NativeScrollView::Animator(ScrollView()), magnification);
    // Told its own width, the window lays itself out again.
    SetWidth(Width());
}

// A toggle for three typing aids, which move together. Event_Open calls it once, so the window
// starts with the opposite of AutoFlag's initial value.
void MainWindow::SetAuto() {
    fw::Deref(MainTextArea());
    objc::id tv = TextView();
    const bool wasOn = AutoFlag;
    const bool now = !wasOn;
    NativeTextView::SetContinuousSpellCheckingEnabled(tv, now);
    NativeTextView::SetAutomaticSpellingCorrectionEnabled(tv, now);
    NativeTextView::SetAutomaticTextReplacementEnabled(tv, now);
    // The icon follows the new state: Auto2 when the group has just been switched on, Auto when it
    // has been switched off.
    fw::Deref(fw::Deref(MainToolbar()).ToolItem2).SetIcon(wasOn ? Pictures::Auto() : Pictures::Auto2());
    AutoFlag = !wasOn;
}

// Works like SetAuto for four other aids: quotes, dashes, smart insert and delete, and links. The
// two groups have separate flags, so neither affects the other.
void MainWindow::SetSmart() {
    fw::Deref(MainTextArea());
    objc::id tv = TextView();
    const bool wasOn = SmartFlag;
    const bool now = !wasOn;
    NativeTextView::SetAutomaticQuoteSubstitutionEnabled(tv, now);
    NativeTextView::SetAutomaticDashSubstitutionEnabled(tv, now);
    NativeTextView::SetSmartInsertDeleteEnabled(tv, now);
    NativeTextView::SetAutomaticLinkDetectionEnabled(tv, now);
    fw::Deref(fw::Deref(MainToolbar()).ToolItem3).SetIcon(wasOn ? Pictures::Smert() : Pictures::Smert2());
    SmartFlag = !wasOn;
}

void MainWindow::SetFont() {
    // The submenu is shared by every window and the application lists the fonts at start:
    // only a family that no item names yet is added, so the list is filled once.
    fw::MenuItem& menu = fw::Deref(MenuItemNamed("FontMenu"));
    std::set<std::string> listed;
    for (int i = 0; i < menu.Count(); ++i)
        if (auto item = menu.Item(i)) listed.insert(item->Text());
    for (int i = 0; i < fw::FontCount(); ++i) {
        const std::string family = fw::FontName(i);
        // insert reports false for a name already in the set, which skips families the menu has
        // and also a family that the font list gives twice.
        if (!listed.insert(family).second) continue;
        auto item = std::make_shared<fw::MenuItem>(family);
        item->SetTag("");
        menu.Append(item);
    }
}

// An alpha of 0.0 is fully clear and 1.0 fully opaque. The colour comes back as an owning
// reference that the caller holds while using it.
objc::Ref<> MainWindow::calibratedWhite(double white, double alpha) const {
    return NativeColor::CalibratedWhite(white, alpha);
}

// Both views have to agree: if either still painted its background, it would cover the translucent
// window behind the text.
void MainWindow::setTextAreaDrawsBackground(bool draws) {
    NativeScrollView::SetDrawsBackground(ScrollView(), draws);
    NativeTextView::SetDrawsBackground(TextView(), draws);
}

void MainWindow::MakeWindowTransparent() {
    // Leaves before the flag is flipped, so a call in full screen changes neither the look nor the
    // state that Event_Resized restores afterwards.
    if (FullScreen()) return;
    if (TranspearentFlag) {
        NativeWindow::SetOpaque(NativeWindow(), true);
        NativeWindow::SetBackgroundColor(NativeWindow(), calibratedWhite(1.0, 1.0));
        setTextAreaDrawsBackground(true);
    } else {
        NativeWindow::SetBackgroundColor(NativeWindow(), calibratedWhite(1.0, 0.3));
        // A background with alpha below 1.0 lets what is behind show through when the window is
        // not declared opaque.
        NativeWindow::SetOpaque(NativeWindow(), false);
        setTextAreaDrawsBackground(false);
    }
    // Flipped last, since the branches above read the old state. Event_Resized relies on the new
    // one.
    TranspearentFlag = !TranspearentFlag;
}
