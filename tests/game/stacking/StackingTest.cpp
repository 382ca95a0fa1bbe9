/*
 * Drives the player's tower through real taps and checks where blocks land, how they are cut and
 * when stacking ends. The fixture loads a tower scene and presses start; a test then makes a first
 * tap, which places the starting block and brings in block 0, and puts each later block at a
 * chosen offset before tapping again. The expected sizes follow from that offset rounded to whole
 * units, with halves going to the even number. Blocks, twins and the player belong to the current
 * game, so pointers to them end with the next Start.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/GameHarness.h"
#include "game/TowerScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

constexpr float kTol = 1e-5f;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

/// A started game on a 4 x 1 x 4 starting block at the origin, blocks that stay where they are
/// put (speed 0) so a test can place the sliding block exactly.
class StackingTest : public ::testing::Test {
protected:
    // May be called several times in one test: each call replaces the game and looks the player up
    // again. The ASSERTs here leave only this helper, not the calling test.
    void Start(TowerOptions options = {}) {
        game_ = std::make_unique<GameHarness>(TowerScene(options));
        ASSERT_TRUE(game_->Loaded());
        game_->Frames(1);
        game_->Click("StartGame");
        player_ = game_->Find<PlayerController>();
        ASSERT_NE(player_, nullptr);
    }
    /// Puts the sliding block at offset from its resting point over the top block, then taps.
    void TapAt(Vec3 offset) {
        const SceneObject* top = player_->lastBlock.Get();
        ASSERT_NE(top, nullptr);
        // The resting point is one block height above the top block, and in layout 1 also one
        // block depth further along Z. Over the 4 x 1 x 4 starting block at (0, 0.5, 0) that gives
        // (0, 1.5, 0), or (0, 1.5, 4) in layout 1.
        Vec3 pos1 = top->Position() + Vec3{0, top->LocalScale().y, 0};
        if (player_->stackingDirectionIndex == 1) {
            pos1.z += top->LocalScale().z;
        }
        player_->currentBlock->SetPosition(pos1 + offset);
        game_->Tap();
    }

    std::unique_ptr<GameHarness> game_;
    PlayerController* player_ = nullptr;
};

TEST_F(StackingTest, FirstTapPlacesTheStartingBlockAndMakesBlockZeroOut25Units) {
    struct Case {
        int layout;
        Vec3 spawn;
        Vec3 follower;
    };
    // Each spawn is the resting point moved 25 units along the sliding axis: Z in layout 0, X in
    // layout 1.
    for (Case c : {Case{0, {0, 1.5f, 25}, {0, 2, 0}}, Case{1, {25, 1.5f, 4}, {0, 2, 0}}}) {
        Start({.layout = c.layout});
        SceneObject* start = player_->currentBlock.Get();
        game_->Tap();
        EXPECT_EQ(player_->stackCounter, 1);
        EXPECT_EQ(player_->lastBlock.Get(), start);
        ExpectNear(start->Position(), {0, 0.5f, 0}, "starting block stays");
        ExpectNear(start->LocalScale(), {4, 1, 4}, "starting block is not cut");
        ASSERT_TRUE(player_->fallingBlock);
        ExpectNear(player_->fallingBlock->Position(), {0, 0.5f, 0}, "twin");
        EXPECT_EQ(player_->fallingBlock->GetComponent<RigidBody>(), nullptr);
        ASSERT_TRUE(player_->currentBlock);
        EXPECT_EQ(player_->currentBlock->Name(), "0");
        ExpectNear(player_->currentBlock->Position(), c.spawn, "block 0");
        ExpectNear(game_->Object("StackFollower")->Position(), c.follower, "camera target");
    }
}

TEST_F(StackingTest, TapsBeforeStartAreIgnoredAndStartWorksOnce) {
    // A game of its own, because the fixture's Start would already have pressed the button.
    GameHarness game(TowerScene({.speed = 15}));
    auto* player = game.Find<PlayerController>();
    Vec3 start = player->currentBlock->Position();
    game.Tap();
    game.Frames(10);
    EXPECT_EQ(player->stackCounter, 0);
    ExpectNear(player->currentBlock->Position(), start, "no block moves before start");
    game.Click("StartGame");
    EXPECT_TRUE(game.Find<GameManager>()->isGameStarted);
    EXPECT_FALSE(game.Object("StartScreen"));
    EXPECT_TRUE(game.Object("GameScreen"));
    // Hidden by hand so that a second start taking effect would show it again and be noticed.
    game.Object("GameScreen")->SetActive(false);
    game.Find<GameManager>()->StartGame();
    EXPECT_FALSE(game.Object("GameScreen")) << "a second press changes nothing";
}

TEST_F(StackingTest, SlidingBlockTurnsExactlyAtTheRestingPoint) {
    Start({.speed = 15});
    game_->Tap();
    SceneObject* block = player_->currentBlock.Get();
    Vec3 pos1{0, 1.5f, 0};
    int frames = 0;
    // The comparison is exact to the bit, so a block that stopped just short or stepped over would
    // run into the 200 frame limit.
    while (!block->Position().SameBits(pos1) && frames < 200) {
        EXPECT_GE(block->Position().z, 0.0f) << "never passes the resting point";
        game_->Frames(1);
        ++frames;
    }
    EXPECT_TRUE(block->Position().SameBits(pos1));
    // At 60 frames a second each step is 15 / 60 = 0.25 units, so 25 units take 100 steps, and the
    // tap's own frame has already made the first.
    EXPECT_EQ(frames, 100 - 1) << "25 units at 15 per second, the tap frame's step included";
    game_->Frames(1);
    EXPECT_TRUE(player_->isFar);
    EXPECT_NEAR(block->Position().z, 0.25f, kTol);
}

TEST_F(StackingTest, PerfectTapKeepsTheWholeBlockAndDropsAnEmptyPiece) {
    Start();
    game_->Tap();
    // Taken before the tap, because the twin made by the previous tap is the one that becomes this
    // tap's cut piece.
    SceneObject* twin = player_->fallingBlock.Get();
    // 0.4 rounds to 0, so the block counts as exactly on the tower.
    TapAt({0, 0, 0.4f});
    SceneObject* placed = player_->lastBlock.Get();
    ExpectNear(placed->Position(), {0, 1.5f, 0}, "snapped onto the tower");
    ExpectNear(placed->LocalScale(), {4, 1, 4}, "nothing cut");
    ExpectNear(twin->LocalScale(), {4, 1, 0}, "piece of no depth");
    EXPECT_NE(twin->GetComponent<RigidBody>(), nullptr);
}

TEST_F(StackingTest, CutsKeepTheOverlapAndDropTheOverhangOnTheSideItCameFrom) {
    struct Case {
        const char* name;
        int layout;
        int tapsBefore;  // taps after the first, each perfect, so the parity is right
        Vec3 offset;
        Vec3 keptSize;
        Vec3 keptAt;  // relative to the resting point
        Vec3 pieceSize;
        Vec3 pieceAt;
    };
    // In the first case 1.5 rounds to 2, so the block spans 0 to 4 on Z over a tower spanning -2
    // to 2. The overlap 0 to 2 is kept, 2 deep and centred at 1, and the overhang 2 to 4 becomes
    // the piece centred at 3. The last case gives the same numbers because 2.5 also rounds to 2.
    const Case cases[] = {
        {"rising from +Z", 0, 0, {0, 0, 1.5f}, {4, 1, 2}, {0, 0, 1}, {4, 1, 2}, {0, 0, 3}},
        {"rising from -X", 0, 1, {-1.4f, 0, 0}, {3, 1, 4}, {-0.5f, 0, 0}, {1, 1, 4}, {-2.5f, 0, 0}},
        {"straight from +X", 1, 0, {1.2f, 0, 0}, {3, 1, 4}, {0.5f, 0, 0}, {1, 1, 4}, {2.5f, 0, 0}},
        {"straight from -X",
         1,
         1,
         {-2.6f, 0, 0},
         {1, 1, 4},
         {-1.5f, 0, 0},
         {3, 1, 4},
         {-3.5f, 0, 0}},
        {"half rounds to even", 0, 0, {0, 0, 2.5f}, {4, 1, 2}, {0, 0, 1}, {4, 1, 2}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        Start({.layout = c.layout});
        game_->Tap();
        // Perfect taps leave the size at 4 x 1 x 4, so every case is cut from a full block; they
        // only switch the side the next block comes from.
        for (int i = 0; i < c.tapsBefore; ++i) {
            TapAt({});
        }
        const SceneObject* top = player_->lastBlock.Get();
        // Worked out before the tap, since the tap makes the placed block the new top. The 4 is
        // the depth of the uncut top block in layout 1.
        Vec3 pos1 = top->Position() + Vec3{0, 1, c.layout == 1 ? 4.0f : 0.0f};
        SceneObject* twin = player_->fallingBlock.Get();
        TapAt(c.offset);
        const SceneObject* placed = player_->lastBlock.Get();
        ExpectNear(placed->LocalScale(), c.keptSize, c.name);
        ExpectNear(placed->Position(), pos1 + c.keptAt, c.name);
        ExpectNear(twin->LocalScale(), c.pieceSize, c.name);
        ExpectNear(twin->Position(), pos1 + c.pieceAt, c.name);
        EXPECT_NE(twin->GetComponent<RigidBody>(), nullptr) << c.name;
        EXPECT_FALSE(player_->isStackingFinished) << c.name;
    }
}

TEST_F(StackingTest, SnapOnTheOtherAxisCutsWithoutAPiece) {
    Start({.startPosition = "[1.5, 0.5, 0]", .startScale = "[3, 1, 4]"});
    game_->Tap();
    SceneObject* twin = player_->fallingBlock.Get();
    TapAt({0, 0, 0});  // the block slides on Z at x = 1.5, which snaps to 2
    const SceneObject* placed = player_->lastBlock.Get();
    // The tower spans 0 to 3 on X and the block snapped to 2 spans 0.5 to 3.5, so the overlap is
    // 2.5 wide and centred at 1.75.
    EXPECT_NEAR(placed->LocalScale().x, 2.5f, kTol);
    EXPECT_NEAR(placed->Position().x, 1.75f, kTol);
    ExpectNear(twin->LocalScale(), {3, 1, 0}, "the piece covers only the cut on Z");
}

TEST_F(StackingTest, ZeroWidthIsNoMissAndMakesNoPiece) {
    Start();
    game_->Tap();
    SceneObject* twin = player_->fallingBlock.Get();
    // An offset of the full depth leaves 4 - 4 = 0, the border case: only a negative remainder is
    // a miss.
    TapAt({0, 0, 4});
    EXPECT_NEAR(player_->lastBlock->LocalScale().z, 0.0f, kTol);
    EXPECT_EQ(twin->GetComponent<RigidBody>(), nullptr) << "the twin stays still";
    EXPECT_FALSE(player_->isStackingFinished);
    EXPECT_FALSE(game_->Find<GameManager>()->isGameFinished);
}

TEST_F(StackingTest, CompleteMissInRisingLayoutFailsAndRemovesTheBlock) {
    Start();
    game_->Tap();
    SceneObject* twin = player_->fallingBlock.Get();
    // A reference rather than a raw pointer, because the block is destroyed during the tap and the
    // reference then tests false.
    ObjectRef missed = player_->currentBlock;
    // 4.6 rounds to 5, which leaves 4 - 5 = -1 and so a miss.
    TapAt({0, 0, 4.6f});
    GameManager* gameManager = game_->Find<GameManager>();
    EXPECT_TRUE(player_->isStackingFinished);
    EXPECT_TRUE(gameManager->isPlayerFailed);
    EXPECT_TRUE(gameManager->isGameFinished);
    EXPECT_FALSE(missed) << "removed at the end of the tap's frame";
    EXPECT_EQ(twin->GetComponent<RigidBody>(), nullptr);
    ASSERT_TRUE(player_->currentBlock) << "the rest of the tap still copied the missed block";
    EXPECT_EQ(player_->currentBlock->Name(), "1");
    EXPECT_EQ(player_->stackCounter, 2);
    game_->Tap();
    EXPECT_EQ(player_->stackCounter, 2) << "later taps do nothing";
}

TEST_F(StackingTest, CompleteMissInStraightLayoutStopsStackingAndFails) {
    Start({.layout = 1});
    game_->Tap();
    ObjectRef missed = player_->currentBlock;
    // Rounds to -5, a miss by one unit as in the rising layout, but here the block is not removed.
    TapAt({-4.6f, 0, 0});
    EXPECT_TRUE(player_->isStackingFinished);
    EXPECT_TRUE(missed) << "the placed block stays";
    EXPECT_TRUE(game_->Find<GameManager>()->isPlayerFailed);
}

TEST_F(StackingTest, TargetCountEndsStackingOnlyWithUnitsLeft) {
    // The first tap on the starting block counts too, so the second tap reaches the target of 2.
    Start({.target = 2});
    game_->Tap();
    TapAt({});
    EXPECT_TRUE(player_->isStackingFinished);
    EXPECT_TRUE(player_->isRunningStarted);
    EXPECT_FALSE(player_->currentBlock->ActiveSelf()) << "the block made by the last tap hides";
    EXPECT_EQ(player_->currentBlock->Name(), "1");
    EXPECT_TRUE(game_->Object("EndPlatform"));
    EXPECT_EQ(game_->Find<GameManager>()->CM_Clash->priority, 11);

    Start({.target = 2, .armyUnits = 0});
    game_->Tap();
    // This tap reaches the target, and the next one still counts, which shows that stacking went
    // on.
    TapAt({});
    TapAt({});
    EXPECT_FALSE(player_->isStackingFinished) << "an empty army never completes the tower";
    EXPECT_EQ(player_->stackCounter, 3);
}

TEST_F(StackingTest, StackingCameraFollowsTheLayout) {
    struct Case {
        int layout;
        int rising;
        int straight;
    };
    // The camera of the active layout gets priority 10; layout 2 matches neither, so both keep
    // their low values.
    for (Case c : {Case{0, 10, 2}, Case{1, 1, 10}, Case{2, 1, 2}}) {
        Start({.layout = c.layout});
        auto* game = game_->Find<GameManager>();
        EXPECT_EQ(game->CM_RisingStack->priority, c.rising) << c.layout;
        EXPECT_EQ(game->CM_StraightStack->priority, c.straight) << c.layout;
    }
}

TEST_F(StackingTest, UnknownLayoutCountsTapsButMovesAndCutsNothing) {
    Start({.layout = 2, .target = 2});
    SceneObject* start = player_->currentBlock.Get();
    game_->Tap();
    game_->Tap();
    EXPECT_EQ(player_->stackCounter, 2);
    EXPECT_EQ(player_->currentBlock.Get(), start) << "no new sliding block";
    // Completion depends on the tap count alone here, as no block was ever placed.
    EXPECT_TRUE(player_->isStackingFinished);
    ExpectNear(game_->Object("StackFollower")->Position(), {0, 1, 0}, "camera target stays");
}

}  // namespace
}  // namespace hop::test
