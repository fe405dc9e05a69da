// The typed sends of the system code reach the objects they are written for: each arrives
// at a method the receiver has (a misspelt selector would raise here) and does its work.
#include <QDialog>
#include <QToolBar>

#include <string>
#include <vector>

#include "app/NativeFormatting.h"
#include "app/NativeFoundation.h"
#include "app/NativeTextView.h"
#include "app/NativeWindow.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSScroller.h"
#include "platform/appkit/NSToolbar.h"
#include "platform/appkit/NSTitlebarAccessoryViewController.h"
#include "platform/appkit/PageSetup.h"
#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using appkit::TextViewSetting;
using objc::id;

// Drives the typed wrappers around message sends and reads the outcome from the receiving objects,
// so a send that arrives but changes the wrong thing fails too. Most tests use this fixture, whose
// view, scroll view, window and recording services they act on. The Foundation test at the end
// needs no window: it registers small classes of its own, whose methods write to a shared
// recorder, and compares the recorded calls in order.
class NativeWrappers : public vmtest::AppKitTest {
protected:
    id native() const { return appkit::NativeWindowFor(window); }
};

TEST_F(NativeWrappers, TextViewSettersSetTheirOwnSettingBothWays) {
    // A row pairs a setter with the one flag it must change; the name is there to identify a
    // failing row in the output.
    struct Case { void (*set)(id, bool); TextViewSetting setting; const char* name; };
    const Case cases[] = {
        {NativeTextView::SetRichText, TextViewSetting::RichText, "rich text"},
        {NativeTextView::SetImportsGraphics, TextViewSetting::ImportsGraphics, "imports graphics"},
        {NativeTextView::SetUsesFontPanel, TextViewSetting::UsesFontPanel, "font panel"},
        {NativeTextView::SetAllowsUndo, TextViewSetting::AllowsUndo, "undo"},
        {NativeTextView::SetAllowsDocumentBackgroundColorChange, TextViewSetting::AllowsDocumentBackgroundColorChange,
         "background colour change"},
        {NativeTextView::SetDrawsBackground, TextViewSetting::DrawsBackground, "draws background"},
        {NativeTextView::SetUsesInspectorBar, TextViewSetting::UsesInspectorBar, "inspector bar"},
        {NativeTextView::SetRulerVisible, TextViewSetting::RulerVisible, "ruler"},
        {NativeTextView::SetUsesFindBar, TextViewSetting::UsesFindBar, "find bar"},
        {NativeTextView::SetUsesFindPanel, TextViewSetting::UsesFindPanel, "find panel"},
        {NativeTextView::SetIncrementalSearchingEnabled, TextViewSetting::IncrementalSearching, "incremental"},
        {NativeTextView::SetContinuousSpellCheckingEnabled, TextViewSetting::ContinuousSpellChecking, "spelling"},
        {NativeTextView::SetGrammarCheckingEnabled, TextViewSetting::GrammarChecking, "grammar"},
        {NativeTextView::SetAutomaticSpellingCorrectionEnabled, TextViewSetting::AutomaticSpellingCorrection,
         "correction"},
        {NativeTextView::SetAutomaticTextReplacementEnabled, TextViewSetting::AutomaticTextReplacement,
         "replacement"},
        {NativeTextView::SetAutomaticQuoteSubstitutionEnabled, TextViewSetting::AutomaticQuoteSubstitution,
         "quotes"},
        {NativeTextView::SetAutomaticDashSubstitutionEnabled, TextViewSetting::AutomaticDashSubstitution, "dashes"},
        {NativeTextView::SetSmartInsertDeleteEnabled, TextViewSetting::SmartInsertDelete, "smart insert"},
        {NativeTextView::SetAutomaticLinkDetectionEnabled, TextViewSetting::AutomaticLinkDetection, "links"},
        {NativeTextView::SetAutomaticDataDetectionEnabled, TextViewSetting::AutomaticDataDetection, "data"},
    };
    for (const Case& c : cases) {
        // Both values are needed: a setter that reached some other setting would leave this flag
        // as it was, and an unchanged flag cannot match true and false in turn. The last round
        // shows that it can be switched on again.
        for (bool on : {true, false, true}) {
            c.set(view, on);
            EXPECT_EQ(view->flag(c.setting), on) << c.name << " " << on;
        }
    }
}

