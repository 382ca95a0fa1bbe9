#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/GameHarness.h"
#include "game/TowerScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"

namespace hop::test {
namespace {

using Presets = std::vector<std::pair<std::string, int32_t>>;

/// A loaded and started scene of five levels; the first frame has run every Start.
struct Played {
    explicit Played(const Presets& presets) : game(TowerScene({.levels = 5}), presets) {
        game.Frames(1);
    }
    void Win() { game.Find<PlayerController>()->SetVictoryCase(); }
    void Lose() { game.Find<PlayerController>()->SetFailCase(); }
    int32_t Stored(const char* key) { return game.store.GetInt(key); }

    GameHarness game;
};

TEST(ProgressTest, EmptyStoreStartsAtLevelOne) {
    Played run({});
    EXPECT_EQ(run.Stored("LevelCount"), 1);
    EXPECT_EQ(run.Stored("UI_LevelCount"), 1);
    auto* score = run.game.Find<Score>();
    EXPECT_EQ(score->levelMaterialCounter, 0);
    EXPECT_EQ(score->cameraGradientCounter, 0);
    EXPECT_EQ(score->prizeMultiplier, 1);
    EXPECT_TRUE(run.game.Object("Level_1"));
}

TEST(ProgressTest, VictoryAdvancesLevelThemeAndBanksDiamonds) {
    struct Case {
        const char* name;
        Presets before;
        int multiplierPresses;
        Presets after;
    };
    const Case cases[] = {
        {"level 3 with 50 banked",
         {{"LevelCount", 3}, {"UI_LevelCount", 3}, {"DiamondCount", 50}},
         0,
         {{"LevelCount", 4},
          {"UI_LevelCount", 4},
          {"DiamondCount", 80},
          {"MaterialCount", 1},
          {"GradientCount", 2}}},
        {"theme 2 wraps to 0",
         {{"LevelCount", 1}, {"UI_LevelCount", 1}, {"MaterialCount", 2}, {"GradientCount", 4}},
         0,
         {{"MaterialCount", 0}, {"GradientCount", 0}}},
        {"last level wraps to 0",
         {{"LevelCount", 5}, {"UI_LevelCount", 5}},
         0,
         {{"LevelCount", 0}, {"UI_LevelCount", 6}}},
        {"one before the last stores the last",
         {{"LevelCount", 4}, {"UI_LevelCount", 4}},
         0,
         {{"LevelCount", 5}}},
        {"multiplier doubles the banked earnings",
         {{"LevelCount", 2}, {"UI_LevelCount", 2}},
         1,
         {{"DiamondCount", 40}}},
    };
    for (const Case& c : cases) {
        Played run(c.before);
        for (int i = 0; i < c.multiplierPresses; ++i) {
            run.game.Find<Score>()->IncrementPrizeMultiplier();
        }
        run.Win();
        for (const auto& [key, value] : c.after) {
            EXPECT_EQ(run.Stored(key.c_str()), value) << c.name << ": " << key;
        }
        EXPECT_TRUE(run.game.Find<GameManager>()->isPlayerWon) << c.name;
    }
}

TEST(ProgressTest, SecondVictoryOrLaterMultiplierChangesNothingStored) {
    Played run({{"LevelCount", 2}, {"UI_LevelCount", 2}});
    run.Win();
    auto stored = run.game.store.All();
    run.game.Find<Score>()->IncrementPrizeMultiplier();
    run.Win();
    run.game.Find<Score>()->SetLevelCount();
    EXPECT_EQ(run.game.store.All(), stored);
    EXPECT_EQ(run.game.Find<Score>()->currentDiamondCounter, 20);
}

TEST(ProgressTest, DefeatStoresNothing) {
    Played run({{"LevelCount", 2}, {"UI_LevelCount", 7}, {"DiamondCount", 12}});
    auto before = run.game.store.All();
    run.Lose();
    run.Win();
    EXPECT_EQ(run.game.store.All(), before);
    EXPECT_TRUE(run.game.Find<GameManager>()->isPlayerFailed);
    EXPECT_FALSE(run.game.Find<GameManager>()->isPlayerWon) << "the first outcome stands";
}

TEST(ProgressTest, StoredLevelCounterChoosesTheLevelObject) {
    struct Case {
        int32_t stored;
        const char* level;
    };
    for (Case c : {Case{0, "Level_1"}, Case{1, "Level_1"}, Case{3, "Level_3"}, Case{5, "Level_5"},
                   Case{6, "Level_1"}, Case{-4, "Level_1"}}) {
        Played run({{"LevelCount", c.stored}});
        EXPECT_TRUE(run.game.Object(c.level)) << c.stored;
        int active = 0;
        for (int i = 1; i <= 5; ++i) {
            active += run.game.Object("Level_" + std::to_string(i)) != nullptr;
        }
        EXPECT_EQ(active, 1) << c.stored;
    }
}

TEST(ProgressTest, StoredValuesOutOfRangeStillWinSensibly) {
    struct Case {
        const char* name;
        Presets before;
        /// The starting block's material after the load.
        const char* block;
        /// Score's counters after the load.
        int32_t levelCounter;
        int32_t theme;
        Presets afterWin;
    };
    const Case cases[] = {
        {"a level number whose award overflows",
         {{"LevelCount", 2}, {"UI_LevelCount", 214748365}, {"DiamondCount", 7}},
         "S0",
         2,
         0,
         {{"DiamondCount", INT32_MAX}, {"LevelCount", 3}}},
        {"a level counter past the last level",
         {{"LevelCount", 13}, {"UI_LevelCount", 13}},
         "S0",
         1,
         0,
         {{"LevelCount", 2}, {"UI_LevelCount", 14}}},
        {"a level counter of 99", {{"LevelCount", 99}}, "S0", 1, 0, {{"LevelCount", 2}}},
        {"a large negative level counter",
         {{"LevelCount", -2000000000}},
         "S0",
         1,
         0,
         {{"LevelCount", 2}}},
        {"a theme past the last", {{"MaterialCount", 7}}, "S0", 1, 0, {{"MaterialCount", 1}}},
        {"a negative theme", {{"MaterialCount", -5}}, "S0", 1, 0, {{"MaterialCount", 1}}},
    };
    for (const Case& c : cases) {
        Played run(c.before);
        EXPECT_TRUE(run.game.Object("Level_" + std::to_string(c.levelCounter))) << c.name;
        auto* score = run.game.Find<Score>();
        EXPECT_EQ(score->levelCounter, c.levelCounter) << c.name;
        EXPECT_EQ(run.Stored("LevelCount"), c.levelCounter) << c.name;
        EXPECT_EQ(score->levelMaterialCounter, c.theme) << c.name;
        auto* block = run.game.Find<PlayerController>()->currentBlock.Get();
        EXPECT_EQ(block->GetComponent<MeshRenderer>()->material.name, c.block) << c.name;
        run.Win();
        EXPECT_GE(score->currentDiamondCounter, 0) << c.name;
        for (const auto& [key, value] : c.afterWin) {
            EXPECT_EQ(run.Stored(key.c_str()), value) << c.name << ": " << key;
        }
    }
}

TEST(ProgressTest, ThemePaintsTheStartingBlockAndTheGround) {
    for (int32_t theme : {0, 1, 2}) {
        Played run({{"MaterialCount", theme}});
        auto* player = run.game.Find<PlayerController>();
        std::string expected = "S" + std::to_string(theme);
        EXPECT_EQ(player->currentBlock->GetComponent<MeshRenderer>()->material.name, expected);

        auto* level = run.game.Find<LevelController>();
        run.game.Find<LevelCreator>()->SetGroundMaterial(theme, level->endPlatform.Get());
        for (const char* part : {"BattleField", "Ground"}) {
            auto* renderer = level->endPlatform->FindChild(part)->GetComponent<MeshRenderer>();
            EXPECT_EQ(renderer->material.name, expected) << part;
        }
    }
}

}  // namespace
}  // namespace hop::test
