// Events reach the handlers bound to them with the control first; handler failures
// reach the application's handler; bevel buttons keep their Value on clicks; text
// fields let KeyDown swallow keys; default and cancel buttons answer Return and Escape.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <set>

#include "platform/framework/BevelButton.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/TextField.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

// Handlers append to calls, so one comparison checks which events came, from which set member and
// in what order. The swallow set decides what the KeyDown handler answers; while it is empty every
// key passes on to the field.
class EventsTest : public ControlsTest {
protected:
    // A window method that learns which member raised the event, as the window's handlers do.
    std::vector<std::pair<std::string, int>> calls;
    void bookBody_Action(fw::BevelButton* b) { calls.emplace_back("bookBody_Action", b->Index()); }
    bool bookTF_KeyDown(fw::TextField* f, const std::string& key) {
        // The key string is appended raw, so Return is logged as "bookTF_KeyDown:" followed by a
        // carriage return.
        calls.emplace_back("bookTF_KeyDown:" + key, f->Index());
        return swallow.count(key) > 0;
    }
    std::set<std::string> swallow;
};

TEST_F(EventsTest, EachSetMemberReachesTheSharedHandlerWithItself) {
    std::vector<fw::BevelButton*> bodies;
    for (int i = 0; i < 3; ++i) {
        auto* b = place<fw::BevelButton>("bookBody", 35, 13 * i, 92, 13, nullptr, i);
        // The button is captured by value, since the loop's variable is gone when the handler
        // runs. The handler itself receives no sender, so this capture is what tells the members
        // apart.
        b->Action = [this, b] { bookBody_Action(b); };
        bodies.push_back(b);
    }
    QTest::mouseClick(widgetOf(bodies[2]), Qt::LeftButton);
    QTest::mouseClick(widgetOf(bodies[0]), Qt::LeftButton);
    // Push raises the same Action as a mouse click. The order 2, 0, 1 differs from the creation
    // order, so a handler bound to the wrong member would show.
    bodies[1]->Push();
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{
                         {"bookBody_Action", 2}, {"bookBody_Action", 0}, {"bookBody_Action", 1}}));
}

TEST_F(EventsTest, ABevelButtonsValueChangesOnlyByCode) {
    auto* b = place<fw::BevelButton>("bookHead", 15, 0, 21, 13, nullptr, 0);
    int actions = 0;
    b->Action = [&] { ++actions; };
    // A single click comes first because a button that toggled itself would already be true here;
    // the two clicks further down would cancel each other out and hide it.
    QTest::mouseClick(widgetOf(b), Qt::LeftButton);
    EXPECT_FALSE(b->Value());
    b->SetValue(true);
    EXPECT_EQ(actions, 1);   // setting Value raises nothing
    QTest::mouseClick(widgetOf(b), Qt::LeftButton);
    QTest::mouseClick(widgetOf(b), Qt::LeftButton);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(actions, 3);
}

// One key press and the string KeyDown should receive for it. Null and "" differ in expected: null
// means that the handler must not be called at all.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;     // what Qt types, "" for none
    const char* expected; // the key string, nullptr for no KeyDown
};

class KeyDownTest : public EventsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDownTest, KeysReachKeyDownAsTheirKeyStrings) {
    const KeyCase& c = GetParam();
    auto* f = place<fw::TextField>("bookTF", 36, 14, 90, 11, nullptr, 1);
    f->KeyDown = [this, f](const std::string& key) { return bookTF_KeyDown(f, key); };
    // The event is built by hand so that key, modifiers and text are exactly those of the case,
    // with nothing filled in by a test helper.
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    QApplication::sendEvent(widgetOf(f), &press);
    if (!c.expected) {
        EXPECT_TRUE(calls.empty());
    } else {
        // Stops the test here if the count is wrong, as the next lines index the first entry.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, std::string("bookTF_KeyDown:") + c.expected);
        EXPECT_EQ(calls[0].second, 1);
    }
}

// Delete and the arrows carry no text from Qt, so their strings must come from the key code: Left
// gives "\x1c". Return and keypad Enter give the same string. Shift and F5 raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(KeyCase{Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
                      KeyCase{Qt::Key_Enter, Qt::KeypadModifier, "\r", "\r"},
                      KeyCase{Qt::Key_A, Qt::NoModifier, "a", "a"},
                      KeyCase{Qt::Key_Backspace, Qt::NoModifier, "\b", "\x08"},
                      KeyCase{Qt::Key_Delete, Qt::NoModifier, "", "\x7f"},
                      KeyCase{Qt::Key_Left, Qt::NoModifier, "", "\x1c"},
                      KeyCase{Qt::Key_Down, Qt::NoModifier, "", "\x1f"},
                      KeyCase{Qt::Key_Escape, Qt::NoModifier, "\x1b", "\x1b"},
                      KeyCase{Qt::Key_Shift, Qt::ShiftModifier, "", nullptr},
                      KeyCase{Qt::Key_F5, Qt::NoModifier, "", nullptr}));

