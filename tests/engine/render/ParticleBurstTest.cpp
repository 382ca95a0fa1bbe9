/*
 * Follows a burst of flakes through its flight by stepping it by hand with a fixed frame time.
 * Throw creates the burst in the fixture's scene, Step calls Update once per frame, and the tests
 * then read the flakes' positions and scales.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleBurst.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {
namespace {

/// A burst thrown from (0, 10, 0), stepped frame by frame.
class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine().scene = &scene_;
        // With this step, 60 calls of Update make one second.
        Engine().clock.deltaTime = 1.0f / 60.0f;
    }
    void TearDown() override { Engine().scene = nullptr; }

    /// A burst at (0, 10, 0), aimed at aim (none: itself); it wakes as it is added.
    ParticleBurst* Throw(const SceneObject* aim, float lifetime = 3.0f) {
        SceneObject* object = scene_.CreateObject("Confetti");
        object->SetPosition({0, 10, 0});
        auto* burst = object->AddComponent<ParticleBurst>();
        burst->aimAt = aim;
        burst->lifetime = lifetime;
        // The aim and lifetime are assigned before this call, so they are in place when it runs.
        burst->Awake();
        return burst;
    }

    static void Step(ParticleBurst& burst, int frames) {
        for (int i = 0; i < frames; ++i) {
            burst.Update();
        }
    }

    Scene scene_;
};

TEST_F(ParticleBurstTest, FlakesFlyUpThenFallWithoutTouchingTheGamesRandomNumbers) {
    Engine().random.Seed(5);
    // A separate generator with the same seed tells which number the game's own must give next if
    // the burst has drawn nothing from it.
    uint32_t expected = Random(5).NextBits();
    // The two runs of steps below add up to 630 frames, or 10.5 s, so a life of 20 s keeps the
    // flakes from running out while they fall.
    ParticleBurst* burst = Throw(nullptr, 20.0f);
    ASSERT_EQ(burst->Flakes().size(), 60u);
    EXPECT_EQ(Engine().random.NextBits(), expected) << "the game's sequence is untouched";

    Step(*burst, 30);
    float highest = 0.0f;
    for (const auto& flake : burst->Flakes()) {
        highest = std::max(highest, flake.position.y);
    }
    EXPECT_GT(highest, 12.0f) << "thrown up";
    Step(*burst, 600);
    for (const auto& flake : burst->Flakes()) {
        EXPECT_LT(flake.position.y, 10.0f) << "and falling";
    }
}

TEST_F(ParticleBurstTest, FlakesComeDownAroundTheirAimFarFromTheBurst) {
    SceneObject* aim = scene_.CreateObject("ArmyFocus");
    aim->SetPosition({-3, 8, 20});
    ParticleBurst* burst = Throw(aim);
    // Never thrown: it only supplies the default flight time and spread, which Throw leaves as
    // they are.
    ParticleBurst defaults;
    // By the end of the flight every flake is over the aim, within the spread (and the drift
    // of the longest flights).
    Step(*burst, static_cast<int>(defaults.flightSeconds * 1.15f * 60.0f));
    for (const auto& flake : burst->Flakes()) {
        // Horizontal distance from the aim at x = -3, z = 20; height is checked separately.
        float across = std::hypot(flake.position.x + 3.0f, flake.position.z - 20.0f);
        EXPECT_LT(across, defaults.spread + 1.5f);
        EXPECT_GT(flake.position.y, 8.0f) << "above the aim";
    }
}

TEST_F(ParticleBurstTest, FlakesShrinkAwayWhenTheirLifeRunsOut) {
    ParticleBurst* burst = Throw(nullptr, 2.0f);
    // One second is half of the 2 s life, and the next 60 frames bring it to its end.
    Step(*burst, 60);
    for (const auto& flake : burst->Flakes()) {
        EXPECT_EQ(flake.scale, 1.0f) << "full size for most of its life";
    }
    Step(*burst, 60);
    for (const auto& flake : burst->Flakes()) {
        EXPECT_EQ(flake.scale, 0.0f) << "spent after its life";
    }
}

}  // namespace
}  // namespace hop
