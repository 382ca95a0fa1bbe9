#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventLog.h"
#include "engine/render/EffectBoard.h"
#include "engine/scene/Engine.h"
#include "game/GameHarness.h"
#include "game/GameReports.h"
#include "game/TowerScene.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/RivalScene.h"

namespace hop::test {
namespace {

/// One feedback report as a test reads it: "perfect 2" or "cut 1.5".
std::vector<std::string> FeedbackReports(const EventLog& log) {
    std::vector<std::string> reports;
    for (const Event& event : log.All()) {
        if (!event.Is(kFeedbackReport)) {
            continue;
        }
        const EventValue* streak = event.Value("streak");
        const EventValue* size = event.Value("size");
        std::string line = event.Text("name");
        if (streak) {
            line += " " + std::to_string(streak->count);
        }
        if (size) {
            char text[16];
            std::snprintf(text, sizeof text, " %g", size->amount);
            line += text;
        }
        reports.push_back(line);
    }
    return reports;
}

/// Effects of kind the board holds, begun in the last frame run.
int NewEffects(EffectKind kind) {
    int count = 0;
    for (const Effect& effect : Engine().effects->Effects()) {
        count += effect.kind == kind && effect.startedAt == Engine().clock.time ? 1 : 0;
    }
    return count;
}

/// A started game on the 4 x 1 x 4 starting block whose blocks stay where they are put, so each
/// tap lands exactly where the test puts the sliding block.
class PlacementFeedbackTest : public ::testing::Test {
protected:
    void Start(int layout) {
        game_ = std::make_unique<GameHarness>(TowerScene({.layout = layout, .target = 10}));
        ASSERT_TRUE(game_->Loaded());
        game_->Frames(1);
        game_->Click("StartGame");
        player_ = game_->Find<PlayerController>();
        ASSERT_NE(player_, nullptr);
        // The first tap only sets the starting block down: there is nothing under it to judge.
        game_->Tap();
    }
    /// Puts the sliding block at offset from its resting point over the top block, then taps.
    void TapAt(Vec3 offset) {
        const SceneObject* top = player_->lastBlock.Get();
        ASSERT_NE(top, nullptr);
        Vec3 restingPoint = top->Position() + Vec3{0, top->LocalScale().y, 0};
        if (player_->stackingDirectionIndex == 1) {
            restingPoint.z += top->LocalScale().z;
        }
        player_->currentBlock->SetPosition(restingPoint + offset);
        game_->Tap();
    }

    std::unique_ptr<GameHarness> game_;
    PlayerController* player_ = nullptr;
};

TEST_F(PlacementFeedbackTest, PerfectTapsBuildAStreakThatACutEndsAndReportsItsSizeAlongTheSlide) {
    struct Case {
        const char* name;
        int layout;
        std::vector<Vec3> taps;
        std::vector<std::string> reports;
    };
    // Rising blocks come along Z after an odd count of taps and along X after an even one. Less
    // than half a unit off snaps back onto the tower; a top left half a unit off by a cut makes
    // the snap cut across the slide, which is all that tap loses.
    const Case cases[] = {
        {"rising",
         0,
         {{0, 0, 0.4f}, {-0.3f, 0, 0}, {0, 0, 0}, {-1.5f, 0, 0}, {0, 0, 0.2f}, {0.6f, 0, 0}, {}},
         {"perfect 1", "perfect 2", "perfect 3", "cut 2", "perfect 1", "cut 1", "cut 0.5"}},
        {"straight",
         1,
         {{2.2f, 0, 0}, {0, 0, 0}, {0.4f, 0, 0}, {-1.2f, 0, 0}},
         {"cut 2", "perfect 1", "perfect 2", "cut 1"}},
    };
    for (const Case& c : cases) {
        Start(c.layout);
        for (Vec3 offset : c.taps) {
            TapAt(offset);
        }
        EXPECT_EQ(FeedbackReports(game_->GetRuntime().Events()), c.reports) << c.name;
    }
}

TEST_F(PlacementFeedbackTest, APerfectTapRingsAndPopsItsStreakACutFlashesItsPieceAndNudges) {
    Start(0);
    TapAt({0, 0, 0});
    TapAt({0, 0, 0});
    const EffectBoard& board = *Engine().effects;
    EXPECT_EQ(NewEffects(EffectKind::Ring), 1);
    EXPECT_EQ(NewEffects(EffectKind::Dust), 1);
    EXPECT_EQ(NewEffects(EffectKind::Flash), 0) << "a perfect tap drops nothing";
    EXPECT_EQ(board.PopStreak(), 2);
    EXPECT_LT(board.NudgeStartedAt(), 0.0) << "no nudge without a cut";

    ObjectId piece = player_->fallingBlock->Id();
    TapAt({0, 0, 1});
    EXPECT_EQ(NewEffects(EffectKind::Ring), 0);
    EXPECT_EQ(NewEffects(EffectKind::Dust), 1);
    EXPECT_EQ(NewEffects(EffectKind::Flash), 1);
    for (const Effect& effect : board.Effects()) {
        if (effect.kind == EffectKind::Flash) {
            EXPECT_EQ(effect.object, piece) << "the flash lights the piece cut off";
        }
    }
    EXPECT_EQ(board.PopStreak(), 0) << "the cut takes the pop away";
    EXPECT_EQ(board.NudgeStartedAt(), Engine().clock.time);
    float oneUnit = board.NudgePush().y;
    EXPECT_LT(oneUnit, 0.0f);

    TapAt({2, 0, 0});
    EXPECT_NEAR(board.NudgePush().y, 2.0f * oneUnit, 1e-6f) << "twice the cut, twice the push";
}

TEST(PlacementFeedbackRivalTest, TheRivalsTapsAreNeitherReportedNorShown) {
    RivalGame game({.rows = 2, .columns = 2, .speed = 30});
    game.Start();
    // Its first tap only sets its starting block down; the next two are trimmed and judged by
    // nobody.
    for (int32_t counter = 1; counter < 3; ++counter) {
        ASSERT_TRUE(game.RunUntilTap(counter, 600)) << "the rival taps on";
    }
    EXPECT_TRUE(FeedbackReports(game.Harness().GetRuntime().Events()).empty());
    for (const Effect& effect : Engine().effects->Effects()) {
        EXPECT_LT(effect.startedAt, 0.0) << "no effect was asked for";
    }
    EXPECT_EQ(Engine().effects->PopStreak(), 0);
}

}  // namespace
}  // namespace hop::test
