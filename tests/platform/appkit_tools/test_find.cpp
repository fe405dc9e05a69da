// Finding through performFindPanelAction: and its validation, in the find bar and
// the find panel: incremental highlighting, next and previous, replace and
// replace all, ignoring case unless told.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/appkit/FindBar.h"
#include "platform/appkit/FindPanel.h"
#include "platform/appkit/NSMenuItem.h"
#include "platform/objc/Foundation.h"
#include "tests/platform/appkit_tools/TextToolsFixture.h"

namespace {

using objc::id;
using objc::NO;
using objc::YES;
using vmtest::TextToolsTest;

// A sender with a tag and an action, as the find item is.
class FindSender : public objc::Object {
public:
    // The tag decides which find action the view performs or validates, so a test makes a new
    // sender for the tag it needs.
    explicit FindSender(objc::NSInteger t) : objc::Object(cls()), tag(t) {}
    objc::NSInteger tag;
    // The static local builds the class on the first call and hands back the same one afterwards,
    // so the name is registered once. The two methods are what the view can ask a sender for: its
    // tag, and the action it stands for.
    static objc::Class cls() {
        static objc::Class c = objc::ClassBuilder("FindToolsSender", objc::NSObjectClass())
                                   .method("tag", [](FindSender* self) { return self->tag; })
                                   .method("action", [](FindSender*) { return objc::sel("performFindPanelAction:"); });
        return c;
    }
};

class FindTest : public TextToolsTest {
protected:
    void SetUp() override {
        TextToolsTest::SetUp();
        // The tests below rely on these positions: "cat" at 4, "CAT" at 15, "cats" at 24 and "Cat"
        // at 33. Changing the text means changing the ranges they expect.
        send(view, "setString:", "The cat sat. A CAT ran. cats and Cat.");
    }
    // The sender lives on the stack and is gone when this returns. Events are processed first, so
    // a bar or panel that was opened or hidden has settled before the test looks at it.
    bool perform(int tag) {
        FindSender s(tag);
        send(view, "performFindPanelAction:", static_cast<id>(&s));
        QApplication::processEvents();
        return true;
    }
    // The selector is a parameter because menu items and other interface items are validated by
    // different messages, which are expected to agree.
    bool valid(int tag, const char* selector = "validateMenuItem:") {
        FindSender s(tag);
        return send<objc::BOOL>(view, selector, static_cast<id>(&s)) != NO;
    }
    // Can be null while no bar has been made, so tests that open it check the pointer before using
    // it.
    appkit::FindBar* bar() { return tools()->findBar(); }
    // The field typed into as a user would.
    void typeInto(QLineEdit* field, const QString& s) {
        // Selecting all first makes the keys replace what an earlier search left in the field.
        // Real key events are sent, so the field reacts as it does to typing, which incremental
        // search depends on.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, s);
    }
    // Counts yellow to orange pixels in a fresh rendering of the viewport. The text itself is not
    // in that range, so a count of 0 means that no match is highlighted.
    int yellowPixels() {
        return vmtest::CountPixels(shown(), shown().rect(),
                                   [](const QColor& c) { return c.red() > 200 && c.green() > 130 && c.blue() < 150; });
    }
};

TEST_F(FindTest, FindBarOpensOnTagOneAndSearchesIncrementallyIgnoringCase) {
    send(view, "setUsesFindBar:", YES);
    send(view, "setIncrementalSearchingEnabled:", YES);
    perform(appkit::kShowFindInterface);
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    // Qt gives no widget the focus while the window is inactive, so having no focus widget at all
    // is accepted too.
    EXPECT_TRUE(bar()->findField()->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(yellowPixels(), 0);

    typeInto(bar()->findField(), "cat");
    // The first match is selected as the string is typed, and every match is highlighted.
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 3));
    // The count takes in "cats", because matches are substrings and not whole words.
    EXPECT_EQ(bar()->countLabel()->text(), "4 件一致");
    EXPECT_GT(yellowPixels(), 40);

    perform(appkit::kNextMatch);
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 3));   // "CAT"
    QTest::mouseClick(bar()->findChild<QWidget*>("FindBarNext"), Qt::LeftButton);
    EXPECT_EQ(selection(), objc::NSMakeRange(24, 3));   // "cats"
    perform(appkit::kPreviousMatch);
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 3));
    // Round the end.
    perform(appkit::kNextMatch);
    // From "CAT" at 15 the three steps go to 24, to 33 and, past the last match, back to 4.
    perform(appkit::kNextMatch);
    perform(appkit::kNextMatch);
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 3));

    perform(appkit::kHideFindInterface);
    EXPECT_FALSE(bar()->isVisible());
    // Hiding the bar takes the highlights away with it.
    EXPECT_EQ(yellowPixels(), 0);
}

