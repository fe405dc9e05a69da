// The text view's text and ranges in UTF-16 units, typing and input methods, the
// settings its setters keep, and the undo stack it shares with the window.
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/appkit/NSUndoManager.h"
#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using objc::id;
using objc::NSRange;
using vmtest::AppKitTest;

// Checks the native text view through its selectors: ranges, typing, input methods, settings,
// undo, panel actions and the delegate. Text changes come in as setString: or as Qt events to the
// editor, and the results are read back from the view, from the text area above it or from the
// window's undo manager. Offsets on the view are UTF-16 units and those on the text area are
// characters, so the same selection can have different numbers on the two sides.
class TextViewTest : public AppKitTest {};

TEST_F(TextViewTest, StringAndRangesCountUtf16UnitsWhileTheTextAreaCountsCharacters) {
    // "a😀b" then a paragraph, then "日本": 😀 is two units, one character.
    send(view, "setString:", "a😀b\n日本");
    EXPECT_EQ(send<std::string>(view, "string"), "a😀b\n日本");
    // In units: "a" 0, the emoji 1 and 2, "b" 3, the line break 4, "日" 5 and "本" 6, seven in all.
    // The line break counts on both sides, so the area has six.
    EXPECT_EQ(view->length(), 7);
    EXPECT_EQ(text->Length(), 6);

    send(view, "setSelectedRange:", objc::NSMakeRange(3, 3));   // "b\n日"
    EXPECT_EQ(send<NSRange>(view, "selectedRange"), objc::NSMakeRange(3, 3));
    // Only the emoji lies before the selection, so the start drops from 3 to 2. The length stays
    // 3, as every selected character is a single unit.
    EXPECT_EQ(text->SelStart(), 2);
    EXPECT_EQ(text->SelLength(), 3);
    EXPECT_EQ(text->SelText(), "b\n日");

    // Characters in, units out.
    text->SetSelection(1, 1);
    EXPECT_EQ(send<NSRange>(view, "selectedRange"), objc::NSMakeRange(1, 2));
    EXPECT_EQ(text->SelText(), "😀");
}

TEST_F(TextViewTest, RangesNeverSplitACharacterAndStopAtTheEnd) {
    send(view, "setString:", "😀x");
    struct Case {
        // The text has three units, two for the emoji and one for "x". Cut at that end, 100 units
        // from 2 leave 1, and a start at 50 becomes an empty range at 3.
        NSRange asked, got;
    } cases[] = {
        {{1, 0}, {0, 0}},       // inside the pair: moves to its start
        {{0, 1}, {0, 2}},       // ends inside: takes the whole character
        {{2, 100}, {2, 1}},     // past the end
        {{50, 3}, {3, 0}},
    };
    for (const Case& c : cases) {
        send(view, "setSelectedRange:", c.asked);
        EXPECT_EQ(send<NSRange>(view, "selectedRange"), c.got) << c.asked.location << "," << c.asked.length;
    }
}

