#include <gtest/gtest.h>

#include "common/VectorMath.h"
#include "game/army/ArmyScene.h"
#include "game/flow/LevelController.h"
#include "game/stacking/AIController.h"

namespace hop::test {
namespace {

/// A rival level of three units, loaded but not started: only the rival's falling-off pass
/// runs, and the test calls the level's operations as the player's game would.
class EnemySideTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<ArmyGame>(ArmyOptions{.rows = 1, .columns = 3, .rival = true});
        game_->Frames(1);
        rival_ = game_->Harness().Find<AIController>();
        level_ = game_->Harness().Find<LevelController>();
    }
    SceneObject& Unit(size_t index) { return *rival_->balls[index]->enemy.Get(); }

    std::unique_ptr<ArmyGame> game_;
    AIController* rival_ = nullptr;
    LevelController* level_ = nullptr;
};

TEST_F(EnemySideTest, FallingOffDuringStackingLeavesTheArmyButNotTheEnemySide) {
    Enemy* fallen = rival_->balls[0].Get();
    Unit(0).SetPosition({-19.5f, -5, 10.5f});
    game_->Frames(5);
    EXPECT_EQ(rival_->balls.size(), 2u);
    EXPECT_EQ(level_->enemies.size(), 3u);
    EXPECT_TRUE(fallen->isDead);
    EXPECT_EQ(fallen->Object().Parent(), rival_->ballsParent->Parent());

    rival_->balls.clear();
    game_->Frames(5);
    EXPECT_EQ(level_->enemies.size(), 3u) << "an empty rival army is no failure";
}

TEST_F(EnemySideTest, EndOfStackingMovesTheRivalAndRebuildsItsSideFacingThePlayer) {
    Unit(0).SetPosition({-19.5f, -5, 10.5f});
    game_->Frames(1);
    // Below the threshold right at the end of stacking: falls in the rebuild's own pass.
    Enemy* late = rival_->balls[1].Get();
    Unit(1).SetPosition({-18.5f, -5, 10.5f});
    Vec3 before = rival_->Object().Position();
    level_->SetAIPosition();
    Vec3 after = rival_->Object().Position();
    EXPECT_FLOAT_EQ(after.x, -30.0f);
    EXPECT_FLOAT_EQ(after.y, before.y) << "the height stays";
    EXPECT_FLOAT_EQ(after.z, 20.0f);
    EXPECT_TRUE(late->isDead);
    ASSERT_EQ(level_->enemies.size(), 1u);
    EXPECT_EQ(level_->enemies[0], rival_->balls[0]);
    Vec3 facing = Unit(0).EulerAngles();
    EXPECT_NEAR(facing.y, 180.0f, 1e-3f);
    EXPECT_NEAR(facing.x, 0.0f, 1e-3f);
}

TEST_F(EnemySideTest, RivalArmyGlidesAtFiveUnitsASecondAndStopsOnItsPoint) {
    SceneObject& group = *rival_->ballsParent.Get();
    SceneObject& point = *rival_->AI_BattleStartPoint.Get();
    Vec3 start = group.Position();
    game_->Frames(1);
    level_->RunToBattlePoint();
    EXPECT_NEAR(Distance(group.Position(), start), 5.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(rival_->balls[2]->animator->GetBool("isRunning"));
    for (int i = 0; i < 2000 && !(group.Position() == point.Position()); ++i) {
        level_->RunToBattlePoint();
    }
    ASSERT_TRUE(group.Position() == point.Position());
    rival_->balls[0]->animator->SetBool("isRunning", false);
    level_->RunToBattlePoint();
    EXPECT_TRUE(group.Position() == point.Position());
    EXPECT_FALSE(rival_->balls[0]->animator->GetBool("isRunning")) << "arrived: no more steps";
}

}  // namespace
}  // namespace hop::test