TEST_F(NativeWrappers, TextViewSelectionOrientationDelegateAndActions) {
    // The text must be longer than the range set next: location 2 and length 3 select "cde".
    send(view, "setString:", "abcdef");
    NativeTextView::SetSelectedRange(view, objc::NSMakeRange(2, 3));
    EXPECT_EQ(view->selectedRange(), objc::NSMakeRange(2, 3));
    NativeTextView::SetLayoutOrientation(view, 1);
    EXPECT_EQ(view->layoutOrientation(), 1);
    // Setting it back to 0 shows that the wrapper passes its argument on and does not just switch
    // one way.
    NativeTextView::SetLayoutOrientation(view, 0);
    EXPECT_EQ(view->layoutOrientation(), 0);
    NativeTextView::SetDelegate(view, scroll);
    EXPECT_EQ(view->delegate, scroll);
    NativeTextView::SetDelegate(view, objc::nil);
    EXPECT_EQ(view->delegate, nullptr);

    // The table holds plain function pointers. Wrappers that take more than the view are put into
    // lambdas without captures, which convert to such pointers.
    struct Case { void (*act)(id); const char* action; };
    const Case actions[] = {
        {[](id v) { NativeTextView::StartSpeaking(v, "読む"); }, "startSpeaking:"},
        {NativeTextView::StopSpeaking, "stopSpeaking:"},
        {NativeTextView::Yank, "yank:"},
        {[](id v) { NativeTextView::PerformFindPanelAction(v, objc::nil); }, "performFindPanelAction:"},
        {[](id v) { NativeTextView::PerformAction(v, "copyFont:"); }, "copyFont:"},
    };
    for (const Case& c : actions) {
        // Emptying the log before each call lets the comparison prove that exactly one action
        // arrived, under the right name.
        services.actions.clear();
        c.act(view);
        EXPECT_EQ(services.actions, std::vector<std::string>{c.action});
    }
    // An action named by the caller runs the view's own method.
    const bool ruler = view->flag(TextViewSetting::RulerVisible);
    NativeTextView::PerformAction(view, "toggleRuler:");
    EXPECT_EQ(view->flag(TextViewSetting::RulerVisible), !ruler);

    int panels = 0;
    // Counts the dialogs that Print brings up and answers false.
    services->pageSetupDialog = [&](QDialog&) { return ++panels, false; };
    NativeTextView::Print(view);
    EXPECT_EQ(panels, 1);   // the print panel, cancelled
}

TEST_F(NativeWrappers, WindowTitleBarStyleAndBackground) {
    // The wrappers take a plain object pointer; the cast gives the test the window's own fields to
    // compare with. The assertion ends the test if the cast fails, before w is used.
    auto* w = dynamic_cast<appkit::NSWindow*>(native());
    ASSERT_NE(w, nullptr);
    NativeWindow::SetTitleWithRepresentedFilename(w, "/tmp/書類");
    EXPECT_EQ(w->representedFilename, "/tmp/書類");
    NativeWindow::SetTitleVisibility(w, 1);
    EXPECT_EQ(w->titleVisibility, 1);
    NativeWindow::SetTitlebarAppearsTransparent(w, true);
    EXPECT_TRUE(w->titlebarAppearsTransparent);
    // The bit is added to the current mask, so the bits already set are passed back unchanged.
    NativeWindow::SetStyleMask(w, NativeWindow::StyleMask(w) | 0x8000);
    EXPECT_EQ(NativeWindow::StyleMask(w) & 0x8000, 0x8000u);
    EXPECT_EQ(NativeWindow::StyleMask(w), w->styleMask());
    NativeWindow::SetMovableByWindowBackground(w, true);
    EXPECT_TRUE(w->movableByWindowBackground);
    NativeWindow::SetTabbingMode(w, 2);
    EXPECT_EQ(w->tabbingMode, 2);
    // A receiver without tabbing modes is left alone.
    EXPECT_NO_THROW(NativeWindow::SetTabbingMode(view, 2));

    NativeWindow::SetOpaque(w, false);
    EXPECT_FALSE(w->isOpaque());
    {
        // The block limits how long grey lives. After it the test's reference is gone, and the
        // colour is reached through the window alone.
        const objc::Ref<> grey = NativeColor::CalibratedWhite(0.5, 0.25);
        ASSERT_TRUE(grey);
        EXPECT_EQ(grey->retainCount(), 1);   // the caller's only reference
        NativeWindow::SetBackgroundColor(w, grey);
        EXPECT_EQ(w->backgroundColorObject(), grey.get());
    }
    ASSERT_NE(w->backgroundColorObject(), nullptr);   // the window keeps its own reference
    // White level and alpha were given different values, so swapped arguments would show up here.
    EXPECT_DOUBLE_EQ(w->backgroundColorObject()->green, 0.5);
    EXPECT_DOUBLE_EQ(w->backgroundColorObject()->alpha, 0.25);
    NativeWindow::SetOpaque(w, true);
    EXPECT_TRUE(w->isOpaque());
}

