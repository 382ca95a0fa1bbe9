#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/army/ArmyScene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

/// A started level with two army units and two squad units (still hidden on the inactive end
/// platform), stacking under way.
class OutcomeTest : public ::testing::Test {
protected:
    void Start(ArmyOptions options = {}) {
        options.rows = 1;
        options.columns = 2;
        options.bodies = true;
        options.target = 5;
        options.squad = {{5, 1.5f, 10}, {8, 1.5f, 10}};
        game_ = std::make_unique<ArmyGame>(options);
        game_->StartAndTap();
        player_ = game_->Harness().Find<PlayerController>();
        army_ = game_->Harness().Find<BallManager>();
        level_ = game_->Harness().Find<LevelController>();
        gameManager_ = game_->Harness().Find<GameManager>();
        for (const Ref<Ball>& ref : army_->balls) {
            ref->animator->SetBool("isRunning", true);
        }
        for (const Ref<Enemy>& ref : level_->enemies) {
            ref->animator->SetBool("isFighting", true);
        }
        eventsBefore_ = game_->Harness().GetRuntime().Events().All().size();
    }
    /// Kinds and names of the events since Start, in order ("haptic success").
    std::vector<std::string> NewEvents() const {
        std::vector<std::string> seen;
        const auto& all = game_->Harness().GetRuntime().Events().All();
        for (size_t i = eventsBefore_; i < all.size(); ++i) {
            const Event& event = all[i];
            std::string text(event.KindName());
            if (IsOutcome(event)) {
                text += OutcomeWon(event) ? " won" : " lost";
            } else if (event.kind != EventKind::Game && !event.name.empty()) {
                text += " " + event.name;
            }
            if (!event.Is(kScreenReport)) {
                seen.push_back(text);
            }
        }
        return seen;
    }
    int32_t Stored(const char* key) { return game_->Harness().store.GetInt(key); }
    SceneObject* Confetti() { return game_->Harness().GetScene().Find("Confetti"); }

    std::unique_ptr<ArmyGame> game_;
    PlayerController* player_ = nullptr;
    BallManager* army_ = nullptr;
    LevelController* level_ = nullptr;
    GameManager* gameManager_ = nullptr;
    size_t eventsBefore_ = 0;
};

TEST_F(OutcomeTest, VictoryGivesItsFeedbackBanksProgressAndFreezesTheWinnersOnce) {
    for (int type : {1, 0}) {
        Start({.ballTypeIndex = type});
        player_->SetVictoryCase();
        EXPECT_EQ(NewEvents(),
                  (std::vector<std::string>{"haptic success", "sound Victory", "outcome won"}));
        EXPECT_TRUE(gameManager_->isPlayerWon);
        EXPECT_TRUE(gameManager_->isGameFinished);
        EXPECT_EQ(Stored("DiamondCount"), 10) << "ten per shown level number";
        EXPECT_EQ(Stored("UI_LevelCount"), 2);
        EXPECT_EQ(Stored("MaterialCount"), 1);
        const Ball* unit = army_->balls[1].Get();
        EXPECT_EQ(unit->animator->GetBool("isWon"), type == 1) << type;
        EXPECT_EQ(unit->animator->GetBool("isRunning"), type != 1) << type;
        SceneObject* confetti = Confetti();
        ASSERT_NE(confetti, nullptr);
        EXPECT_FLOAT_EQ(confetti->Position().y, 4.0f) << "4 units above the end platform";

        player_->SetVictoryCase();
        player_->SetFailCase();
        EXPECT_EQ(NewEvents().size(), 3u) << "the first outcome stands";
        game_->Frames(1);
        EXPECT_FALSE(army_->balls[0]->rb) << "every unit's body goes, whatever its type";
        EXPECT_FALSE(army_->balls[1]->rb);
        game_->Frames(180);
        EXPECT_EQ(Confetti(), nullptr) << "removed 3 seconds later";
        EXPECT_EQ(Stored("DiamondCount"), 10);
    }
}

TEST_F(OutcomeTest, FailureGivesItsFeedbackStoresNothingAndPosesTheEnemies) {
    Start();
    player_->SetFailCase();
    player_->SetFailCase();
    player_->SetVictoryCase();
    EXPECT_EQ(NewEvents(),
              (std::vector<std::string>{"haptic failure", "sound Defeat", "outcome lost"}));
    EXPECT_TRUE(gameManager_->isPlayerFailed);
    EXPECT_FALSE(gameManager_->isPlayerWon);
    EXPECT_EQ(Stored("DiamondCount"), 0);
    EXPECT_EQ(Stored("UI_LevelCount"), 1);
    for (const Ref<Enemy>& ref : level_->enemies) {
        EXPECT_TRUE(ref->animator->GetBool("isWon"));
        EXPECT_FALSE(ref->animator->GetBool("isFighting"));
    }
    game_->Frames(1);
    const Ball* unit = army_->balls[0].Get();
    EXPECT_TRUE(unit->rb) << "the army keeps its bodies";
    EXPECT_TRUE(unit->animator->GetBool("isRunning")) << "and its animation";
    EXPECT_FALSE(unit->animator->GetBool("isWon"));
    EXPECT_EQ(Confetti(), nullptr);
}

TEST_F(OutcomeTest, FlagsTurnToTheirRaisedPoseAfterAVictoryWithoutARival) {
    for (bool rival : {false, true}) {
        Start({.rival = rival});
        SceneObject* flags = level_->endPlatform->FindChild("Flags");
        std::vector<Quat> before;
        for (const SceneObject* flag : flags->Children()) {
            before.push_back(flag->Rotation());
        }
        player_->SetVictoryCase();
        game_->Frames(240);
        for (size_t i = 0; i < flags->ChildCount(); ++i) {
            const SceneObject* flag = flags->Child(i);
            Quat expected = rival ? before[i] : Quat::FromEuler({90, 180, 0});
            for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
                Vec3 got = flag->Rotation().Rotate(axis);
                Vec3 want = expected.Rotate(axis);
                EXPECT_NEAR(got.x, want.x, 1e-3f) << flag->Name() << " rival " << rival;
                EXPECT_NEAR(got.y, want.y, 1e-3f) << flag->Name() << " rival " << rival;
                EXPECT_NEAR(got.z, want.z, 1e-3f) << flag->Name() << " rival " << rival;
            }
        }
    }
}

}  // namespace
}  // namespace hop::test