TEST_F(TextViewTest, TypingAndInputMethodCommitsReachTheText) {
    type("abc");
    EXPECT_EQ(view->string(), "abc");
    // An input method first shows its preedit, then commits the converted text.
    view->focus();
    // The preedit is only shown for composing and is not part of the text. The commit event brings
    // no preedit of its own, so "にほん" disappears and only "日本" is inserted.
    QInputMethodEvent preedit("にほん", {});
    QApplication::sendEvent(editor(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString("日本");
    QApplication::sendEvent(editor(), &commit);
    EXPECT_EQ(view->string(), "abc日本");
    EXPECT_EQ(send<NSRange>(view, "selectedRange"), objc::NSMakeRange(5, 0));
    // Without surrogate pairs units and characters agree: three letters and two kanji put the
    // caret at 5 on both sides.
    EXPECT_EQ(text->SelStart(), 5);
}

TEST_F(TextViewTest, WindowUndoManagerUndoesAndRedoesTyping) {
    id undo = send<id>(appkit::NativeWindowFor(window), "undoManager");
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(send<objc::BOOL>(undo, "canUndo"));
    type("hello");
    EXPECT_TRUE(send<objc::BOOL>(undo, "canUndo"));
    EXPECT_FALSE(send<objc::BOOL>(undo, "canRedo"));
    // A single undo takes back the whole word: keys typed one after another form one step, not
    // five.
    send(undo, "undo");
    EXPECT_EQ(view->string(), "");
    EXPECT_TRUE(send<objc::BOOL>(undo, "canRedo"));
    send(undo, "redo");
    EXPECT_EQ(view->string(), "hello");
    // Redo brings back the caret as well, behind the restored text.
    EXPECT_EQ(send<NSRange>(view, "selectedRange"), objc::NSMakeRange(5, 0));

    // With the focus elsewhere the manager still works on the text view last used.
    text->window()->contentWidget()->setFocus();
    // Lets the focus change be delivered first, so that the manager is asked when the view has
    // really lost the focus.
    QApplication::processEvents();
    EXPECT_TRUE(send<objc::BOOL>(undo, "canUndo"));
    // The text view answers the same manager.
    EXPECT_EQ(send<id>(view, "undoManager"), undo);
}

TEST_F(TextViewTest, UndoOffKeepsNoSteps) {
    send(view, "setAllowsUndo:", objc::NO);
    type("x");
    // The "x" is in the text but left no step. Only the "y" typed after undo is switched on again
    // can be undone.
    EXPECT_FALSE(send<objc::BOOL>(send<id>(view, "undoManager"), "canUndo"));
    send(view, "setAllowsUndo:", objc::YES);
    type("y");
    EXPECT_TRUE(send<objc::BOOL>(send<id>(view, "undoManager"), "canUndo"));
}

struct FlagCase {
    const char* setter;
    // Also used as the name of the generated test, so it must be unique in the list and a plain
    // identifier. The setter would not do because of its colon.
    const char* getter;
    // The state of a new view, checked before anything is set. Both setter calls are derived from
    // it, so each of them is a real change.
    bool initial;
};

// One test for each flag: a new flag needs only a line in the list below, with the state a fresh
// view has.
class TextViewFlags : public AppKitTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(TextViewFlags, SettersKeepTheirStateAndTellTheObservers) {
    const FlagCase& c = GetParam();
    EXPECT_EQ(bool(send<objc::BOOL>(view, c.getter)), c.initial);
    int told = 0;
    // Observers are registered on the class and not on one view, so the callback has to filter by
    // view. The returned number is the key for removing it.
    const int observer = appkit::NSTextView::AddSettingObserver([&](appkit::NSTextView& v, appkit::TextViewSetting) {
        if (&v == view) ++told;
    });
    send(view, c.setter, objc::BOOL(!c.initial));
    EXPECT_EQ(bool(send<objc::BOOL>(view, c.getter)), !c.initial);
    // Going back to the first state tests the other direction too, and makes the second of the two
    // notifications counted at the end.
    send(view, c.setter, objc::BOOL(c.initial));
    EXPECT_EQ(bool(send<objc::BOOL>(view, c.getter)), c.initial);
    // The callback holds references to local variables, so it has to be removed before the test
    // returns; a later setting change would otherwise call into a dead stack frame.
    appkit::NSTextView::RemoveSettingObserver(observer);
    EXPECT_EQ(told, 2);
}

INSTANTIATE_TEST_SUITE_P(
    All, TextViewFlags,
    ::testing::Values(FlagCase{"setRichText:", "isRichText", true},
                      FlagCase{"setImportsGraphics:", "importsGraphics", false},
                      FlagCase{"setAllowsUndo:", "allowsUndo", true},
                      FlagCase{"setDrawsBackground:", "drawsBackground", true},
                      FlagCase{"setAllowsDocumentBackgroundColorChange:", "allowsDocumentBackgroundColorChange", false},
                      FlagCase{"setUsesFontPanel:", "usesFontPanel", true},
                      FlagCase{"setUsesInspectorBar:", "usesInspectorBar", false},
                      FlagCase{"setRulerVisible:", "isRulerVisible", false},
                      FlagCase{"setUsesFindBar:", "usesFindBar", false},
                      FlagCase{"setUsesFindPanel:", "usesFindPanel", false},
                      FlagCase{"setIncrementalSearchingEnabled:", "isIncrementalSearchingEnabled", false},
                      FlagCase{"setContinuousSpellCheckingEnabled:", "isContinuousSpellCheckingEnabled", false},
                      FlagCase{"setAutomaticSpellingCorrectionEnabled:", "isAutomaticSpellingCorrectionEnabled", false},
                      FlagCase{"setAutomaticTextReplacementEnabled:", "isAutomaticTextReplacementEnabled", false},
                      FlagCase{"setAutomaticQuoteSubstitutionEnabled:", "isAutomaticQuoteSubstitutionEnabled", false},
                      FlagCase{"setAutomaticDashSubstitutionEnabled:", "isAutomaticDashSubstitutionEnabled", false},
                      FlagCase{"setSmartInsertDeleteEnabled:", "smartInsertDeleteEnabled", true},
                      FlagCase{"setAutomaticLinkDetectionEnabled:", "isAutomaticLinkDetectionEnabled", false},
                      FlagCase{"setAutomaticDataDetectionEnabled:", "isAutomaticDataDetectionEnabled", false},
                      FlagCase{"setGrammarCheckingEnabled:", "isGrammarCheckingEnabled", false},
                      FlagCase{"setEditable:", "isEditable", true}),
    [](const auto& info) {
        std::string n = info.param.getter;
        return n;
    });

TEST_F(TextViewTest, ReadOnlyViewTakesNoTyping) {
    send(view, "setString:", "fixed");
    send(view, "setEditable:", objc::NO);
    // Only input by the user is blocked. Nothing is reported as an error; the keys simply have no
    // effect on the text.
    type("zz");
    EXPECT_EQ(view->string(), "fixed");
}

TEST_F(TextViewTest, PanelAndRulerActionsAreNotedUntilTheToolsTakeThem) {
    for (const char* action : {"orderFrontLinkPanel:", "orderFrontListPanel:", "orderFrontSpacingPanel:",
                               "orderFrontTablePanel:", "copyRuler:", "pasteRuler:", "copyFont:", "pasteFont:",
                               "yank:", "performFindPanelAction:"}) {
        // Cleared for each action, so that the comparison proves one entry for this call and
        // nothing left from the one before.
        services.actions.clear();
        // The argument's type goes into the message call, so the empty sender is cast to an object
        // pointer and not passed as a bare nullptr.
        send(view, action, static_cast<id>(nullptr));
        EXPECT_EQ(services.actions, std::vector<std::string>{action});
    }
    // Unlike the actions above, this one changes the view itself: the ruler starts hidden, the
    // first call shows it and the second hides it again.
    send(view, "toggleRuler:", static_cast<id>(nullptr));
    EXPECT_TRUE(send<objc::BOOL>(view, "isRulerVisible"));
    send(view, "toggleRuler:", static_cast<id>(nullptr));
    EXPECT_FALSE(send<objc::BOOL>(view, "isRulerVisible"));
    send(view, "setLayoutOrientation:", 1);
    EXPECT_EQ(send<objc::NSInteger>(view, "layoutOrientation"), 1);
}

TEST_F(TextViewTest, FindPanelActionIsFoundAlongTheResponderChain) {
    view->focus();
    // The focus has to arrive before the lookup, because the search starts from the key window's
    // first responder.
    QApplication::processEvents();
    objc::SEL find = objc::sel("performFindPanelAction:");
    EXPECT_EQ(appkit::KeyWindowFirstResponder(), static_cast<id>(view));
    // With no target and no sender given, the action is looked up along the responder chain, and
    // the focused text view is the first to answer it.
    EXPECT_EQ(appkit::TargetForAction(find, nullptr, nullptr), static_cast<id>(view));
}

TEST_F(TextViewTest, DelegateHearsOfChangesAndANilDelegateStopsNothing) {
    // Static because the method below is a lambda without captures and can reach only variables of
    // static lifetime. The class is static too: its name is registered with the runtime once, even
    // if the test runs again in the same process.
    static int changes = 0;
    static objc::Class cls = objc::ClassBuilder("VMTextDelegate", objc::NSObjectClass())
                                 .method("textDidChange:", [](id, id) { ++changes; })
                                 .cls();
    auto delegate = objc::Ref<>::adopt(send<id>(cls, "new"));
    send(view, "setDelegate:", delegate.get());
    // The counter outlives a single run of the test, so it starts again from zero here, after the
    // delegate is set and before the typing that is counted.
    changes = 0;
    type("a");
    EXPECT_EQ(changes, 1);
    send(view, "setDelegate:", static_cast<id>(nullptr));
    int areaChanges = 0;
    // The area's callback does not depend on the delegate: with the delegate gone the second key
    // is still reported here, while the delegate's count stays at 1.
    text->TextChange = [&] { ++areaChanges; };
    type("b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(areaChanges, 1);
}

} // namespace