TEST_F(NativeWrappers, TitlebarAccessoryToolbarAndMiniaturize) {
    auto* w = dynamic_cast<appkit::NSWindow*>(native());
    ASSERT_NE(w, nullptr);
    const objc::Ref<> accessory = objc::msgSend<objc::Ref<>>(
        objc::NSClassFromString("NSTitlebarAccessoryViewController"), objc::sel("new"));
    // Side and view are set before the window receives the accessory; both are then read back
    // through the window's own list.
    NativeTitlebarAccessoryViewController::SetLayoutAttribute(accessory, appkit::NSLayoutAttributeRight);
    NativeTitlebarAccessoryViewController::SetView(accessory, scroll);
    NativeWindow::AddTitlebarAccessoryViewController(w, accessory);
    ASSERT_EQ(w->titlebarAccessories().size(), 1u);
    EXPECT_EQ(w->titlebarAccessories()[0].get(), accessory.get());
    EXPECT_TRUE(w->titlebarAccessories()[0]->atRightEnd());
    EXPECT_EQ(w->titlebarAccessories()[0]->view(), scroll);

    EXPECT_EQ(NativeWindow::Toolbar(w), nullptr);   // until the window has one
    // The parent widget owns the toolbar, so the test does not delete it. No wrapper is told about
    // it: the next Toolbar call has to find it.
    auto* bar = new QToolBar(w->widget());
    bar->setObjectName("fw-toolbar");
    id toolbar = NativeWindow::Toolbar(w);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar, w->toolbar());
    EXPECT_EQ(NativeToolbar::Items(toolbar), nullptr);   // it lists no items

    NativeWindow::Miniaturize(w);
    EXPECT_TRUE(objc::msgSend<objc::BOOL>(w, objc::sel("isMiniaturized")));
}

TEST_F(NativeWrappers, ScrollViewBackgroundScrollersAndMagnification) {
    NativeScrollView::SetDrawsBackground(scroll, false);
    EXPECT_FALSE(scroll->drawsBackground());
    NativeScrollView::SetDrawsBackground(scroll, true);
    EXPECT_TRUE(scroll->drawsBackground());
    // The scroller is switched on before the wrapper asks for it, and the result is compared with
    // what the scroll view itself returns.
    NativeScrollView::SetHasHorizontalScroller(scroll, true);
    EXPECT_TRUE(scroll->hasHorizontalScroller());
    EXPECT_EQ(NativeScrollView::HorizontalScroller(scroll), scroll->horizontalScroller());
    EXPECT_EQ(NativeScrollView::VerticalScroller(scroll), scroll->verticalScroller());
    for (id scroller : {NativeScrollView::HorizontalScroller(scroll), NativeScrollView::VerticalScroller(scroll)})
        EXPECT_NO_THROW(NativeScroller::SetFloatValue(scroller, 1.0f));

    NativeScrollView::SetMagnification(scroll, 2.0);
    EXPECT_DOUBLE_EQ(scroll->magnification(), 2.0);
    // A value other than 2.0 is sent through the animator, so the next line proves that it reaches
    // the scroll view, and does so without waiting for an animation.
    NativeScrollView::SetMagnification(NativeScrollView::Animator(scroll), 1.5);
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.5);
}

