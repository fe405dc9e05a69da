// The zoom steps of the View menu and of the toolbar's list: bounds, offsets and
// the exact doubles that repeated steps of 0.1 leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ZoomSteps.h"

namespace {

// Steps from 1.0 in one direction until the bound: each step up to it applies the stored
// value plus the source's offset, the next one is refused and keeps the value.
struct StepRun {
    const char* name;
    ZoomSteps::Step (*step)(double from);
    int applied;
    double offset;                                  // of the magnification over the stored value
    // Exact stored values and magnifications after some steps.
    struct At { int step; double value, magnification; };
    std::vector<At> at;
};

class ZoomRun : public ::testing::TestWithParam<StepRun> {};

TEST_P(ZoomRun, StepsToTheBoundThenRefuses) {
    const StepRun& r = GetParam();
    std::vector<ZoomSteps::Step> steps;
    double v = 1.0;
    for (int i = 0; i <= r.applied; ++i) {
        steps.push_back(r.step(v));
        v = steps.back().value;
    }
    for (int i = 0; i < r.applied; ++i) {
        ASSERT_TRUE(steps[i].apply) << i;
        EXPECT_EQ(steps[i].magnification, steps[i].value + r.offset) << i;
    }
    for (const auto& a : r.at) {
        EXPECT_EQ(steps[a.step].value, a.value) << a.step;
        EXPECT_EQ(steps[a.step].magnification, a.magnification) << a.step;
    }
    EXPECT_FALSE(steps[r.applied].apply);
    EXPECT_EQ(steps[r.applied].value, steps[r.applied - 1].value);
}

INSTANTIATE_TEST_SUITE_P(
    ZoomSteps, ZoomRun,
    ::testing::Values(
        // The menu adds no offset and enlarges fifteen times to just above 2.5.
        StepRun{"MenuEnlarges", [](double v) { return ZoomSteps::Menu(v, 1); }, 15, 0,
                {{0, 1.1, 1.1}, {9, 2.000000000000001, 2.000000000000001}, {14, 2.5000000000000013, 2.5000000000000013}}},
        // Seven reductions: the sixth step stays above 0.4.
        StepRun{"MenuReduces", [](double v) { return ZoomSteps::Menu(v, 2); }, 7, 0,
                {{5, 0.40000000000000013, 0.40000000000000013}, {6, 0.30000000000000016, 0.30000000000000016}}},
        // The toolbar applies a hundredth more and enlarges ten times.
        StepRun{"ToolbarEnlarges", [](double v) { return ZoomSteps::Toolbar(v, "文字を拡大"); }, 10, 0.01,
                {{0, 1.1, 1.11}, {9, 2.000000000000001, 2.0100000000000007}}},
        StepRun{"ToolbarReduces", [](double v) { return ZoomSteps::Toolbar(v, "文字を縮小"); }, 7, 0.01,
                {{5, 0.40000000000000013, 0.40000000000000013 + 0.01}, {6, 0.30000000000000016, 0.30000000000000016 + 0.01}}}),
    [](const ::testing::TestParamInfo<StepRun>& info) { return std::string(info.param.name); });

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

TEST(ZoomSteps, AboveTheToolbarsBoundOnlyReductionWorksThere) {
    const double v = 2.3000000000000007;   // reached from the menu
    EXPECT_FALSE(ZoomSteps::Toolbar(v, "文字を拡大").apply);
    ZoomSteps::Step down = ZoomSteps::Toolbar(v, "文字を縮小");
    EXPECT_TRUE(down.apply);
    EXPECT_EQ(down.value, v - 0.1);
    EXPECT_TRUE(ZoomSteps::Menu(v, 1).apply);
}

} // namespace