TEST_F(FindTest, IncrementalSearchOffFindsOnlyWhenAsked) {
    send(view, "setUsesFindBar:", YES);
    perform(appkit::kShowFindInterface);
    // Starting from a caret at 0 makes the first match after it the one at 4, and makes any
    // selection made by typing visible in the next check.
    select(0, 0);
    typeInto(bar()->findField(), "cat");
    // Typing alone leaves the selection as it was; it takes Return to search.
    EXPECT_EQ(selection(), objc::NSMakeRange(0, 0));
    QTest::keyClick(bar()->findField(), Qt::Key_Return);
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 3));
}

TEST_F(FindTest, CaseCanBeMatchedWhenAsked) {
    send(view, "setUsesFindBar:", YES);
    perform(appkit::kShowFindInterface);
    // Set before typing, so the search that follows already matches case. Of the four places found
    // without it, just the "Cat" at 33 is left.
    bar()->findChild<QCheckBox*>("FindBarCase")->setChecked(true);
    typeInto(bar()->findField(), "Cat");
    bar()->next();
    EXPECT_EQ(selection(), objc::NSMakeRange(33, 3));
    EXPECT_EQ(bar()->countLabel()->text(), "1 件一致");
}

TEST_F(FindTest, FindBarReplacesOneAndAllAsOneUndoStep) {
    send(view, "setUsesFindBar:", YES);
    perform(appkit::kShowReplaceInterface);
    ASSERT_TRUE(bar()->isReplaceShown());
    typeInto(bar()->findField(), "cat");
    typeInto(bar()->replaceField(), "dog");
    bar()->next();
    bar()->replaceOne();   // the selected match, then on to the next
    // "dog" is as long as "cat", so the later matches keep their positions and the next one is
    // still at 15.
    EXPECT_EQ(view->string(), "The dog sat. A CAT ran. cats and Cat.");
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 3));
    bar()->replaceAll();
    EXPECT_EQ(view->string(), "The dog sat. A dog ran. dogs and dog.");
    // The count is 3 and not 4, since the first match was already replaced by replaceOne.
    EXPECT_EQ(bar()->countLabel()->text(), "3 件置換");
    view->undo();
    // One undo brings back all three replacements of replaceAll, while the "dog" from replaceOne
    // stays because it is a step of its own.
    EXPECT_EQ(view->string(), "The dog sat. A CAT ran. cats and Cat.");
}

