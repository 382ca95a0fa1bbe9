#include <gtest/gtest.h>

#include <cmath>

#include "common/Quat.h"
#include "common/Random.h"
#include "common/VectorMath.h"

namespace hop {
namespace {

TEST(PointEquality, UsesSquaredDistanceThreshold) {
    EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000009f));
    EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.00002f));
    EXPECT_TRUE(Vec3(0, 0, 0) != Vec3(0, 0.0001f, 0));
}

TEST(MoveTowards, LandsExactlyOnTargetWithinReach) {
    Vec3 target{3.1f, -2.7f, 0.3f};
    EXPECT_TRUE(MoveTowards(Vec3{3.0f, -2.7f, 0.3f}, target, 0.5f).SameBits(target));
    EXPECT_TRUE(MoveTowards(target, target, 0.0f).SameBits(target));
    Vec3 partway = MoveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 2.5f);
    EXPECT_FLOAT_EQ(partway.x, 2.5f);
    EXPECT_FLOAT_EQ(partway.y, 0.0f);
}

TEST(Snap, RoundsHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    for (Case c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{-2.5f, -2.0f}, Case{0.5f, 0.0f},
                   Case{1.5f, 2.0f}, Case{2.4999f, 2.0f}, Case{-3.6f, -4.0f}, Case{7.0f, 7.0f}}) {
        EXPECT_EQ(Snap(c.in), c.out) << c.in;
    }
}

TEST(RotateTowards, TurnsByAtMostTheGivenAngle) {
    Vec3 turned = RotateTowards({1, 0, 0}, {0, 0, 1}, 0.1f, 0.0f);
    EXPECT_NEAR(std::acos(Dot(Normalize(turned), {1, 0, 0})), 0.1f, 1e-5f);
    EXPECT_NEAR(Length(turned), 1.0f, 1e-5f);
    Vec3 arrived = RotateTowards({1, 0, 0}, {0, 0, 1}, 4.0f, 0.0f);
    EXPECT_TRUE(arrived == Vec3(0, 0, 1));
}

TEST(Euler, RoundTripsAndReadsBackInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},   {90, 180, 0}, {10, 20, 30},   {-30, 45, -60},
                          {0, 270, 0}, {350, 10, 5}, {45, -90, 120}, {0, 0, 359}};
    for (Vec3 angles : cases) {
        Quat q = Quat::FromEuler(angles);
        Vec3 back = q.ToEuler();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        Quat again = Quat::FromEuler(back);
        Vec3 probe{0.3f, -0.5f, 0.8f};
        EXPECT_TRUE(q.Rotate(probe) == again.Rotate(probe) ||
                    Distance(q.Rotate(probe), again.Rotate(probe)) < 1e-4f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    Vec3 back = Quat::FromEuler({-30, 45, -60}).ToEuler();
    EXPECT_NEAR(back.x, 330.0f, 1e-3f);
    EXPECT_NEAR(back.y, 45.0f, 1e-3f);
    EXPECT_NEAR(back.z, 300.0f, 1e-3f);
}

TEST(Euler, AppliesZThenXThenY) {
    // Z 90 takes +X to +Y; X 90 then takes +Y to +Z; Y 90 then takes +Z to +X.
    Vec3 v = Quat::FromEuler({90, 90, 90}).Rotate({1, 0, 0});
    EXPECT_TRUE(Distance(v, {1, 0, 0}) < 1e-5f);
    Vec3 w = Quat::FromEuler({0, 90, 0}).Rotate({0, 0, 1});
    EXPECT_TRUE(Distance(w, {1, 0, 0}) < 1e-5f);
}

TEST(LookRotation, PointsForwardAlongDirection) {
    Vec3 direction = Normalize({1, 0, 1});
    Vec3 forward = Quat::LookRotation(direction).Rotate({0, 0, 1});
    EXPECT_TRUE(Distance(forward, direction) < 1e-5f);
    EXPECT_NEAR(Quat::LookRotation(direction).ToEuler().y, 45.0f, 1e-3f);
}

TEST(RandomNumbers, StayInRangeAndReachBothEndsOfFloats) {
    Random random(7);
    bool sawZero = false;
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int32_t n = random.Range(5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        sawZero |= n == 0;
        sawTop |= n == 4;
        float f = random.Range(0.5f, 1.25f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.25f);
    }
    EXPECT_TRUE(sawZero && sawTop);
    EXPECT_EQ(random.Range(0), 0);
    EXPECT_EQ(Random(3).Range(1.0f, 1.0f), 1.0f);
}

TEST(RandomNumbers, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextBits();
        EXPECT_EQ(x, b.NextBits());
        differs |= x != c.NextBits();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace hop
