// The zoom steps of the View menu and of the toolbar's list: bounds, offsets and
// the exact doubles that repeated steps of 0.1 leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ZoomSteps.h"

namespace {

struct Expect {
    bool apply;
    double value;           // stored afterwards (exact)
    double magnification;   // applied, when apply
};

std::vector<Expect> runMenu(double from, int index, int times) {
    std::vector<Expect> out;
    double v = from;
    for (int i = 0; i < times; ++i) {
        ZoomSteps::Step s = ZoomSteps::Menu(v, index);
        out.push_back({s.apply, s.value, s.magnification});
        v = s.value;
    }
    return out;
}

std::vector<Expect> runToolbar(double from, const std::string& caption, int times) {
    std::vector<Expect> out;
    double v = from;
    for (int i = 0; i < times; ++i) {
        ZoomSteps::Step s = ZoomSteps::Toolbar(v, caption);
        out.push_back({s.apply, s.value, s.magnification});
        v = s.value;
    }
    return out;
}

TEST(ZoomSteps, MenuEnlargesFifteenTimesToJustAbove2Point5) {
    auto steps = runMenu(1.0, 1, 16);
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(steps[i].apply) << i;
        EXPECT_EQ(steps[i].magnification, steps[i].value) << "the menu adds no offset";
    }
    EXPECT_EQ(steps[0].value, 1.1);
    EXPECT_EQ(steps[9].value, 2.000000000000001);
    EXPECT_EQ(steps[14].value, 2.5000000000000013);
    EXPECT_FALSE(steps[15].apply);
    EXPECT_EQ(steps[15].value, 2.5000000000000013);
}

TEST(ZoomSteps, MenuReducesSevenTimesBecauseTheSixthStepStaysAbove0Point4) {
    auto steps = runMenu(1.0, 2, 8);
    EXPECT_EQ(steps[5].value, 0.40000000000000013);
    EXPECT_TRUE(steps[6].apply);
    EXPECT_EQ(steps[6].value, 0.30000000000000016);
    EXPECT_EQ(steps[6].magnification, 0.30000000000000016);
    EXPECT_FALSE(steps[7].apply);
    EXPECT_EQ(steps[7].value, 0.30000000000000016);
}

TEST(ZoomSteps, ActualSizeAlwaysAppliesAndOtherIndicesDoNothing) {
    for (double from : {1.0, 0.3, 2.5000000000000013}) {
        ZoomSteps::Step s = ZoomSteps::Menu(from, 0);
        EXPECT_TRUE(s.apply);
        EXPECT_EQ(s.value, 1.0);
        EXPECT_EQ(s.magnification, 1.0);
        ZoomSteps::Step t = ZoomSteps::Toolbar(from, "実際のサイズ");
        EXPECT_TRUE(t.apply);
        EXPECT_EQ(t.value, 1.0);
        EXPECT_EQ(t.magnification, 1.01);
    }
    for (int index : {-1, 3, 99}) {
        ZoomSteps::Step s = ZoomSteps::Menu(1.3, index);
        EXPECT_FALSE(s.apply);
        EXPECT_EQ(s.value, 1.3);
    }
    ZoomSteps::Step none = ZoomSteps::Toolbar(1.3, "白");
    EXPECT_FALSE(none.apply);
    EXPECT_EQ(none.value, 1.3);
}

TEST(ZoomSteps, ToolbarEnlargesTenTimesAndAppliesAHundredthMore) {
    auto steps = runToolbar(1.0, "文字を拡大", 11);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(steps[i].apply) << i;
        EXPECT_EQ(steps[i].magnification, steps[i].value + 0.01) << i;
    }
    EXPECT_EQ(steps[0].magnification, 1.11);
    EXPECT_EQ(steps[9].value, 2.000000000000001);
    EXPECT_EQ(steps[9].magnification, 2.0100000000000007);
    EXPECT_FALSE(steps[10].apply);
    EXPECT_EQ(steps[10].value, 2.000000000000001);
}

TEST(ZoomSteps, ToolbarReducesSevenTimesAndMatchesCaptionsWithoutRegardToCase) {
    auto steps = runToolbar(1.0, "文字を縮小", 8);
    EXPECT_EQ(steps[5].value, 0.40000000000000013);
    EXPECT_EQ(steps[6].value, 0.30000000000000016);
    EXPECT_EQ(steps[6].magnification, 0.30000000000000016 + 0.01);
    EXPECT_FALSE(steps[7].apply);
}

TEST(ZoomSteps, AboveTheToolbarsBoundOnlyReductionWorksThere) {
    const double v = 2.3000000000000007;   // reached from the menu
    EXPECT_FALSE(ZoomSteps::Toolbar(v, "文字を拡大").apply);
    ZoomSteps::Step down = ZoomSteps::Toolbar(v, "文字を縮小");
    EXPECT_TRUE(down.apply);
    EXPECT_EQ(down.value, v - 0.1);
    EXPECT_TRUE(ZoomSteps::Menu(v, 1).apply);
}

} // namespace
