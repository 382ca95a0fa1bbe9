#include <gtest/gtest.h>

#include "engine/render/ParticleBurst.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {
namespace {

TEST(ParticleBurstTest, FlakesFlyUpThenFallWithoutTouchingTheGamesRandomNumbers) {
    Scene scene;
    Engine().scene = &scene;
    Engine().random.Seed(5);
    uint32_t expected = Random(5).NextBits();
    SceneObject* object = scene.CreateObject("Confetti");
    object->SetPosition({0, 10, 0});
    auto* burst = object->AddComponent<ParticleBurst>();
    ASSERT_EQ(burst->Flakes().size(), 60u);
    EXPECT_EQ(Engine().random.NextBits(), expected) << "the game's sequence is untouched";

    Engine().clock.deltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) {
        burst->Update();
    }
    float highest = 0.0f;
    for (const auto& flake : burst->Flakes()) {
        highest = std::max(highest, flake.position.y);
    }
    EXPECT_GT(highest, 11.0f) << "thrown up";
    for (int i = 0; i < 600; ++i) {
        burst->Update();
    }
    for (const auto& flake : burst->Flakes()) {
        EXPECT_LT(flake.position.y, 10.0f) << "and falling";
    }
    Engine().scene = nullptr;
}

}  // namespace
}  // namespace hop