TEST_F(NativeWrappers, FontManagerShowsTheFontPanel) {
    ASSERT_NE(NativeFontManager::Shared(), nullptr);
    EXPECT_EQ(NativeFontManager::Shared(), NativeFontManager::Shared());
    NativeFontManager::OrderFrontFontPanel(NativeFontManager::Shared(), objc::nil);
    EXPECT_TRUE(appkit::FontPanel::Shared().isVisible());
    appkit::FontPanel::Shared().hide();
}

TEST_F(NativeWrappers, URLsAreHeldOnceAndObjectsAnswerQuestionsPickedAtRunTime) {
    const objc::Ref<> url = NativeURL::URLWithString("https://example.org/a?b=1");
    ASSERT_TRUE(url);
    // A count of 1 means that the test's Ref is the only owner; a higher one would leave the
    // object alive after the test.
    EXPECT_EQ(url->retainCount(), 1);
    EXPECT_EQ(objc::msgSend<std::string>(url, objc::sel("absoluteString")), "https://example.org/a?b=1");
    // Malformed text must give an empty reference and not an object.
    EXPECT_FALSE(NativeURL::URLWithString("http://[bad"));
    const objc::Ref<> other = NativeURL::URLWithString("https://example.org/");

    EXPECT_TRUE(NativeObject::RespondsToSelector(url, objc::sel("isEqual:")));
    EXPECT_FALSE(NativeObject::RespondsToSelector(url, objc::sel("validateMenuItem:")));
    // Asking nil is allowed and answers false.
    EXPECT_FALSE(NativeObject::RespondsToSelector(objc::nil, objc::sel("isEqual:")));
    // The selector is an ordinary argument here. The object must equal itself and differ from
    // another address, so both answers are seen.
    EXPECT_TRUE(NativeObject::Ask(url, objc::sel("isEqual:"), url));
    EXPECT_FALSE(NativeObject::Ask(url, objc::sel("isEqual:"), other));
}

// Stand-ins for Foundation classes this system lacks, answering under the real names.
struct Recorder {
    std::vector<std::string> calls;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}

struct DateObject : objc::Object {
    double seconds = 0;
};
// The items are counted references, so an object stays alive while it is in the array.
struct ArrayObject : objc::Object {
    std::vector<objc::Ref<>> items;
};

