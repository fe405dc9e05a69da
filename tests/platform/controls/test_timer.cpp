// Timers: off, single and repeating modes, changes of mode and period, and the end
// of a window's timers when it closes.
#include <QApplication>
#include <QTest>

#include "platform/framework/Timer.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace {

using vmtest::ControlsTest;

class TimerTest : public ControlsTest {
protected:
    // The action writes through a raw pointer to the test's local counter, so that counter must
    // outlive any event loop run in which the timer can still fire.
    fw::Timer* timer(const std::string& name, int mode, int period, int* fired) {
        auto* t = place<fw::Timer>(name, 0, 0, 0, 0);
        t->SetMode(mode);
        t->SetPeriod(period);
        t->Action = [fired] { ++*fired; };
        return t;
    }
};

TEST_F(TimerTest, ModesDecideHowOftenTheActionRuns) {
    int off = 0, single = 0, repeating = 0;
    timer("OpenTimer", fw::Timer::kModeOff, 20, &off);
    auto* once = timer("Once", fw::Timer::kModeSingle, 20, &single);
    timer("TextCountTimer", fw::Timer::kModeMultiple, 20, &repeating);
    // 200 ms holds ten periods of 20 ms; asking for only three firings below leaves room for a
    // slow machine.
    QTest::qWait(200);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(once->Mode(), fw::Timer::kModeOff);   // a single timer turns itself off
    EXPECT_GE(repeating, 3);
}

TEST_F(TimerTest, SwitchingOffStopsAndSwitchingOnStartsAgain) {
    int fired = 0;
    auto* clip = timer("ClipBordTimer", fw::Timer::kModeMultiple, 20, &fired);
    QTest::qWait(100);
    clip->SetMode(fw::Timer::kModeOff);
    // Taken with no event processing since SetMode, so a firing after the switch shows up as a
    // difference.
    const int atStop = fired;
    EXPECT_GT(atStop, 0);
    QTest::qWait(100);
    EXPECT_EQ(fired, atStop);
    clip->SetMode(fw::Timer::kModeMultiple);
    QTest::qWait(100);
    EXPECT_GT(fired, atStop);
}

TEST_F(TimerTest, ANewPeriodTakesEffectAtOnce) {
    int fired = 0;
    // 5000 ms cannot pass within this test's waits, so the firings counted later must come from
    // the 10 ms period.
    auto* t = timer("t", fw::Timer::kModeMultiple, 5000, &fired);
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
    t->SetPeriod(10);
    QTest::qWait(100);
    EXPECT_GE(fired, 2);
}

TEST_F(TimerTest, AClosedWindowsTimersFireNoMore) {
    int fired = 0;
    timer("TextCountTimer", fw::Timer::kModeMultiple, 10, &fired);
    QTest::qWait(60);
    ASSERT_GT(fired, 0);
    window->Close();   // the window goes away later, from the event loop
    const int atClose = fired;
    // Cleared before the wait, whose event loop may destroy the window and leave this pointer
    // dangling.
    window = nullptr;
    QTest::qWait(100);
    EXPECT_EQ(fired, atClose);
}

} // namespace
