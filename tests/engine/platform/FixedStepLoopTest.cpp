#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/SceneHarness.h"
#include "engine/EngineComponents.h"
#include "engine/platform/FixedStepLoop.h"
#include "engine/platform/Runtime.h"

namespace hop {
namespace {

constexpr double kStep = 1.0 / 60.0;

/// Counts the game frames and the pointer's presses and releases each one saw; with costs, each
/// game frame moves clock on by the next of them (seconds, repeating).
struct FrameCounter : FixedStepLoop::Hooks {
    void BeforeGameFrame(Runtime&, bool last) override { lasts += last ? 1 : 0; }
    bool AfterGameFrame(Runtime& runtime, std::string&) override {
        const Input& input = runtime.GetInput();
        if (!costs.empty()) {
            clock += costs[static_cast<size_t>(frames) % costs.size()];
        }
        ++frames;
        downs += input.PointerWentDown() ? 1 : 0;
        ups += input.PointerWentUp() ? 1 : 0;
        bothInOneFrame += input.PointerWentDown() && input.PointerWentUp() ? 1 : 0;
        return frames < stopAfter;
    }

    int frames = 0;
    int lasts = 0;
    int downs = 0;
    int ups = 0;
    int bothInOneFrame = 0;
    int stopAfter = 1 << 30;
    std::vector<double> costs;
    double clock = 0.0;
};

class FixedStepLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = std::make_unique<test::SceneHarness>(RegisterEngineComponents,
                                                      R"({"objects": [{"name": "Empty"}]})");
        ASSERT_TRUE(scene_->Loaded());
        runtime_ = &scene_->GetRuntime();
    }

    /// Advances one display frame of seconds; the game frames it ran.
    int Display(FixedStepLoop& loop, double seconds) {
        std::string error;
        EXPECT_TRUE(loop.Advance(*runtime_, seconds, counter_, error)) << error;
        return loop.FramesLastAdvance();
    }

    std::unique_ptr<test::SceneHarness> scene_;
    Runtime* runtime_ = nullptr;
    FrameCounter counter_;
};

struct Rate {
    double displaySeconds;
    /// Game frames of each display frame after the first, repeating.
    std::vector<int> pattern;
};

TEST_F(FixedStepLoopTest, DisplayRatesRunWholeGameFramesWithoutDrift) {
    const Rate rates[] = {
        {1.0 / 30.0, {2}},
        {1.0 / 60.0, {1}},
        {1.0 / 90.0, {0, 1, 1}},
        {1.0 / 120.0, {0, 1}},
        {1.0 / 144.0, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
        // Far beyond the cap: the game slows down instead of falling behind.
        {1.0, {FixedStepLoop::kMostFramesPerDisplay}},
        // A stall, a negative clock step or garbage runs nothing.
        {-0.5, {0}},
        {std::numeric_limits<double>::quiet_NaN(), {0}},
    };
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.displaySeconds);
        FixedStepLoop loop(kStep);
        int64_t start = runtime_->FramesRun();
        EXPECT_EQ(Display(loop, 0.0), 1) << "the first display frame shows a played frame";
        constexpr int kDisplayFrames = 36000;
        int64_t expected = 1;
        for (int i = 0; i < kDisplayFrames; ++i) {
            int due = rate.pattern[static_cast<size_t>(i) % rate.pattern.size()];
            ASSERT_EQ(Display(loop, rate.displaySeconds), due) << "display frame " << i;
            expected += due;
            EXPECT_GE(loop.Fraction(), 0.0f);
            EXPECT_LT(loop.Fraction(), 1.0f);
        }
        EXPECT_EQ(runtime_->FramesRun() - start, expected);
    }
}

TEST_F(FixedStepLoopTest, FractionIsTheLeftoverOfTheStepAndTheLastFrameIsMarked) {
    FixedStepLoop loop(kStep);
    EXPECT_EQ(Display(loop, 0.0), 1);
    EXPECT_FLOAT_EQ(loop.Fraction(), 0.0f);
    EXPECT_EQ(Display(loop, kStep / 4.0), 0);
    EXPECT_FLOAT_EQ(loop.Fraction(), 0.25f);
    EXPECT_EQ(Display(loop, kStep * 2.5), 2);
    EXPECT_FLOAT_EQ(loop.Fraction(), 0.75f);
    EXPECT_EQ(counter_.lasts, 2) << "one last frame per display frame that ran any";
    // Past the cap the extra whole steps are dropped, the leftover part of one is kept.
    EXPECT_EQ(Display(loop, kStep * 9.5), FixedStepLoop::kMostFramesPerDisplay);
    EXPECT_FLOAT_EQ(loop.Fraction(), 0.25f);
    EXPECT_EQ(runtime_->FramesRun(), 7);
}

