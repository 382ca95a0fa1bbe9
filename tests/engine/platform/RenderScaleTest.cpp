#include "engine/platform/RenderScale.h"

#include <gtest/gtest.h>

namespace hop {
namespace {

void Feed(RenderScale& scale, int frames, double frameMs) {
    for (int i = 0; i < frames; ++i) {
        scale.Observe(frameMs);
    }
}

TEST(RenderScaleTest, LongFramesLowerItStepByStepToTheLowest) {
    RenderScale scale;
    Feed(scale, RenderScale::kWindow, 33.0);
    EXPECT_DOUBLE_EQ(scale.Scale(), 1.0 - RenderScale::kStep);
    Feed(scale, RenderScale::kWindow * 20, 33.0);
    EXPECT_DOUBLE_EQ(scale.Scale(), RenderScale::kLowest);
}

TEST(RenderScaleTest, ShortFramesBringItBackOnlyAfterALongRun) {
    RenderScale scale;
    Feed(scale, RenderScale::kWindow * 2, 33.0);
    double lowered = scale.Scale();
    ASSERT_LT(lowered, 1.0);
    Feed(scale, RenderScale::kShortFramesToRaise - 1, 16.7);
    EXPECT_DOUBLE_EQ(scale.Scale(), lowered);
    Feed(scale, 1, 16.7);
    EXPECT_DOUBLE_EQ(scale.Scale(), lowered + RenderScale::kStep);
    Feed(scale, RenderScale::kShortFramesToRaise * 10, 16.7);
    EXPECT_DOUBLE_EQ(scale.Scale(), 1.0);
}

TEST(RenderScaleTest, AFewLongFramesInAWindowOrAHitchInTheRunChangeNothing) {
    RenderScale scale;
    for (int window = 0; window < 10; ++window) {
        Feed(scale, RenderScale::kLongFramesToLower - 1, 40.0);
        Feed(scale, RenderScale::kWindow - RenderScale::kLongFramesToLower + 1, 16.7);
    }
    EXPECT_DOUBLE_EQ(scale.Scale(), 1.0);

    Feed(scale, RenderScale::kWindow, 33.0);
    double lowered = scale.Scale();
    Feed(scale, RenderScale::kShortFramesToRaise - 1, 16.7);
    Feed(scale, 1, 25.0);
    Feed(scale, RenderScale::kShortFramesToRaise - 1, 16.7);
    EXPECT_DOUBLE_EQ(scale.Scale(), lowered);
}

}  // namespace
}  // namespace hop
