#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/army/ArmyScene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/stacking/AIController.h"

namespace hop::test {
namespace {

void ExpectAt(const SceneObject* object, Vec3 expected) {
    ASSERT_NE(object, nullptr);
    Vec3 at = object->Position();
    EXPECT_FLOAT_EQ(at.x, expected.x) << object->Path();
    EXPECT_FLOAT_EQ(at.y, expected.y) << object->Path();
    EXPECT_FLOAT_EQ(at.z, expected.z) << object->Path();
}

TEST(FormationTest, ThreeRowsOfTwoStandRowByRowFromTheFixedCorner) {
    ArmyGame game({.rows = 3, .columns = 2, .bodies = true});
    game.Frames(1);
    const BallManager* army = game.Harness().Find<BallManager>();
    ASSERT_EQ(army->balls.size(), 6u);
    const Vec3 expected[] = {{-4.5f, 1.5f, -4.5f}, {-3.5f, 1.5f, -4.5f}, {-4.5f, 1.5f, -3.5f},
                             {-3.5f, 1.5f, -3.5f}, {-4.5f, 1.5f, -2.5f}, {-3.5f, 1.5f, -2.5f}};
    for (size_t i = 0; i < 6; ++i) {
        const Ball* unit = army->balls[i].Get();
        ASSERT_NE(unit, nullptr);
        ExpectAt(unit->ball.Get(), expected[i]);
        EXPECT_EQ(unit->ball.Get(), &unit->Object()) << "the copy refers to itself";
        EXPECT_EQ(unit->rb.Get(), unit->Object().GetComponent<RigidBody>());
        EXPECT_EQ(unit->Object().Parent(), army->ballsParent.Get());
        const SceneObject* body = unit->Object().FindChild("Stickman_04");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetComponent<SkinnedMeshRenderer>()->material.name, "P0");
    }
}

TEST(FormationTest, RivalGridStartsAtItsOwnCornerAndFillsBothLists) {
    ArmyGame game({.rows = 3, .columns = 2, .squad = {{5, 1.5f, 5}}, .rival = true});
    game.Frames(1);
    const AIController* rival = game.Harness().Find<AIController>();
    const LevelController* level = game.Harness().Find<LevelController>();
    ASSERT_EQ(rival->balls.size(), 6u);
    ASSERT_EQ(level->enemies.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(level->enemies[i], rival->balls[i]);
        const Enemy* unit = rival->balls[i].Get();
        float column = static_cast<float>(i % 2);
        float row = static_cast<float>(i / 2);
        ExpectAt(unit->enemy.Get(), {column - 19.5f, 1.5f, row + 10.5f});
        EXPECT_EQ(unit->Object().Parent(), rival->ballsParent.Get());
    }
    EXPECT_FALSE(game.SquadUnit(0)->Parent()->ActiveSelf()) << "the standard squad is hidden";
    EXPECT_TRUE(game.Harness().Find<GameManager>()->skyLine->ActiveSelf());
}

TEST(FormationTest, StandardSquadIsTheEnemySideInChildOrder) {
    ArmyGame game({.squad = {{5, 1.5f, 5}, {6, 1.5f, 5}, {7, 1.5f, 5}}});
    game.Frames(1);
    const LevelController* level = game.Harness().Find<LevelController>();
    ASSERT_EQ(level->enemies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(&level->enemies[i]->Object(), game.SquadUnit(i));
    }
    const SceneObject* body = game.SquadUnit(0)->FindChild("Stickman_04");
    EXPECT_EQ(body->GetComponent<SkinnedMeshRenderer>()->material.name, "E0");
    EXPECT_FALSE(game.Harness().Find<GameManager>()->skyLine->ActiveSelf());
}

TEST(FormationTest, EmptyArmyFailsOnTheFirstFrameAndOnlyOnce) {
    for (bool rival : {false, true}) {
        ArmyGame game({.rows = 0, .columns = 3, .rival = rival});
        game.Frames(1);
        EXPECT_TRUE(game.Harness().Find<GameManager>()->isPlayerFailed) << rival;
        EXPECT_TRUE(game.Harness().Find<LevelController>()->enemies.empty()) << rival;
        game.Frames(30);
        EXPECT_EQ(game.EventsOf(kOutcomeReport).size(), 1u) << rival;
        EXPECT_EQ(game.EventsOf(EventKind::Haptic).size(), 1u) << rival;
        EXPECT_EQ(game.Sounds(), std::vector<std::string>{"Defeat"}) << rival;
    }
}

}  // namespace
}  // namespace hop::test