TEST_F(FindTest, FindPanelFindsAndReplacesInTheViewThatOrderedIt) {
    send(view, "setUsesFindPanel:", YES);
    perform(appkit::kShowFindInterface);
    appkit::FindPanel* panel = appkit::FindPanel::Existing();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->target(), view);
    // With the panel in use the bar may not exist at all, or may exist hidden; either is right.
    EXPECT_TRUE(tools()->findBar() == nullptr || !tools()->findBar()->isVisible());

    // The capitals also test that the panel ignores case: the first match is the lower-case "cat"
    // at 4.
    panel->findField()->setText("CAT");
    panel->replaceField()->setText("cow");
    QTest::mouseClick(panel->findChild<QPushButton*>("FindPanelNext"), Qt::LeftButton);
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 3));
    QTest::mouseClick(panel->findChild<QPushButton*>("FindPanelReplaceAndFind"), Qt::LeftButton);
    EXPECT_EQ(view->string(), "The cow sat. A CAT ran. cats and Cat.");
    // Replacing also moves on to the next match. "cow" has three letters like "cat", so that match
    // is still at 15.
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 3));
    QTest::mouseClick(panel->findChild<QPushButton*>("FindPanelReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(view->string(), "The cow sat. A cow ran. cows and cow.");
    EXPECT_EQ(panel->statusLabel()->text(), "3 件置換しました");
    panel->findField()->setText("zebra");
    QTest::mouseClick(panel->findChild<QPushButton*>("FindPanelNext"), Qt::LeftButton);
    // A search without a match reports it in the status label.
    EXPECT_EQ(panel->statusLabel()->text(), "見つかりません");
    panel->hide();
}

// The user selects a stretch, opens the panel and types what to find: the match typing
// shows does not take the place of that stretch when all is replaced in the selection.
TEST_F(FindTest, ReplacingAllInTheSelectionUsesTheStretchSelectedBeforeTyping) {
    send(view, "setUsesFindPanel:", YES);
    send(view, "setIncrementalSearchingEnabled:", YES);
    struct Case { objc::NSRange chosen; const char* after; };
    // The text is "ab ab. ab ab". The first range covers "ab ab", so both are replaced. The second
    // covers "b ab.", where the only whole match starts at 3; the "ab" at 0 is cut by the start of
    // the range and must stay.
    const Case cases[] = {
        {objc::NSMakeRange(0, 5), "ox ox. ab ab"},   // typing selected the first ab inside it
        {objc::NSMakeRange(1, 5), "ab ox. ab ab"},   // it begins inside a match
    };
    for (const Case& c : cases) {
        send(view, "setString:", "ab ab. ab ab");
        // Must come before the panel opens, since this is the stretch that has to be remembered
        // once typing moves the selection.
        view->setSelectedRange(c.chosen);
        perform(appkit::kShowFindInterface);
        appkit::FindPanel* panel = appkit::FindPanel::Existing();
        ASSERT_NE(panel, nullptr);
        typeInto(panel->findField(), "ab");
        // Makes sure that typing really took the selection away from the chosen stretch; otherwise
        // the result below would prove nothing.
        ASSERT_EQ(selection().length, 2u) << "typing selects the match it finds";
        panel->replaceField()->setText("ox");
        auto* inSelection = panel->findChild<QCheckBox*>("FindPanelInSelection");
        ASSERT_NE(inSelection, nullptr);
        inSelection->setChecked(true);
        QTest::mouseClick(panel->findChild<QPushButton*>("FindPanelReplaceAll"), Qt::LeftButton);
        EXPECT_EQ(view->string(), c.after) << c.chosen.location;
        // The same panel serves the next case, so the box is put back before it is used again.
        inSelection->setChecked(false);
        panel->hide();
    }
}

// The setter called last wins: turning one interface on turns the other off, in both directions.
TEST_F(FindTest, FindBarAndFindPanelExcludeEachOther) {
    send(view, "setUsesFindBar:", YES);
    send(view, "setUsesFindPanel:", YES);
    EXPECT_FALSE(send<objc::BOOL>(view, "usesFindBar"));
    EXPECT_TRUE(send<objc::BOOL>(view, "usesFindPanel"));
    send(view, "setUsesFindBar:", YES);
    EXPECT_TRUE(send<objc::BOOL>(view, "usesFindBar"));
    EXPECT_FALSE(send<objc::BOOL>(view, "usesFindPanel"));
}

TEST_F(FindTest, ActionsByTagWorkWithoutTheBarOpen) {
    send(view, "setUsesFindBar:", YES);
    select(4, 3);
    // Takes the selected "cat" as the shared find string, which the next action then uses with no
    // field involved.
    perform(appkit::kSetSearchString);
    EXPECT_EQ(appkit::TextFinder::findString(), "cat");
    perform(appkit::kNextMatch);
    EXPECT_EQ(selection(), objc::NSMakeRange(15, 3));
    appkit::TextFinder::replaceString() = "X";
    // The 19 characters end just after "CAT", so two matches are inside and "cats" and "Cat" are
    // outside.
    select(0, 19);   // "The cat sat. A CAT "
    perform(appkit::kReplaceAllInSelection);
    EXPECT_EQ(view->string(), "The X sat. A X ran. cats and Cat.");
    perform(appkit::kSelectAll);
    // The two replacements each shortened the text by 2, so "cats" moved from 24 to 20 and "Cat"
    // from 33 to 29. The selection is one range from the first match to the end of the last: 20 to
    // 32.
    EXPECT_EQ(selection(), objc::NSMakeRange(20, 12));   // from "cats" to the last "Cat"
}

TEST_F(FindTest, ValidationAnswersAsTheFindItemNeeds) {
    // Neither interface in use: the find item is disabled, by both questions.
    EXPECT_FALSE(valid(appkit::kShowFindInterface));
    EXPECT_FALSE(valid(appkit::kShowFindInterface, "validateUserInterfaceItem:"));
    send(view, "setUsesFindBar:", YES);
    // The rows show what an action depends on. Showing the interface needs nothing more, finding
    // needs a find string, replacing also needs an editable view, and the selection actions need a
    // selection. Tags 0 and 42 stay disabled even with everything present.
    struct Case {
        int tag;
        bool withString, withSelection, editable, expected;
    } cases[] = {
        {appkit::kShowFindInterface, false, false, true, true},
        {appkit::kShowFindInterface, false, false, false, true},
        {appkit::kNextMatch, false, false, true, false},
        {appkit::kNextMatch, true, false, false, true},
        {appkit::kReplace, true, false, true, true},
        {appkit::kReplace, true, false, false, false},
        {appkit::kReplaceAll, false, false, true, false},
        {appkit::kSetSearchString, false, false, true, false},
        {appkit::kSetSearchString, false, true, true, true},
        {appkit::kReplaceAllInSelection, true, false, true, false},
        {appkit::kReplaceAllInSelection, true, true, true, true},
        {0, true, true, true, false},
        {42, true, true, true, false},
    };
    for (const Case& c : cases) {
        // All three conditions are set anew for each row, so no row depends on the one before it.
        appkit::TextFinder::findString() = c.withString ? "cat" : "";
        select(0, c.withSelection ? 3 : 0);
        send(view, "setEditable:", c.editable ? YES : NO);
        EXPECT_EQ(valid(c.tag), c.expected) << c.tag << " " << c.withString << c.withSelection << c.editable;
        EXPECT_EQ(valid(c.tag, "validateUserInterfaceItem:"), c.expected) << c.tag;
    }
    send(view, "setEditable:", YES);
    send(view, "setUsesFindPanel:", YES);
    EXPECT_TRUE(valid(appkit::kShowFindInterface));
}

TEST_F(FindTest, FindItemReachesTheTextViewAlongTheResponderChain) {
    send(view, "setUsesFindBar:", YES);
    view->focus();
    QApplication::processEvents();
    objc::SEL find = objc::sel("performFindPanelAction:");
    FindSender item(1);
    // With a null target the receiver is looked up from the focus, which is why the view is
    // focused first.
    ASSERT_EQ(appkit::TargetForAction(find, nullptr, &item), static_cast<id>(view));
    EXPECT_TRUE(appkit::ValidateItem(view, &item));
    EXPECT_TRUE(appkit::SendAction(find, nullptr, &item));
    QApplication::processEvents();
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
}

TEST_F(FindTest, FindItemStillReachesTheTextViewFromTheFindField) {
    send(view, "setUsesFindBar:", YES);
    view->focus();
    perform(appkit::kShowFindInterface);
    bar()->findField()->setFocus();
    QApplication::processEvents();
    // The focus must really be in the field, or the lookup below would just repeat the case of a
    // focused text view.
    ASSERT_TRUE(bar()->findField()->hasFocus());
    appkit::TextFinder::findString() = "cat";
    objc::SEL find = objc::sel("performFindPanelAction:");
    FindSender next(appkit::kNextMatch);
    id target = appkit::TargetForAction(find, nullptr, &next);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(appkit::ValidateItem(target, &next));
    // A caret at 0 makes "cat" at 4 the next match, so the selection shows that the action reached
    // the text view and not the field.
    select(0, 0);
    EXPECT_TRUE(appkit::SendAction(find, nullptr, &next));
    EXPECT_EQ(selection(), objc::NSMakeRange(4, 3));
    appkit::TextFinder::findString().clear();
    // The same target and item now fail, so validation reads the current find string each time and
    // keeps no earlier answer.
    EXPECT_FALSE(appkit::ValidateItem(target, &next));
}

TEST_F(FindTest, OtherItemsKeepTheirOwnValidation) {
    objc::Ref<appkit::NSMenuItem> undo = objc::Ref<appkit::NSMenuItem>::adopt(new appkit::NSMenuItem());
    undo->action = objc::sel("undo:");
    // Setting up the text may have left undo steps, so they are cleared to give a known empty
    // start. Typing then adds the step that enables the item.
    view->clearUndo();
    EXPECT_FALSE(send<objc::BOOL>(view, "validateMenuItem:", static_cast<id>(undo.get())));
    type("x");
    EXPECT_TRUE(send<objc::BOOL>(view, "validateMenuItem:", static_cast<id>(undo.get())));
    EXPECT_TRUE(send<objc::BOOL>(view, "validateUserInterfaceItem:", static_cast<id>(undo.get())));
}

} // namespace