TEST_F(FixedStepLoopTest, WorkBudgetRunsOnlyTheGameFramesThatFitAndDropsTheRest) {
    struct Case {
        const char* name;
        std::vector<double> costs;
        /// Game frames of the display frames after the first, which has no cost measured yet.
        int framesPerDisplay;
    };
    const Case cases[] = {
        {"cheap frames all fit", {0.001}, FixedStepLoop::kMostFramesPerDisplay},
        {"two fit in 8 ms at 3 ms", {0.003}, 2},
        {"one at 5 ms", {0.005}, 1},
        {"one over the budget alone still runs", {0.020}, 1},
        // Some frames do no physics step: the dear ones are still remembered.
        {"a cheap frame between dear ones", {0.006, 0.0005}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter_ = FrameCounter{};
        counter_.costs = c.costs;
        FixedStepLoop loop(kStep);
        loop.SetWorkBudget(0.008, [this] { return counter_.clock; });
        EXPECT_EQ(Display(loop, 0.0), 1);
        int64_t start = runtime_->FramesRun();
        constexpr int kDisplayFrames = 20;
        for (int i = 0; i < kDisplayFrames; ++i) {
            // A slow display: four steps due each time.
            int ran = Display(loop, kStep * 4.0);
            if (i > 0) {
                EXPECT_EQ(ran, c.framesPerDisplay) << "display frame " << i;
            }
            // What did not run is dropped, not owed: the next frame is due afresh.
            EXPECT_FLOAT_EQ(loop.Fraction(), 0.0f);
        }
        EXPECT_EQ(counter_.lasts, kDisplayFrames + 1) << "one last frame per display frame";
        EXPECT_LE(runtime_->FramesRun() - start, int64_t{c.framesPerDisplay} * kDisplayFrames +
                                                     FixedStepLoop::kMostFramesPerDisplay);
    }
}

TEST_F(FixedStepLoopTest, HookThatEndsTheRunStopsTheDisplayFrameBetweenGameFrames) {
    FixedStepLoop loop(kStep);
    counter_.stopAfter = 3;
    EXPECT_EQ(Display(loop, kStep * 4.0), 3);
    EXPECT_EQ(runtime_->FramesRun(), 3);
}

TEST_F(FixedStepLoopTest, DevicePressesAtEveryDisplayRateReachTheGameOnceEachOnAFrameOfTheirOwn) {
    // A player taps every fifth of a second: sometimes down and up within one display frame,
    // sometimes held over the next one.
    const double rates[] = {1.0 / 30.0, 1.0 / 60.0, 1.0 / 90.0, 1.0 / 120.0, 1.0 / 144.0, 1.0};
    for (double seconds : rates) {
        SCOPED_TRACE(seconds);
        counter_ = FrameCounter{};
        FixedStepLoop loop(kStep);
        Input& input = runtime_->GetInput();
        int taps = 0;
        double nextTap = 0.1;
        bool heldOver = false;
        for (double now = 0.0; taps < 30 || heldOver; now += seconds) {
            if (heldOver) {
                input.DevicePointerUp({1, 1});
                heldOver = false;
            } else if (now >= nextTap) {
                input.DevicePointerDown({1, 1});
                heldOver = taps % 2 == 1;
                if (!heldOver) {
                    input.DevicePointerUp({1, 1});
                }
                ++taps;
                nextTap = now + 0.2;
            }
            Display(loop, seconds);
        }
        // The last release may still wait for its frame.
        Display(loop, kStep * 2);
        EXPECT_EQ(counter_.downs, taps) << "no press lost or doubled";
        EXPECT_EQ(counter_.ups, taps) << "no release lost or doubled";
        EXPECT_EQ(counter_.bothInOneFrame, 0) << "a press is a frame of its own";
    }
}

}  // namespace
}  // namespace hop
