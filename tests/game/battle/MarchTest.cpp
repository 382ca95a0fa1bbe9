#include <gtest/gtest.h>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "game/army/ArmyScene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

TEST(MarchTest, TwoSecondPauseThenTenUnitsASecondAtAnySteadyFrameRate) {
    struct Case {
        double frameTime;
        float distance;
        double marchSeconds;
    };
    for (Case c : {Case{1.0 / 60, 25, 2.5}, Case{1.0 / 30, 25, 2.5}, Case{1.0 / 60, 0, 0}}) {
        ArmyGame game({.squad = {{20, 1.5f, 28}}, .battlePoint = {0, 0, c.distance}});
        game.StartAndTap();
        double tapped = game.Harness().GetRuntime().Time();
        auto* player = game.Harness().Find<PlayerController>();
        ASSERT_TRUE(player->isRunningStarted);
        const SceneObject* group = game.Harness().Find<BallManager>()->ballsParent.Get();
        auto moved = [&] { return group->Position().z > 0.0f; };
        if (c.distance > 0) {
            ASSERT_TRUE(game.RunUntil(moved, 400, c.frameTime));
            EXPECT_NEAR(game.Harness().GetRuntime().Time() - tapped, 2.0, c.frameTime + 1e-9);
        }
        ASSERT_TRUE(game.RunUntil([&] { return player->isBattleStarted; }, 800, c.frameTime));
        double arrival = game.Harness().GetRuntime().Time() - tapped;
        EXPECT_NEAR(arrival, 2.0 + c.marchSeconds, c.frameTime + 1e-9) << c.frameTime;
        EXPECT_FALSE(player->isRunningStarted);
        Vec3 follower = game.Harness().Object("StackFollower")->Position();
        EXPECT_FLOAT_EQ(follower.z, c.distance) << "the camera target walks with the army";
    }
}

TEST(MarchTest, ArrivalClosesTheFieldFreesTheUnitsAndDrawsTargetsAmongThoseThere) {
    ArmyGame game(
        {.rows = 1, .columns = 3, .bodies = true, .squad = {{5, 1.5f, 10}, {8, 1.5f, 10}}});
    game.StartAndTap();
    auto* player = game.Harness().Find<PlayerController>();
    auto* level = game.Harness().Find<LevelController>();
    auto* army = game.Harness().Find<BallManager>();
    ASSERT_TRUE(game.RunUntil([&] { return player->isBattleStarted; }, 200));
    EXPECT_TRUE(level->endPlatform->FindChild("InvisibleWalls")->ActiveSelf());
    ASSERT_EQ(player->enemies.size(), 2u);
    EXPECT_EQ(player->enemies[0].Get(), game.SquadUnit(0));
    EXPECT_EQ(player->enemies[1].Get(), game.SquadUnit(1));
    constexpr int32_t kArrival = 84;
    for (const Ref<Enemy>& ref : level->enemies) {
        const Enemy* unit = ref.Get();
        EXPECT_EQ(unit->rb.Get(), unit->Object().GetComponent<RigidBody>());
        EXPECT_EQ(unit->rb->Constraints(), kArrival);
        EXPECT_TRUE(unit->animator->GetBool("isRunning"));
        bool targetsArmy = false;
        for (const Ref<Ball>& ball : army->balls) {
            targetsArmy |= unit->aimedEnemy == ball->ball;
        }
        EXPECT_TRUE(targetsArmy);
    }
    for (const Ref<Ball>& ref : army->balls) {
        EXPECT_EQ(ref->rb->Constraints(), kArrival);
        EXPECT_TRUE(ref->aimedEnemy == player->enemies[0] || ref->aimedEnemy == player->enemies[1]);
        EXPECT_TRUE(ref->animator->GetBool("isRunning"));
    }
}

TEST(MarchTest, StrengthGoesToTheLargerSideTiesFavouringTheArmy) {
    struct Case {
        int army;
        float armyHealth;
        float armyMass;
        float enemyMass;
    };
    for (Case c : {Case{5, 25, 1, 2}, Case{4, 10, 2, 1}}) {
        std::vector<Vec3> squad;
        for (int i = 0; i < 5; ++i) {
            squad.push_back({static_cast<float>(i) * 3, 1.5f, 28});
        }
        ArmyGame game({.rows = 1, .columns = c.army, .bodies = true, .squad = squad});
        game.StartAndTap();
        auto* player = game.Harness().Find<PlayerController>();
        ASSERT_TRUE(game.RunUntil([&] { return player->isBattleStarted; }, 200));
        game.Frames(30);  // the arrival tail assigns nothing more
        for (const Ref<Ball>& ref : game.Harness().Find<BallManager>()->balls) {
            EXPECT_FLOAT_EQ(ref->health, c.armyHealth) << c.army;
            EXPECT_FLOAT_EQ(ref->rb->Mass(), c.armyMass) << c.army;
        }
        for (const Ref<Enemy>& ref : game.Harness().Find<LevelController>()->enemies) {
            EXPECT_FLOAT_EQ(ref->health, 10.0f) << c.army;
            EXPECT_FLOAT_EQ(ref->rb->Mass(), c.enemyMass) << c.army;
        }
    }
}

TEST(MarchTest, ArrivalWithoutEnemiesIsAVictoryAndTheMarchStops) {
    ArmyGame game({.rows = 1, .columns = 2, .bodies = true, .battlePoint = {0, 0, 5}});
    game.StartAndTap();
    auto* player = game.Harness().Find<PlayerController>();
    auto* gameManager = game.Harness().Find<GameManager>();
    ASSERT_TRUE(game.RunUntil([&] { return gameManager->isGameFinished; }, 300));
    EXPECT_TRUE(gameManager->isPlayerWon);
    EXPECT_FALSE(player->isBattleStarted);
    EXPECT_TRUE(player->isBattleFinished);
    auto* army = game.Harness().Find<BallManager>();
    ASSERT_EQ(army->balls.size(), 2u);
    EXPECT_TRUE(army->balls[0]->animator->GetBool("isWon"));
    game.Frames(1);
    EXPECT_FALSE(army->balls[0]->rb) << "the winners' bodies are gone";
    // The copies already waiting finish within 2 s; the end screen and confetti within 3 s.
    game.Frames(200);
    EXPECT_EQ(Engine().routines->Count(), 0u);
    EXPECT_EQ(game.EventsOf(kOutcomeReport).size(), 1u);
    EXPECT_TRUE(army->balls[1]->animator->GetBool("isWon"));
    EXPECT_FALSE(army->balls[1]->animator->GetBool("isRunning"));
}

TEST(MarchTest, AnEmptyArmyAtArrivalGivesTheEnemiesNoTargets) {
    ArmyGame game({.rows = 1, .columns = 2, .bodies = true, .squad = {{5, 1.5f, 10}}});
    game.StartAndTap();
    game.Harness().Find<BallManager>()->balls.clear();
    auto* player = game.Harness().Find<PlayerController>();
    ASSERT_TRUE(game.RunUntil([&] { return player->isBattleFinished; }, 200));
    const Enemy* enemy = game.Harness().Find<LevelController>()->enemies[0].Get();
    EXPECT_FALSE(enemy->aimedEnemy);
    EXPECT_EQ(enemy->Object().GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(game.EventsOf(kOutcomeReport).size(), 1u);
    EXPECT_TRUE(game.Harness().Find<GameManager>()->isPlayerFailed);
}

}  // namespace
}  // namespace hop::test
