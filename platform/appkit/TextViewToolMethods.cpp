/*
 * Adds the panel, find, style, kill ring, spelling and toggle messages to the text view class at
 * run time, together with the validation of their menu items. InstallTextViewTools does this once,
 * and also connects setting changes and the context menu to each view's tools. A message tells the
 * action observer its name and then runs the matching tool. Validation goes by the item's action
 * selector and leaves unknown ones to the validation the class had before. The scroll view class
 * gets the find messages too, and forwards them to its text view.
 */
#include "platform/appkit/TextViewToolMethods.h"

#include <QMenu>
#include <string>

#include "platform/appkit/FontPanel.h"
#include "platform/appkit/KillRing.h"
#include "platform/appkit/LinkPanel.h"
#include "platform/appkit/ListPanel.h"
#include "platform/appkit/NSApplication.h"
#include "platform/appkit/NSFontManager.h"
#include "platform/appkit/NSFontPanel.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SpacingPanel.h"
#include "platform/appkit/SpellingLayer.h"
#include "platform/appkit/StylePasteboards.h"
#include "platform/appkit/TablePanel.h"
#include "platform/appkit/TextViewTools.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/MessageSend.h"

namespace appkit {

namespace {

using objc::BOOL;
using objc::id;
using objc::NO;
using objc::YES;

objc::SEL sel(const char* name) { return objc::sel_registerName(name); }

// A nil sender, or one without a tag, counts as tag 0, so a find message from such a sender runs
// as find action 0.
objc::NSInteger tagOf(id sender) {
    static const objc::SEL tag = sel("tag");
    return sender && objc::RespondsToSelector(sender, tag) ? objc::msgSend<objc::NSInteger>(sender, tag) : 0;
}

// An item without an action gives an empty string, which matches none of the names tested in
// validate().
std::string actionOf(id item) {
    static const objc::SEL action = sel("action");
    objc::SEL a = item && objc::RespondsToSelector(item, action) ? objc::msgSend<objc::SEL>(item, action) : nullptr;
    return a ? objc::sel_getName(a) : std::string();
}

bool isFindAction(const std::string& a) { return a == "performFindPanelAction:" || a == "performTextFinderAction:"; }

// The toggle messages flip a setting; their menu items show it as a check mark.
struct Toggle {
    // The full selector with its colon: it is both the name the method is registered under and the
    // text compared with an item's action.
    const char* action;
    TextViewSetting setting;
};
// One row gives a toggle both its method, in extendTextView, and its check mark, in validate().
// toggleFor returns pointers into this table, so it must have static storage.
constexpr Toggle kToggles[] = {
    {"toggleContinuousSpellChecking:", TextViewSetting::ContinuousSpellChecking},
    {"toggleAutomaticSpellingCorrection:", TextViewSetting::AutomaticSpellingCorrection},
    {"toggleAutomaticTextReplacement:", TextViewSetting::AutomaticTextReplacement},
    {"toggleAutomaticQuoteSubstitution:", TextViewSetting::AutomaticQuoteSubstitution},
    {"toggleAutomaticDashSubstitution:", TextViewSetting::AutomaticDashSubstitution},
    {"toggleSmartInsertDelete:", TextViewSetting::SmartInsertDelete},
    {"toggleAutomaticLinkDetection:", TextViewSetting::AutomaticLinkDetection},
    {"toggleAutomaticDataDetection:", TextViewSetting::AutomaticDataDetection},
    {"toggleGrammarChecking:", TextViewSetting::GrammarChecking},
};

const Toggle* toggleFor(const std::string& action) {
    for (const Toggle& t : kToggles)
        if (action == t.action) return &t;
    return nullptr;
}

// An action the tools implement: told to the observer, then done.
template <class F>
void action(objc::ClassBuilder& b, const char* selector, F f) {
    // The method lives on after this call, so it keeps its own copy of the name.
    const std::string name = selector;
    b.method(selector, [name, f](NSTextView* self, id sender) {
        NSTextView::TellAction(name);
        f(*self, sender);
    });
}

// What the find item and the other items are told: found along the chain, validated here.
// Anything not the tools' goes to the view's own validation.
BOOL validate(NSTextView* self, id item, const std::shared_ptr<const objc::Method>& fallback) {
    const std::string a = actionOf(item);
    if (isFindAction(a)) {
        // A view without tools gets its find items disabled.
        const TextViewTools* tools = TextViewTools::For(self);
        return tools && tools->validateFindAction(int(tagOf(item))) ? YES : NO;
    }
    if (const Toggle* t = toggleFor(a)) {
        static const objc::SEL setState = sel("setState:");
        // Not everything that is validated can show a state, so the item is asked first. The
        // toggle stays enabled either way.
        if (objc::RespondsToSelector(item, setState))
            objc::msgSend<void>(item, setState, objc::NSInteger(self->flag(t->setting) ? 1 : 0));
        return YES;
    }
    // The paste-like actions need an editable view and something to insert.
    if (a == "yank:") return self->flag(TextViewSetting::Editable) && !KillRing::Shared().isEmpty() ? YES : NO;
    if (a == "pasteFont:") return StylePasteboards::font() && self->flag(TextViewSetting::Editable) ? YES : NO;
    if (a == "pasteRuler:") return StylePasteboards::ruler() && self->flag(TextViewSetting::Editable) ? YES : NO;
    if (!fallback) return YES;
    objc::ConversionScope scope;
    const objc::Value args[1] = {objc::BoxArgument(item)};
    // Calls the earlier implementation directly. Sending the message instead would arrive back at
    // this function and never end.
    const objc::Value r = fallback->imp(self, sel("validateUserInterfaceItem:"), args, 1, scope);
    // An answer that is neither a Bool nor an Int counts as yes.
    return r.type == objc::TypeCode::Bool || r.type == objc::TypeCode::Int ? (r.i != 0 ? YES : NO) : YES;
}

void extendTextView() {
    objc::Class cls = NSTextViewClass();
    // Must be looked up before the class is extended below; afterwards the lookup would find the
    // new method, and validate() would fall back to itself.
    const auto ownValidation = cls->findInstanceMethod(sel("validateUserInterfaceItem:"));
    objc::ClassBuilder b = objc::ClassBuilder::Extend(cls);
    action(b, "orderFrontLinkPanel:", [](NSTextView& v, id) { LinkPanel::Shared().orderFront(v); });
    action(b, "orderFrontListPanel:", [](NSTextView& v, id) { ListPanel::Shared().orderFront(v); });
    action(b, "orderFrontSpacingPanel:", [](NSTextView& v, id) { SpacingPanel::Shared().orderFront(v); });
    action(b, "orderFrontTablePanel:", [](NSTextView& v, id) { TablePanel::Shared().orderFront(v); });
    action(b, "copyRuler:", [](NSTextView& v, id) { StylePasteboards::copyRuler(v); });
    action(b, "pasteRuler:", [](NSTextView& v, id) { StylePasteboards::pasteRuler(v); });
    action(b, "copyFont:", [](NSTextView& v, id) { StylePasteboards::copyFont(v); });
    action(b, "pasteFont:", [](NSTextView& v, id) { StylePasteboards::pasteFont(v); });
    // This one is not in kToggles, so its menu item goes to the view's own validation and gets no
    // check mark from here.
    action(b, "toggleRuler:", [](NSTextView& v, id) {
        v.setFlag(TextViewSetting::RulerVisible, !v.flag(TextViewSetting::RulerVisible));
    });
    action(b, "yank:", [](NSTextView& v, id) { KillRing::Shared().yank(v); });
    action(b, "deleteToEndOfParagraph:", [](NSTextView& v, id) { KillRing::Shared().kill(v); });
    action(b, "performFindPanelAction:", [](NSTextView& v, id sender) {
        if (TextViewTools* t = TextViewTools::For(&v)) t->performFindAction(int(tagOf(sender)));
    });
    action(b, "performTextFinderAction:", [](NSTextView& v, id sender) {
        if (TextViewTools* t = TextViewTools::For(&v)) t->performFindAction(int(tagOf(sender)));
    });
    action(b, "checkSpelling:", [](NSTextView& v, id) {
        TextViewTools* t = TextViewTools::For(&v);
        if (!t) return;
        const objc::NSRange r = v.selectedRange();
        // Searches from the end of the selection, then once more from the start of the text. With
        // 5 units selected at 12, the search begins at 17. As the word found becomes the
        // selection, repeating the command steps on to the next one. When neither search finds
        // anything the selection stays as it was.
        auto next = t->spelling().nextMisspelling(int(r.location + r.length));
        if (!next) next = t->spelling().nextMisspelling(0);
        if (next) v.setSelectedRange({objc::NSUInteger(next->start), objc::NSUInteger(next->length)});
    });
    action(b, "orderFrontFontPanel:", [](NSTextView&, id) { FontPanel::Shared().orderFront(); });
    for (const Toggle& t : kToggles) {
        const TextViewSetting s = t.setting;
        action(b, t.action, [s](NSTextView& v, id) { v.setFlag(s, !v.flag(s)); });
    }
    // Both validation messages share one routine. The captured pointer also keeps the earlier
    // method alive after its replacement.
    b.method("validateMenuItem:", [ownValidation](NSTextView* self, id item) { return validate(self, item, ownValidation); })
        .method("validateUserInterfaceItem:",
                [ownValidation](NSTextView* self, id item) { return validate(self, item, ownValidation); });
}

// While the find bar's field has the focus the responder chain starts at the scroll
// view around it: the scroll view hands the find actions to its text view.
void extendScrollView() {
    objc::ClassBuilder b = objc::ClassBuilder::Extend(NSScrollViewClass());
    for (const char* a : {"performFindPanelAction:", "performTextFinderAction:"}) {
        const objc::SEL s = sel(a);
        b.method(a, [s](NSScrollView* self, id sender) {
            // Sent as a message rather than called, so it goes through the text view's own method
            // and the action observer is told.
            if (NSTextView* v = self->documentView()) objc::msgSend<void>(v, s, sender);
        });
    }
    auto forward = [](NSScrollView* self, id item) -> BOOL {
        // Items other than the find ones are simply enabled. The find ones are settled before
        // validate() reaches its fallback, which is why none is passed.
        if (!isFindAction(actionOf(item))) return YES;
        NSTextView* v = self->documentView();
        return v ? validate(v, item, nullptr) : NO;
    };
    b.method("validateMenuItem:", forward).method("validateUserInterfaceItem:", forward);
}

} // namespace

void InstallTextViewTools() {
    // The static initialiser runs once, however often this is called. A second pass would take the
    // new validation for the class's earlier one and register the observer again.
    static const bool done = [] {
        extendTextView();
        extendScrollView();
        NSFontManagerClass();
        NSFontPanelClass();
        // The application answers this message as well, so the font panel can open when no text
        // view is in the responder chain. Unlike the text view's version, it doesn't tell the
        // action observer.
        objc::ClassBuilder::Extend(NSApplicationClass())
            .method("orderFrontFontPanel:", [](NSApplication*, id) { FontPanel::Shared().orderFront(); });
        NSTextView::AddSettingObserver([](NSTextView& v, TextViewSetting s) {
            if (TextViewTools* t = TextViewTools::For(&v)) t->settingChanged(s);
        });
        NSTextView::SetContextMenuExtender([](NSTextView& v, QMenu& menu, QPoint at) {
            // A view for which Existing finds no tools keeps its menu unchanged.
            if (TextViewTools* t = TextViewTools::Existing(&v)) t->extendContextMenu(menu, at);
        });
        FontPanel::TrackFocus();
        return true;
    }();
    (void)done;
}

} // namespace appkit
