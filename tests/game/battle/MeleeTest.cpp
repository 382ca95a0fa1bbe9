#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/render/EffectBoard.h"
#include "engine/scene/Engine.h"
#include "game/army/ArmyScene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

/// Units that stay where they are put: the army's first unit stands at (-4.5, 1.5, -4.5) and
/// marches nowhere (its battle point is the group's own position), so the battle starts two
/// seconds after the tap with the distances the test chose.
class MeleeTest : public ::testing::Test {
protected:
    void Start(ArmyOptions options) {
        game_ = std::make_unique<ArmyGame>(options);
        game_->StartAndTap();
        player_ = game_->Harness().Find<PlayerController>();
        army_ = game_->Harness().Find<BallManager>();
        level_ = game_->Harness().Find<LevelController>();
        gameManager_ = game_->Harness().Find<GameManager>();
        ASSERT_TRUE(game_->RunUntil([&] { return player_->isBattleStarted; }, 200));
    }
    /// A squad unit d units along +X from the army's first unit.
    static Vec3 Beside(float d) { return GridPoint(0, 0) + Vec3{d, 0, 0}; }
    int Frame() const { return static_cast<int>(game_->Harness().GetRuntime().FramesRun()); }

    std::unique_ptr<ArmyGame> game_;
    PlayerController* player_ = nullptr;
    BallManager* army_ = nullptr;
    LevelController* level_ = nullptr;
    GameManager* gameManager_ = nullptr;
};

TEST_F(MeleeTest, ContactBeginsBelowTwoUnitsMeasuredBetweenTheUnits) {
    for (float d : {1.99f, 2.0f}) {
        Start({.squad = {Beside(d)}});
        game_->Frames(1);
        bool contact = d < 2.0f;
        Ball* unit = army_->balls[0].Get();
        EXPECT_EQ(unit->canMoveToBattle, !contact) << d;
        EXPECT_EQ(unit->animator->GetBool("isFighting"), contact) << d;
        EXPECT_EQ(level_->enemies[0]->animator->GetBool("isFighting"), contact) << d;
        auto sounds = game_->Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "HitSound"), contact ? 1 : 0) << d;
    }
}

TEST_F(MeleeTest, HealthAtExactlyZeroSurvivesAndAHarmlessTargetNeverKills) {
    // 1 v 1 is a tie: the army unit gets 15 more, so 20 in all, lost one per hit.
    Start(
        {.bodies = true, .armyHealth = 5, .armyDamage = 0, .enemyHealth = 1, .squad = {Beside(1)}});
    Ball* unit = army_->balls[0].Get();
    Enemy* enemy = level_->enemies[0].Get();
    ASSERT_TRUE(game_->RunUntil([&] { return unit->health <= 0.0f; }, 400));
    EXPECT_FLOAT_EQ(unit->health, 0.0f);
    EXPECT_FALSE(unit->isDead);
    EXPECT_TRUE(unit->Object().ActiveSelf());
    EXPECT_EQ(army_->balls.size(), 1u);
    game_->Frames(1);
    EXPECT_FLOAT_EQ(unit->health, -1.0f);
    EXPECT_TRUE(unit->isDead);
    EXPECT_FALSE(unit->Object().ActiveSelf());
    EXPECT_TRUE(army_->balls.empty());
    game_->Frames(120);
    EXPECT_FLOAT_EQ(unit->health, -1.0f) << "no hits after death";
    EXPECT_FLOAT_EQ(enemy->health, 1.0f) << "damage 0 never hurts";
    EXPECT_TRUE(gameManager_->isPlayerFailed);
    EXPECT_TRUE(player_->isBattleFinished);
    EXPECT_EQ(enemy->Object().GetComponent<RigidBody>(), nullptr) << "the winners stop";
    EXPECT_TRUE(enemy->animator->GetBool("isWon"));
}

TEST_F(MeleeTest, ContinuousContactDrainsInBurstsOfTwoSecondsOnePerFrame) {
    Start({.armyHealth = 1000, .enemyHealth = 1000, .squad = {Beside(1)}});
    Enemy* enemy = level_->enemies[0].Get();
    // Hits counted in 2-second windows from the first frame of contact.
    int hits[4] = {};
    float last = enemy->health;
    for (int frame = 0; frame < 480; ++frame) {
        game_->Frames(1);
        if (enemy->health < last) {
            EXPECT_FLOAT_EQ(last - enemy->health, 1.0f) << "one hit per frame";
            ++hits[frame / 120];
        }
        last = enemy->health;
    }
    EXPECT_EQ(hits[0], 0) << "the first routine hits 2 s after contact began";
    EXPECT_NEAR(hits[1], 120, 1);
    EXPECT_LE(hits[2], 1) << "the cooldown pause";
    EXPECT_NEAR(hits[3], 120, 1) << "the next burst";
}

