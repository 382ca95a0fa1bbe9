/*
 * Checks that a gradient blends colour and alpha between their own sets of keys, and keeps the end
 * values outside them.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"

namespace hop {
namespace {

TEST(GradientTest, BlendsLinearlyBetweenKeysAndHoldsBeyondThem) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color{}) << "no keys: white";
    gradient.SetKeys({{{0.2f, 0.4f, 0.6f, 1}, 0.25f}, {{1.0f, 0.0f, 0.2f, 1}, 0.75f}},
                     {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    };
    // At 0.5, halfway between the colour keys at 0.25 and 0.75, red is (0.2 + 1.0) / 2 = 0.6.
    // Alpha has its keys at 0 and 1, so it is still blending at 0.75, where the colour has
    // stopped.
    const Case cases[] = {{0.0f, {0.2f, 0.4f, 0.6f, 1.0f}},
                          {0.5f, {0.6f, 0.2f, 0.4f, 0.5f}},
                          {0.75f, {1.0f, 0.0f, 0.2f, 0.25f}},
                          {1.0f, {1.0f, 0.0f, 0.2f, 0.0f}}};
    for (const Case& c : cases) {
        Color got = gradient.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.t;
    }
}

}  // namespace
}  // namespace hop