void installStandIns() {
    // The initialiser of a static runs once, so the class names are registered a single time
    // however often this is called.
    static const bool installed = [] {
        using objc::Class;
        // "date" answers an object it keeps, the other a new one: both ways a result may come.
        objc::ClassBuilder("NSDate", objc::NSObjectClass())
            .instanceType<DateObject>()
            .classMethod("date", [](Class cls) -> id {
                // The static reference keeps the date for the rest of the process. Callers get a
                // plain pointer, and one that wants to hold the object adds its own count.
                static const objc::Ref<> now = objc::msgSend<objc::Ref<>>(cls, objc::sel("new"));
                return now.get();
            })
            .classMethod("dateWithTimeInterval:sinceDate:", [](Class cls, double s, DateObject* since) -> id {
                // Here the new object's single reference goes to the caller, which the ownedResult
                // mark below declares. Without that mark the count of 1 expected in the test would
                // not hold.
                auto* d = static_cast<DateObject*>(objc::msgSend<id>(cls, objc::sel("new")));
                // A missing start date counts as 0.
                d->seconds = (since ? since->seconds : 0) + s;
                return d;
            })
            .ownedResult()
            .method("timeIntervalSinceReferenceDate", [](DateObject* self) { return self->seconds; });
        objc::ClassBuilder("NSArray", objc::NSObjectClass())
            .instanceType<ArrayObject>()
            .method("objectAtIndex:", [](ArrayObject* self, objc::NSUInteger i) -> id {
                // An index past the end gives null and does not touch the vector.
                return i < self->items.size() ? self->items[i].get() : nullptr;
            })
            .method("addObject:", [](ArrayObject* self, id o) { self->items.push_back(objc::Ref<>::retain(o)); });
        objc::ClassBuilder("NSUserNotification", objc::NSObjectClass())
            .method("setTitle:", [](id, const std::string& t) { recorder().calls.push_back("title " + t); })
            .method("setInformativeText:", [](id, const std::string& t) { recorder().calls.push_back("text " + t); })
            .method("setDeliveryDate:", [](id, DateObject* d) {
                // The seconds are cut to a whole number to keep the text simple: 5.0 is recorded
                // as "date 5", and a missing date as "date -1".
                recorder().calls.push_back("date " + std::to_string(int(d ? d->seconds : -1)));
            })
            .method("setSoundName:", [](id, const std::string& t) { recorder().calls.push_back("sound " + t); });
        objc::ClassBuilder("NSUserNotificationCenter", objc::NSObjectClass())
            .classMethod("defaultUserNotificationCenter", [](Class cls) -> id {
                static objc::Ref<> center = objc::msgSend<objc::Ref<>>(cls, objc::sel("new"));
                return center.get();
            })
            .method("scheduleNotification:", [](id, id note) {
                // The two texts differ, so a notification lost on the way would be noticed.
                recorder().calls.push_back(note ? "scheduled" : "scheduled nil");
            });
        return true;
    }();
    (void)installed;
}

TEST(NativeFoundation, DatesArraysAndNotificationsUnderTheirFoundationNames) {
    installStandIns();
    // The recorder is shared, and the comparison at the end expects the calls of this test and no
    // others.
    recorder().calls.clear();
    const objc::Ref<> now = NativeDate::Now();
    ASSERT_TRUE(now);
    const objc::Ref<> later = NativeDate::DateWithTimeIntervalSinceDate(5.0, now);
    ASSERT_TRUE(later);
    EXPECT_EQ(now->retainCount(), 2);     // the class's and ours
    EXPECT_EQ(later->retainCount(), 1);   // ours alone
    EXPECT_DOUBLE_EQ(objc::msgSend<double>(later, objc::sel("timeIntervalSinceReferenceDate")), 5.0);

    const objc::Ref<> array = objc::msgSend<objc::Ref<>>(objc::NSClassFromString("NSArray"), objc::sel("new"));
    // The array takes a reference of its own to each item, so the counts above had to be checked
    // before this point.
    objc::msgSend<void>(array, objc::sel("addObject:"), now.get());
    objc::msgSend<void>(array, objc::sel("addObject:"), later.get());
    // Index 1 is the second item added, so a wrapper that dropped the index would return the wrong
    // date.
    EXPECT_EQ(NativeArray::ObjectAtIndex(array, 1), later.get());
    EXPECT_EQ(NativeArray::ObjectAtIndex(objc::nil, 1), nullptr);

    const objc::Ref<> note =
        objc::msgSend<objc::Ref<>>(objc::NSClassFromString("NSUserNotification"), objc::sel("new"));
    // The order of these calls matters: the recorder lists them as they arrive, and the expected
    // list below follows the same order.
    NativeUserNotification::SetTitle(note, "Hello World");
    NativeUserNotification::SetInformativeText(note, "my message");
    NativeUserNotification::SetDeliveryDate(note, later);
    NativeUserNotification::SetSoundName(note, "DefaultSoundName");
    ASSERT_NE(NativeUserNotificationCenter::Default(), nullptr);
    NativeUserNotificationCenter::ScheduleNotification(NativeUserNotificationCenter::Default(), note);
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"title Hello World", "text my message", "date 5",
                                                          "sound DefaultSoundName", "scheduled"}));
}

} // namespace
