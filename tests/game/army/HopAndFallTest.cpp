#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/army/ArmyScene.h"
#include "game/army/BallManager.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

/// A started game, one tap in (stacking goes on), the sliding block resting 25 units out
/// along +Z: the next movement's hop zone lies within 1.5 block depths (6 units) of z = -4.
class HopAndFallTest : public ::testing::Test {
protected:
    void Start(ArmyOptions options) {
        options.target = 5;
        game_ = std::make_unique<ArmyGame>(options);
        game_->StartAndTap();
        player_ = game_->Harness().Find<PlayerController>();
        army_ = game_->Harness().Find<BallManager>();
    }
    SceneObject& Unit(size_t index) { return *army_->balls[index]->ball.Get(); }
    bool Jumped(size_t index) { return army_->balls[index]->animator->GetBool("isJumped"); }
    long JumpSounds() {
        auto sounds = game_->Sounds();
        return std::count(sounds.begin(), sounds.end(), "Jump");
    }
    void SlideTo(float z) { player_->currentBlock->SetPosition({-4, 1.5f, z}); }

    std::unique_ptr<ArmyGame> game_;
    PlayerController* player_ = nullptr;
    BallManager* army_ = nullptr;
};

TEST_F(HopAndFallTest, OneHopPerApproachWithItsForceAndOneSecondOfJumpPose) {
    Start({.rows = 1, .columns = 2, .bodies = true, .unitMass = 2.0f});
    SlideTo(21.0f);
    game_->Frames(1);
    EXPECT_EQ(JumpSounds(), 0);
    SlideTo(2.0f);  // exactly 1.5 depths beyond the resting point: near
    game_->Frames(1);
    EXPECT_EQ(JumpSounds(), 2) << "one per unit";
    EXPECT_TRUE(Jumped(0));
    game_->Frames(3);
    // 500 for one 0.02 s step on 2 kg, without gravity in this scene.
    EXPECT_NEAR(army_->balls[0]->rb->Velocity().y, 5.0f, 1e-3f);
    EXPECT_NEAR(army_->balls[1]->rb->Velocity().y, 5.0f, 1e-3f);
    game_->Frames(56);
    EXPECT_EQ(JumpSounds(), 2) << "no second hop while the block stays near";
    EXPECT_TRUE(Jumped(1)) << "59 frames after the hop";
    game_->Frames(1);
    EXPECT_FALSE(Jumped(0)) << "60 frames: one second";
    EXPECT_FALSE(Jumped(1));

    SlideTo(2.01f);
    game_->Frames(1);
    SlideTo(0.0f);
    game_->Frames(1);
    EXPECT_EQ(JumpSounds(), 4) << "leaving the zone rearms the hop";
}

TEST_F(HopAndFallTest, UnitExactlyAtTheThresholdStaysAndOneBelowFalls) {
    Start({.rows = 1, .columns = 2});
    // The sliding block's centre is at 1.5 and the falling-off distance is 1.5.
    ASSERT_FLOAT_EQ(player_->currentBlock->Position().y, 1.5f);
    Unit(0).SetPosition({-4.5f, 0.0f, -4.5f});
    Unit(1).SetPosition({-3.5f, 1.5f, -4.5f});
    game_->Frames(1);
    ASSERT_EQ(army_->balls.size(), 2u);
    Unit(0).SetPosition({-4.5f, -0.001f, -4.5f});
    game_->Frames(1);
    ASSERT_EQ(army_->balls.size(), 1u);
    EXPECT_FLOAT_EQ(Unit(0).Position().x, -3.5f) << "the unit left standing is the other one";
}

TEST_F(HopAndFallTest, NeighboursCrossingTogetherLeaveInTwoFrames) {
    Start({.rows = 1, .columns = 3});
    Unit(0).SetPosition({-4.5f, -1, -4.5f});
    Unit(1).SetPosition({-3.5f, -1, -4.5f});
    game_->Frames(1);
    ASSERT_EQ(army_->balls.size(), 2u);
    EXPECT_FLOAT_EQ(Unit(0).Position().x, -3.5f) << "moved into the freed slot, tested next frame";
    game_->Frames(1);
    ASSERT_EQ(army_->balls.size(), 1u);
    EXPECT_FLOAT_EQ(Unit(0).Position().x, -2.5f);
}

TEST_F(HopAndFallTest, FallenUnitBecomesALooseDeadSpherePushedForward) {
    for (int type : {1, 0}) {
        Start({.rows = 1, .columns = 2, .bodies = true, .ballTypeIndex = type});
        Ball* unit = army_->balls[0].Get();
        unit->animator->SetBool("isRunning", true);
        SceneObject& self = Unit(0);
        self.SetPosition({-4.5f, -1, -4.5f});
        game_->Frames(1);
        ASSERT_EQ(army_->balls.size(), 1u) << type;
        EXPECT_TRUE(unit->isDead);
        EXPECT_EQ(unit->animator->GetBool("isDead"), type == 1) << type;
        EXPECT_EQ(unit->animator->GetBool("isRunning"), type != 1) << type;
        EXPECT_EQ(self.Parent(), nullptr) << "left the army's group for its parent, the root";
        EXPECT_FLOAT_EQ(self.Position().x, -4.5f);
        EXPECT_EQ(self.GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(self.GetComponent<SphereCollider>(), nullptr);
        EXPECT_EQ(unit->rb->Constraints(), 0);
        game_->Frames(3);
        // 250 along its forward axis (+Z, it is unrotated) for one step on 1 kg.
        Vec3 velocity = unit->rb->Velocity();
        EXPECT_NEAR(velocity.z, 5.0f, 1e-3f) << type;
        EXPECT_NEAR(velocity.x, 0.0f, 1e-3f) << type;
    }
}

}  // namespace
}  // namespace hop::test
