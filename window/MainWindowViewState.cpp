// The view state that the window applies when it opens and that commands switch again:
// ruler and inspector bar, find interface, zoom, the two typing-aid groups, the font
// list and the translucent window.
#include <set>
#include <string>

#include "app/Bridge.h"
#include "app/GlobalModule.h"
#include "app/Pictures.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Fonts.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/TextArea.h"
#include "tools/SubToolbar.h"
#include "window/MainWindow.h"
#include "window/NativeMessages.h"

using NativeMessages::get;
using NativeMessages::send;
using objc::NO;
using objc::YES;

namespace {
// The inspector bar's height: the canvases below it move by this much.
constexpr int kInspectorBarShift = 26;
} // namespace

void MainWindow::setTitleWithFilename() {
    send(NativeWindow(), "setTitleWithRepresentedFilename:", fw::SpecialFolder::Desktop()->NativePath());
}

void MainWindow::SendNotification() {
    // Without a notification class every send below goes to nil and does nothing.
    const objc::Ref<> note = GlobalModule::NSNew(GlobalModule::NSClassFromString("NSUserNotification"));
    send(note, "setTitle:", std::string("Hello World"));
    send(note, "setInformativeText:", std::string("my message"));
    objc::id now = get(GlobalModule::NSClassFromString("NSDate"), "date");
    objc::id later = objc::msgSend<objc::id>(GlobalModule::NSClassFromString("NSDate"),
                                             NativeMessages::sel("dateWithTimeInterval:sinceDate:"), 5.0, now);
    send(note, "setDeliveryDate:", later);
    send(note, "setSoundName:", std::string("DefaultSoundName"));
    objc::id center = get(GlobalModule::NSClassFromString("NSUserNotificationCenter"),
                          "defaultUserNotificationCenter");
    send(center, "scheduleNotification:", note.get());
}

void MainWindow::ShowRoler() {
    objc::id tv = TextView();
    if (!InspectorBarFlag) {
        send(tv, "setUsesInspectorBar:", YES);
        send(tv, "setRulerVisible:", YES);
        ShowRolerFlag = true;
        InspectorBarFlag = true;
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        footer.SetTop(footer.Top() - kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() - kInspectorBarShift);
        return;
    }
    if (!ShowRolerFlag) {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        send(tv, "setUsesInspectorBar:", YES);
        send(tv, "setRulerVisible:", YES);
    } else {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize2());
        send(tv, "setRulerVisible:", NO);
    }
    ShowRolerFlag = !ShowRolerFlag;
    fw::Deref(MainTextArea()).SetFocus();
}

void MainWindow::ShowInspectorBar() {
    objc::id tv = TextView();
    if (InspectorBarFlag) {
        fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize2());
        send(tv, "setUsesInspectorBar:", NO);
        send(tv, "setRulerVisible:", NO);
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        footer.SetTop(footer.Top() + kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() + kInspectorBarShift);
    } else {
        send(tv, "setUsesInspectorBar:", YES);
        if (ShowRolerFlag) {
            send(tv, "setRulerVisible:", YES);
            fw::Deref(RollerCanvas()).SetBackdrop(Pictures::RoolerSize());
        }
        fw::Canvas& footer = fw::Deref(FutterCanvas());
        footer.SetTop(footer.Top() - kInspectorBarShift);
        fw::Canvas& left = fw::Deref(LeftCanvas());
        left.SetHeight(left.Height() - kInspectorBarShift);
    }
    InspectorBarFlag = !InspectorBarFlag;
}

void MainWindow::ShowFind() {
    objc::id tv = TextView();
    if (!GlobalModule::FindFlag) send(tv, "setUsesFindBar:", YES);
    else send(tv, "setUsesFindPanel:", YES);
    send(tv, "setIncrementalSearchingEnabled:", YES);
}

void MainWindow::zoom(double magnification) {
    fw::Deref(MainTextArea());
    send(get(ScrollView(), "animator"), "setMagnification:", magnification);
    // Told its own width, the window lays itself out again.
    SetWidth(Width());
}

void MainWindow::SetAuto() {
    fw::Deref(MainTextArea());
    objc::id tv = TextView();
    const bool wasOn = AutoFlag;
    const objc::BOOL now = wasOn ? NO : YES;
    send(tv, "setContinuousSpellCheckingEnabled:", now);
    send(tv, "setAutomaticSpellingCorrectionEnabled:", now);
    send(tv, "setAutomaticTextReplacementEnabled:", now);
    fw::Deref(fw::Deref(MainToolbar()).ToolItem2).SetIcon(wasOn ? Pictures::Auto() : Pictures::Auto2());
    AutoFlag = !wasOn;
}

void MainWindow::SetSmart() {
    fw::Deref(MainTextArea());
    objc::id tv = TextView();
    const bool wasOn = SmartFlag;
    const objc::BOOL now = wasOn ? NO : YES;
    send(tv, "setAutomaticQuoteSubstitutionEnabled:", now);
    send(tv, "setAutomaticDashSubstitutionEnabled:", now);
    send(tv, "setSmartInsertDeleteEnabled:", now);
    send(tv, "setAutomaticLinkDetectionEnabled:", now);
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
        if (!listed.insert(family).second) continue;
        auto item = std::make_shared<fw::MenuItem>(family);
        item->SetTag("");
        menu.Append(item);
    }
}

objc::Ref<> MainWindow::calibratedWhite(double white, double alpha) const {
    objc::id cls = GlobalModule::NSClassFromString("NSColor");
    return objc::Ref<>::adopt(
        objc::msgSend<objc::id>(cls, NativeMessages::sel("colorWithCalibratedWhite:alpha:"), white, alpha));
}

void MainWindow::setTextAreaDrawsBackground(bool draws) {
    const objc::BOOL v = draws ? YES : NO;
    send(ScrollView(), "setDrawsBackground:", v);
    send(TextView(), "setDrawsBackground:", v);
}

void MainWindow::MakeWindowTransparent() {
    if (FullScreen()) return;
    if (TranspearentFlag) {
        send(NativeWindow(), "setOpaque:", YES);
        send(NativeWindow(), "setBackgroundColor:", calibratedWhite(1.0, 1.0));
        setTextAreaDrawsBackground(true);
    } else {
        send(NativeWindow(), "setBackgroundColor:", calibratedWhite(1.0, 0.3));
        send(NativeWindow(), "setOpaque:", NO);
        setTextAreaDrawsBackground(false);
    }
    TranspearentFlag = !TranspearentFlag;
}