TEST_F(EventsTest, KeyDownTrueSwallowsTheKeyAndFalseLetsItType) {
    auto* f = place<fw::TextField>("bookTF", 36, 14, 90, 11, nullptr, 4);
    f->KeyDown = [this, f](const std::string& key) { return bookTF_KeyDown(f, key); };
    int changes = 0;
    f->TextChange = [&] { ++changes; };
    swallow = {"x"};
    // The handler returns true for x alone, so a and b are typed and x never reaches the text:
    // "ab", with two changes.
    QTest::keyClicks(widgetOf(f), "axb");
    EXPECT_EQ(f->Text(), "ab");
    EXPECT_EQ(changes, 2);
    f->SetText("Books04");   // code raises TextChange too
    EXPECT_EQ(changes, 3);
}

TEST_F(EventsTest, AFailingHandlerReachesTheApplicationAndTheControlGoesOn) {
    errors.Expect();
    auto* b = place<fw::BevelButton>("bookBody", 35, 0, 92, 13, nullptr, 0);
    // The exception has to be caught before it returns into Qt's event delivery, which does not
    // support exceptions passing through it.
    b->Action = [] { throw fw::NilObjectException(); };
    QTest::mouseClick(widgetOf(b), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("存在しないオブジェクトが使われました。"), std::string::npos);
    auto* f = place<fw::TextField>("bookTF", 36, 14, 90, 11);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a handler returning bool.
    f->KeyDown = [](const std::string&) -> bool { throw fw::OutOfBoundsException(); };
    QTest::keyClicks(widgetOf(f), "z");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(f->Text(), "z");   // a failed handler swallows nothing
}

TEST_F(EventsTest, AWindowGoingAwayRaisesNoMoreEvents) {
    auto* f = place<fw::TextField>("f", 10, 10, 100, 20);
    int lost = 0;
    f->LostFocus = [&] { ++lost; };
    f->SetFocus();
    // Lets the focus change take effect first; without a focused field the deletion would prove
    // nothing.
    QApplication::processEvents();
    delete window;   // takes the focused field down with it
    // Cleared so that the fixture is not left holding a pointer to the deleted window.
    window = nullptr;
    EXPECT_EQ(lost, 0);
}

// Sets a focused text field beside one default button and two cancel buttons, PBCancel created
// before PBDefort. All four handlers write to calls, so the log shows who got each key.
class DefaultButtonTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        field = place<fw::TextField>("TextSize", 107, 36, 67, 26);
        field->KeyDown = [this](const std::string& k) { return bookTF_KeyDown(field, k); };
        cancel = place<fw::PushButton>("PBCancel", 179, 525, 80, 20);
        cancel->SetCancel(true);
        cancel->Action = [this] { calls.emplace_back("PBCancel", 0); };
        ok = place<fw::PushButton>("PBClose", 271, 525, 80, 20);
        ok->SetDefault(true);
        ok->Action = [this] { calls.emplace_back("PBClose", 0); };
        second = place<fw::PushButton>("PBDefort", 20, 525, 122, 20);
        second->SetCancel(true);
        second->Action = [this] { calls.emplace_back("PBDefort", 0); };
        widgetOf(field)->setFocus();
        QApplication::processEvents();
    }
    fw::TextField* field = nullptr;
    fw::PushButton *cancel = nullptr, *ok = nullptr, *second = nullptr;
};

TEST_F(DefaultButtonTest, ReturnPressesTheDefaultAndEscapeTheFirstCancelButton) {
    QTest::keyClick(widgetOf(field), Qt::Key_Return);
    QTest::keyClick(widgetOf(field), Qt::Key_Escape);
    // The field's KeyDown would have logged both keys. Its absence from the list shows that the
    // buttons take them before the field does.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"PBClose", 0}, {"PBCancel", 0}}));
}

TEST_F(DefaultButtonTest, AHiddenOrDisabledButtonLeavesTheKeyToTheNext) {
    cancel->SetVisible(false);
    ok->SetEnabled(false);
    QTest::keyClick(widgetOf(field), Qt::Key_Escape);
    QTest::keyClick(widgetOf(field), Qt::Key_Return);
    // With PBCancel hidden, Escape moves on to PBDefort. PBClose is the only default button, so
    // once it is disabled Return reaches the field, which was placed without an index and
    // therefore logs kNoIndex.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"PBDefort", 0}, {"bookTF_KeyDown:\r", fw::Control::kNoIndex}}));
}

} // namespace
