// The key tracker: keys held by their designed virtual key codes, forgotten when
// the application loses the focus, and an injected state for tests of its users.
#include <QApplication>
#include <QKeyEvent>

#include "platform/framework/KeyTracker.h"
#include "platform/framework/TextField.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

// Sends hand-made key events to a text field's widget and asks the tracker which virtual key codes
// are down. The tracker is reached through static calls, so its state outlives a test, and the
// fixture therefore empties it both before and after each one. The cases cover press and release,
// the keypad against the main keyboard, loss of focus, and a replaced state source.
class KeyTrackerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        fw::KeyTracker::ForgetAll();
        target = widgetOf(place<fw::TextField>("f", 10, 10, 100, 20));
    }
    void TearDown() override {
        fw::KeyTracker::ForgetAll();
        ControlsTest::TearDown();
    }
    // sendEvent delivers before it returns, so a check on the next line already sees the result.
    // The event's text stays empty: the tracker has only the Qt key, the modifiers and the repeat
    // flag to go by.
    void key(QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
        QKeyEvent e(type, qtKey, mods, QString(), repeat);
        QApplication::sendEvent(target, &e);
    }
    QWidget* target = nullptr;
};

// One key as Qt reports it and the code it must be held under. The code 0x00 for the letter A is a
// real key, so zero can't serve as a "no key" mark.
struct HeldCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    int code;
};

class HeldKeyTest : public KeyTrackerTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldKeyTest, APressedKeyIsHeldUntilItsRelease) {
    const HeldCase& c = GetParam();
    EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(c.code));
    key(QEvent::KeyPress, c.qtKey, c.mods);
    EXPECT_TRUE(fw::KeyTracker::AsyncKeyDown(c.code));
    key(QEvent::KeyRelease, c.qtKey, c.mods, /*repeat=*/true);   // an auto-repeat release is no release
    EXPECT_TRUE(fw::KeyTracker::AsyncKeyDown(c.code));
    key(QEvent::KeyRelease, c.qtKey, c.mods);
    EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(c.code));
}

// Backspace and the PC's Delete key share one code, while minus and plus need the keypad modifier
// to get theirs.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(HeldCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, fw::KeyCode::Delete},
                      HeldCase{"PcDelete", Qt::Key_Delete, Qt::NoModifier, fw::KeyCode::Delete},
                      HeldCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, fw::KeyCode::KeypadMinus},
                      HeldCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, fw::KeyCode::KeypadPlus},
                      HeldCase{"LetterA", Qt::Key_A, Qt::NoModifier, 0x00}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyTrackerTest, TheMainKeyboardsMinusAndPlusAreNotTheKeypads) {
    key(QEvent::KeyPress, Qt::Key_Minus);
    key(QEvent::KeyPress, Qt::Key_Plus);
    EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadMinus));
    EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadPlus));
}

TEST_F(KeyTrackerTest, LosingTheFocusForgetsEveryKey) {
    // The second round presses the keys afresh, because the first has emptied the tracker.
    for (QEvent::Type leave : {QEvent::ApplicationDeactivate, QEvent::ApplicationStateChange}) {
        key(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
        key(QEvent::KeyPress, Qt::Key_Backspace);
        ASSERT_TRUE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadMinus));
        if (leave == QEvent::ApplicationDeactivate) {
            QEvent e(leave);
            QApplication::sendEvent(qApp, &e);
        } else {
            // This event type carries the new state, so a plain QEvent with the same type would
            // not do here.
            QApplicationStateChangeEvent e(Qt::ApplicationInactive);
            QApplication::sendEvent(qApp, &e);
        }
        // The releases happened elsewhere; nothing is held any more.
        EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadMinus));
        EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::Delete));
    }
}

TEST_F(KeyTrackerTest, AnInjectedStateAnswersInsteadOfTheKeyboard) {
    key(QEvent::KeyPress, Qt::Key_Backspace);
    fw::services().keyState = [](int code) { return code == fw::KeyCode::KeypadPlus; };
    EXPECT_TRUE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::KeypadPlus));
    EXPECT_FALSE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::Delete));
    // Backspace was never released, so with the injected function gone the earlier press shows
    // again.
    fw::services().keyState = nullptr;
    EXPECT_TRUE(fw::KeyTracker::AsyncKeyDown(fw::KeyCode::Delete));
}

} // namespace