TEST_F(MeleeTest, DrainHitsThrowSparksAtTheUnitHitAFewTimesASecondNotEveryFrame) {
    Start({.armyHealth = 1000, .enemyHealth = 1000, .squad = {Beside(1)}});
    const SceneObject& unit = army_->balls[0]->Object();
    const SceneObject& enemy = level_->enemies[0]->Object();
    const EffectBoard& board = *Engine().effects;
    auto sparksNow = [&] {
        int count = 0;
        for (const Effect& effect : board.Effects()) {
            if (effect.kind == EffectKind::Sparks && effect.startedAt == Engine().clock.time) {
                ++count;
                float nearest = std::min(Distance(effect.centre, unit.Position()),
                                         Distance(effect.centre, enemy.Position()));
                EXPECT_LT(nearest, 1.0f) << "the sparks fly from a unit being hit";
            }
        }
        return count;
    };
    int sparks[2] = {};
    for (int frame = 0; frame < 240; ++frame) {
        game_->Frames(1);
        sparks[frame / 120] += sparksNow();
    }
    EXPECT_EQ(sparks[0], 0) << "no hit before the first routine's";
    // 120 hits a unit in the burst, sparks at most every 0.3 s: 7 for each of the two.
    EXPECT_EQ(sparks[1], 14);
}

TEST_F(MeleeTest, HitSoundPlaysAtMostOncePerTenthOfASecond) {
    Start({.rows = 1,
           .columns = 2,
           .armyHealth = 1000,
           .enemyHealth = 1000,
           .squad = {Beside(0.5f)}});
    int from = Frame();
    game_->Frames(60);
    std::vector<int> frames;
    for (const Event& event : game_->EventsOf(EventKind::Sound)) {
        if (event.name == "HitSound" && event.frame >= from) {
            frames.push_back(static_cast<int>(event.frame));
        }
    }
    ASSERT_GE(frames.size(), 8u);
    EXPECT_LE(frames.size(), 10u);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 6) << "two army units in contact, one sound";
    }
}

TEST_F(MeleeTest, LostTargetsAreRenewedAmongLivingUnits) {
    Start({.rows = 1, .columns = 2, .squad = {Beside(6), Beside(9)}});
    game_->Frames(150);  // past the arrival tail, which redraws every frame
    SceneObject* fallenEnemy = game_->SquadUnit(0);
    fallenEnemy->SetActive(false);
    std::erase(level_->enemies, Ref<Enemy>(fallenEnemy->GetComponent<Enemy>()));
    SceneObject* fallenBall = &army_->balls[0]->Object();
    fallenBall->SetActive(false);
    std::erase(army_->balls, Ref<Ball>(fallenBall->GetComponent<Ball>()));
    game_->Frames(1);
    const SceneObject* survivor = army_->balls[0]->ball.Get();
    for (const Ref<Enemy>& ref : level_->enemies) {
        EXPECT_EQ(ref->aimedEnemy.Get(), survivor) << "drawn among living army units only";
    }
    // The snapshot still holds the dead enemy: one draw per frame until a living one.
    ASSERT_TRUE(game_->RunUntil(
        [&] { return army_->balls[0]->aimedEnemy.Get() == game_->SquadUnit(1); }, 200));
    game_->Frames(30);
    EXPECT_EQ(army_->balls[0]->aimedEnemy.Get(), game_->SquadUnit(1));
}

TEST_F(MeleeTest, RunningUnitsTurnUprightAtTenRadiansASecondUntilTheyFaceTheirTarget) {
    // The enemy stands behind the army unit and off to its side, so both turn a long way.
    for (double frameTime : {1.0 / 60.0, 1.0 / 25.0}) {
        Start({.squad = {Beside(-6) + Vec3{0, 0, -5}}});
        const SceneObject* units[2] = {&army_->balls[0]->Object(), game_->SquadUnit(0)};
        auto forwardOf = [](const SceneObject* unit) { return unit->Rotation().Rotate({0, 0, 1}); };
        auto toTarget = [&](int side) {
            Vec3 d = units[1 - side]->Position() - units[side]->Position();
            return Normalize(Vec3{d.x, 0, d.z});
        };
        Vec3 last[2] = {forwardOf(units[0]), forwardOf(units[1])};
        float maxTurn = 10.0f * static_cast<float>(frameTime);
        int fullTurns[2] = {};
        for (int frame = 0; frame < 60; ++frame) {
            game_->Frames(1, frameTime);
            for (int side = 0; side < 2; ++side) {
                Vec3 forward = forwardOf(units[side]);
                Vec3 up = units[side]->Rotation().Rotate({0, 1, 0});
                EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "upright, frame " << frame;
                float turned = std::acos(std::clamp(Dot(forward, last[side]), -1.0f, 1.0f));
                EXPECT_LE(turned, maxTurn + 1e-3f) << frameTime << " side " << side;
                fullTurns[side] += turned > maxTurn - 1e-3f ? 1 : 0;
                last[side] = forward;
            }
        }
        for (int side = 0; side < 2; ++side) {
            EXPECT_GE(fullTurns[side], 3) << "turns at the full rate while far off, side " << side;
            EXPECT_GT(Dot(last[side], toTarget(side)), 0.99999f) << "faces its target";
        }
    }
}

TEST_F(MeleeTest, BothSidesEmptiedInOneFrameLoseTheLevel) {
    // Health below zero even after the tie bonus: each unit dies at its first hit, whether or
    // not its target is still there to deal damage.
    Start({.armyHealth = -20, .enemyHealth = -1, .squad = {Beside(1)}});
    ASSERT_TRUE(game_->RunUntil([&] { return army_->balls.empty(); }, 400));
    EXPECT_TRUE(level_->enemies.empty()) << "both died in the same routine phase";
    game_->Frames(2);
    EXPECT_TRUE(gameManager_->isPlayerFailed);
    EXPECT_FALSE(gameManager_->isPlayerWon);
    auto outcomes = game_->EventsOf(kOutcomeReport);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(OutcomeWon(outcomes[0]));
}

}  // namespace
}  // namespace hop::test
