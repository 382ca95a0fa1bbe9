/*
 * Checks the blending of drawn poses between two game states. Begin opens a new previous state
 * with its camera view and time, Record then keeps a pose for each object, and the Blend calls mix
 * what was kept with the current values by a fraction from 0 to 1. Whatever has no kept
 * counterpart comes back as it is now.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PoseHistory.h"

namespace hop {
namespace {

// Index 3, generation 1, scene 7.
constexpr ObjectId kBox{3, 1, 7};

DrawnPose At(float x, float degreesAboutY = 0.0f, float scale = 1.0f) {
    return {{x, 0, 0}, Quat::FromEuler({0, degreesAboutY, 0}), {scale, scale, scale}};
}

TEST(PoseHistoryTest, BlendsPoseViewAndTimeBetweenThePreviousStateAndTheCurrent) {
    PoseHistory history;
    CameraView before{{0, 10, -10}, {0, 0, 0}, 60.0f};
    history.Begin(before, 1.0);
    history.Record(kBox, At(0.0f, 0.0f, 1.0f));
    DrawnPose half = history.Blend(kBox, At(2.0f, 90.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(half.position.x, 1.0f);
    EXPECT_FLOAT_EQ(half.scale.y, 2.0f);
    EXPECT_NEAR(half.rotation.ToEuler().y, 45.0f, 1e-3f) << "the turn is halved, not its lerp";
    CameraView now{{4, 10, -10}, {2, 0, 0}, 40.0f};
    // A quarter of the way: eye x from 0 to 4 gives 1, field of view from 60 to 40 gives 55, and
    // time from 1 to 2 gives 1.25.
    CameraView view = history.BlendView(now, 0.25f);
    EXPECT_FLOAT_EQ(view.eye.x, 1.0f);
    EXPECT_FLOAT_EQ(view.target.x, 0.5f);
    EXPECT_FLOAT_EQ(view.fieldOfView, 55.0f);
    EXPECT_DOUBLE_EQ(history.BlendTime(2.0, 0.25f), 1.25);
}

TEST(PoseHistoryTest, ObjectsWithoutAPreviousPoseDrawWhereTheyAre) {
    PoseHistory history;
    EXPECT_FLOAT_EQ(history.Blend(kBox, At(2.0f), 0.5f).position.x, 2.0f) << "nothing kept yet";
    history.Begin({}, 0.0);
    history.Record(kBox, At(0.0f));
    // Same slot, next generation: matching by index alone would make the new object slide in from
    // the old one's place.
    const ObjectId reused{kBox.index, kBox.generation + 1, kBox.scene};
    EXPECT_FLOAT_EQ(history.Blend(reused, At(2.0f), 0.5f).position.x, 2.0f)
        << "a new object in a removed one's slot";
    EXPECT_FLOAT_EQ(history.Blend({kBox.index + 1, 1, 7}, At(2.0f), 0.5f).position.x, 2.0f)
        << "an object new in the last game frame";
    // A new Begin drops the poses of the state before, so the box has none until it is recorded
    // again.
    history.Begin({}, 0.0);
    EXPECT_FLOAT_EQ(history.Blend(kBox, At(2.0f), 0.5f).position.x, 2.0f)
        << "not drawn in the previous state (hidden then), only in an older one";
    history.Record(kBox, At(0.0f));
    history.Forget();
    EXPECT_FLOAT_EQ(history.Blend(kBox, At(2.0f), 0.5f).position.x, 2.0f) << "after a reload";
    CameraView now{{4, 10, -10}, {2, 0, 0}, 40.0f};
    EXPECT_FLOAT_EQ(history.BlendView(now, 0.5f).eye.x, 4.0f);
}

}  // namespace
}  // namespace hop
