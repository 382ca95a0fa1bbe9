#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/VectorMath.h"
#include "engine/events/EventLog.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/RivalScene.h"

namespace hop::test {
namespace {

constexpr double kFrame = GameHarness::kFrameTime;
/// The rival's starting block and where its first sliding block turns.
constexpr Vec3 kStartBlock{-15, 0.5f, 15};
constexpr Vec3 kFirstRestingPoint{-15, 1.5f, 15};
constexpr Vec3 kFirstFarPoint{-15, 1.5f, 40};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

/// The waits of count routines started one after another, at counter, from drawn.
std::vector<double> DrawWaits(Random drawn, int32_t counter, int count) {
    std::vector<double> waits;
    for (int i = 0; i < count; ++i) {
        double wait = 0.0;
        if (counter <= 5) {
            wait = drawn.Range(1.0f, 2.0f);
        } else if (counter <= 9) {
            wait = drawn.Range(0.5f, 1.25f);
        }
        waits.push_back(wait);
    }
    return waits;
}

TEST(RivalStackingTest, BeforeStartTheFirstBlockWaitsAtItsFarEndAndTheCounterIsOne) {
    RivalGame game({.rows = 2, .columns = 2});
    AIController& rival = game.Rival();
    SceneObject* start = game.Harness().Object("RivalBlock");
    ASSERT_NE(start, nullptr);
    game.Frames(59);
    EXPECT_EQ(rival.stackCounter, 1);
    EXPECT_EQ(rival.lastBlock.Get(), start);
    ExpectNear(start->Position(), kStartBlock, "the starting block stays uncut");
    ExpectNear(start->LocalScale(), {10, 1, 10}, "the starting block stays uncut");
    EXPECT_EQ(start->GetComponent<MeshRenderer>()->material.name, "S0") << "the stack material";
    ASSERT_TRUE(rival.currentBlock);
    EXPECT_EQ(rival.currentBlock->Name(), "0");
    EXPECT_EQ(rival.currentBlock->Parent(), &rival.Object());
    ExpectNear(rival.currentBlock->Position(), kFirstFarPoint, "first sliding block");
    EXPECT_EQ(rival.currentBlock->GetComponent<MeshRenderer>()->material.name, "S0");
    ASSERT_TRUE(rival.fallingBlock);
    EXPECT_EQ(rival.fallingBlock->Parent(), nullptr) << "the still twin stays out of the tower";
    ExpectNear(rival.fallingBlock->Position(), kStartBlock, "still twin");
    EXPECT_FALSE(rival.areBallsJumped);
    EXPECT_FALSE(rival.isNewInputEntered);
    EXPECT_EQ(game.Routines(), 0u);
}

TEST(RivalStackingTest, OneHopStartsOneTapRoutinePerUnitOfTheArmyAndPlaysNoSound) {
    RivalGame game({.rows = 1, .columns = 3, .bodies = true});
    AIController& rival = game.Rival();
    rival.balls[0]->enemy->SetPosition({-19.5f, -5, 10.5f});  // falls off before the hop
    game.Frames(1);
    game.Start();
    ASSERT_EQ(rival.balls.size(), 2u);
    Random drawn;
    size_t before = game.Routines();
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    EXPECT_EQ(game.Routines(), before + 2);
    game.Frames(2);
    for (const Ref<Enemy>& unit : rival.balls) {
        // 500 for one 0.02 s step on 1 kg, without gravity in this scene.
        EXPECT_NEAR(unit->rb->Velocity().y, 10.0f, 1e-3f);
    }
    game.Frames(28);
    EXPECT_EQ(game.Routines(), before + 2) << "the latch holds: one hop per approach";
    for (const Event& event : game.Harness().GetRuntime().Events().All()) {
        EXPECT_NE(event.kind, EventKind::Sound) << event.name;
    }
}

TEST(RivalStackingTest, TapRoutineWaitsInTheWindowOfItsCounter) {
    // Odd counters slide in along Z, even ones along X, where the first frame is already near.
    for (int32_t counter : {1, 5, 6, 9, 10, 13}) {
        RivalGame game({});
        AIController& rival = game.Rival();
        rival.stackCounter = counter;
        game.Start();
        Random drawn;
        ASSERT_TRUE(game.RunUntilHop(120, drawn)) << counter;
        double hop = game.Time();
        Random afterHop = Engine().random;
        double wait = DrawWaits(drawn, counter, 1)[0];
        if (counter < 10) {
            ASSERT_TRUE(game.RunUntilTap(counter, 200)) << counter;
        }
        ASSERT_EQ(rival.stackCounter, counter + 1) << counter;
        double waited = game.Time() - hop;
        EXPECT_GE(waited, wait - 1e-9) << counter;
        EXPECT_LT(waited, wait + kFrame) << counter;
        if (counter >= 10) {
            EXPECT_EQ(afterHop.NextBits(), drawn.NextBits()) << "no wait is drawn from 10 on";
        }
    }
}

TEST(RivalStackingTest, RoutineThatOutlastsTheTapToSixWaitsAgainInTheShorterWindow) {
    // At 4 units a second the next block is far from its hop until every wait here has ended.
    RivalGame game({.columns = 2, .speed = 4});
    AIController& rival = game.Rival();
    rival.stackCounter = 5;
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(240, drawn));
    double hop = game.Time();
    double first = drawn.Range(1.0f, 2.0f);
    double second = drawn.Range(1.0f, 2.0f);
    double again = drawn.Range(0.5f, 1.25f);  // drawn when the later first wait ends
    ASSERT_TRUE(game.RunUntilTap(5, 200));
    EXPECT_NEAR(game.Time() - hop, std::min(first, second), kFrame);
    while (game.Routines() > 0 && game.Time() - hop < 5.0) {
        game.Frames(1);
    }
    EXPECT_GE(game.Time() - hop, std::max(first, second) + again - 1e-9);
    EXPECT_LT(game.Time() - hop, std::max(first, second) + again + 2 * kFrame);
    EXPECT_EQ(rival.stackCounter, 6) << "the block had not touched its resting point since";
}

TEST(RivalStackingTest, OnlyTheFirstRoutineToEndAfterTheTouchTaps) {
    // 1.5 block lengths from its resting point at 20 units a second, the block touches it
    // 0.75 s after the hop, before any wait ends; the next block needs 1.25 s to touch its own.
    RivalGame game({.rows = 3, .columns = 3});
    AIController& rival = game.Rival();
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    double hop = game.Time();
    std::vector<double> waits = DrawWaits(drawn, 1, 9);
    double first = *std::min_element(waits.begin(), waits.end());
    double last = *std::max_element(waits.begin(), waits.end());
    ASSERT_TRUE(game.RunUntilTap(1, 200));
    EXPECT_GE(game.Time() - hop, first - 1e-9);
    EXPECT_LT(game.Time() - hop, first + kFrame);
    while (game.Time() - hop < last + kFrame) {
        game.Frames(1);
    }
    EXPECT_EQ(rival.stackCounter, 2) << "every later routine found the tap already made";
}

TEST(RivalStackingTest, LateRoutinesTapTheNextBlockAndPassTheTargetWhileHidden) {
    // At 60 units a second the next block touches its resting point 0.42 s after a tap, while
    // the routines of the one hop still end over a whole second.
    RivalGame game({.rows = 3, .columns = 3, .speed = 60, .target = 2});
    AIController& rival = game.Rival();
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    double hop = game.Time();
    std::vector<double> waits = DrawWaits(drawn, 1, 9);
    std::sort(waits.begin(), waits.end());
    ASSERT_GT(waits.back() - waits.front(), 0.5) << "the seed spreads the waits";
    ASSERT_TRUE(game.RunUntilTap(1, 200));
    EXPECT_TRUE(rival.isStackingFinished);
    EXPECT_TRUE(rival.isRunningStarted);
    SceneObject* hidden = rival.currentBlock.Get();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    ASSERT_TRUE(game.RunUntilTap(2, 120));
    EXPECT_LT(game.Time() - hop, waits.back() + kFrame) << "a routine of the first hop tapped";
    EXPECT_EQ(rival.lastBlock.Get(), hidden);
    ASSERT_TRUE(rival.currentBlock);
    EXPECT_FALSE(rival.currentBlock->ActiveSelf()) << "a copy of a hidden block is hidden";
    EXPECT_NEAR(rival.currentBlock->Position().y, 3.5f, 1e-4f) << "one level higher";
    game.Frames(600);
    EXPECT_GE(rival.stackCounter, 3);
    EXPECT_EQ(game.Routines(), 0u) << "no hop starts a routine after completion";
}

TEST(RivalStackingTest, CompletionHidesTheBlockWhichSlidesOnWithoutHops) {
    RivalGame game({.target = 2, .ballTypeIndex = 1});
    AIController& rival = game.Rival();
    Animator& animator = *rival.balls[0]->animator.Get();
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    EXPECT_TRUE(animator.GetBool("isJumped")) << "the hop before completion";
    ASSERT_TRUE(game.RunUntilTap(1, 400));
    ASSERT_TRUE(rival.isStackingFinished);
    ASSERT_FALSE(rival.currentBlock->ActiveSelf());
    game.Frames(90);  // the hop's "isJumped" second runs out
    int latchCloses = 0;
    float travelled = 0.0f;
    for (int i = 0; i < 600; ++i) {
        bool wasJumped = rival.areBallsJumped;
        Vec3 before = rival.currentBlock->Position();
        game.Frames(1);
        latchCloses += !wasJumped && rival.areBallsJumped;
        travelled += Distance(before, rival.currentBlock->Position());
        EXPECT_FALSE(animator.GetBool("isJumped"));
    }
    EXPECT_GE(latchCloses, 1) << "the latch goes on working";
    EXPECT_GT(travelled, 100.0f) << "the hidden block slides on";
    EXPECT_EQ(rival.stackCounter, 2);
    EXPECT_EQ(game.Routines(), 0u);
}

TEST(RivalStackingTest, FromTheTenthBlockTheHopTapsAtOnceAndAMissEndsTheHopsOnItsAxis) {
    RivalGame game({});
    AIController& rival = game.Rival();
    rival.stackCounter = 11;
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    // The first approach taps inside the hop, 1.5 depths out: a miss, kept as it is.
    ASSERT_EQ(rival.stackCounter, 12);
    SceneObject* missed = rival.lastBlock.Get();
    ASSERT_NE(missed, nullptr);
    EXPECT_LT(missed->LocalScale().z, 0.0f);
    // The movement step of that frame already moved the new block toward the old resting
    // point.
    Vec3 spawn = missed->Position() + Vec3{-25, 1, 0};
    ExpectNear(rival.currentBlock->Position(),
               MoveTowards(spawn, kFirstRestingPoint, rival.blockMovementSpeed * kFrame),
               "new block after its first step");
    // Block 11's first approach passes; its second is tapped in the hop: negative width too.
    ASSERT_TRUE(game.RunUntilTap(12, 600));
    EXPECT_EQ(rival.stackCounter, 13);
    EXPECT_LT(rival.lastBlock->LocalScale().x, 0.0f);
    EXPECT_LT(rival.lastBlock->LocalScale().z, 0.0f);
    // Block 12 comes in along Z, where its depth is negative: it is never near, never tapped.
    Vec3 before = rival.currentBlock->Position();
    game.Frames(1200);
    EXPECT_EQ(rival.stackCounter, 13);
    EXPECT_FALSE(rival.areBallsJumped);
    EXPECT_EQ(game.Routines(), 0u);
    EXPECT_NE(rival.currentBlock->Position(), before) << "the block slides on";
    EXPECT_TRUE(missed->ActiveSelf()) << "a missed block stays in the tower";
    const GameManager* manager = game.Harness().Find<GameManager>();
    EXPECT_FALSE(manager->isGameFinished) << "the rival never fails the level";
    EXPECT_FALSE(rival.isStackingFinished);
}

TEST(RivalStackingTest, DecidedLevelStopsTheStepButAWaitingRoutineStillTaps) {
    RivalGame game({});
    AIController& rival = game.Rival();
    game.Start();
    Random drawn;
    ASSERT_TRUE(game.RunUntilHop(120, drawn));
    game.Harness().Find<PlayerController>()->SetFailCase();
    Vec3 stopped = rival.currentBlock->Position();
    game.Frames(10);
    ExpectNear(rival.currentBlock->Position(), stopped, "no movement once decided");
    // The first approach's routine places the block where it stopped; the next one stands at
    // its far end.
    ASSERT_TRUE(game.RunUntilTap(1, 200));
    ExpectNear(rival.lastBlock->Position(), {-15, 1.5f, Snap(stopped.z) / 2 + 7.5f}, "placed");
    Vec3 next = rival.currentBlock->Position();
    game.Frames(120);
    ExpectNear(rival.currentBlock->Position(), next, "the new block stands still");
    ExpectNear(next, rival.lastBlock->Position() + Vec3{-25, 1, 0}, "at its far end");
    EXPECT_EQ(rival.stackCounter, 2);
}

TEST(RivalStackingTest, RivalUnitFallingAfterItJoinedTheEnemySideLeavesIt) {
    RivalGame game({.rows = 2, .columns = 2});
    LevelController* level = game.Harness().Find<LevelController>();
    ASSERT_NE(level, nullptr);
    game.Harness().Find<PlayerController>()->isRunningStarted = true;  // stacking succeeded
    game.Rival().ResetAndReCreateEnemiesForBattle(level->enemies);
    ASSERT_EQ(level->enemies.size(), 4u);
    Enemy* fallen = level->enemies[1].Get();
    fallen->isDead = true;  // as the fall-off pass leaves a unit that dropped from its tower
    game.Frames(1);
    ASSERT_EQ(level->enemies.size(), 3u) << "otherwise the battle could never be won";
    for (const Ref<Enemy>& unit : level->enemies) {
        EXPECT_NE(unit.Get(), fallen);
    }
}

}  // namespace
}  // namespace hop::test
