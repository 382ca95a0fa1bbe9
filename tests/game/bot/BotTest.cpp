#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "game/TowerScene.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace hop::test {
namespace {

/// Plays a tower with a bot feeding input frame by frame, as the sim does, for up to seconds.
void PlayWithBot(GameHarness& game, Bot& bot, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        BotInput input = bot.Decide(game.GetScene(), game.GetRuntime().Time());
        if (input.tap) {
            game.GetRuntime().GetInput().QueuePointerDown({270, 480});
        }
        if (input.button) {
            game.GetRuntime().GetInput().QueueButtonClick(input.button);
        }
        game.Frames(1);
    }
}

TEST(BotTest, PerfectBotPlacesEveryBlockWhole) {
    for (int layout : {0, 1}) {
        GameHarness game(TowerScene({.layout = layout, .speed = 15, .target = 6}));
        Bot bot(1.0f, 3);
        PlayWithBot(game, bot, 20);
        auto* player = game.Find<PlayerController>();
        EXPECT_TRUE(player->isStackingFinished) << layout;
        EXPECT_EQ(player->stackCounter, 6) << layout;
        Vec3 size = player->lastBlock->LocalScale();
        EXPECT_FLOAT_EQ(size.x, 4.0f) << layout;
        EXPECT_FLOAT_EQ(size.z, 4.0f) << layout;
        EXPECT_FALSE(game.Find<GameManager>()->isGameFinished) << layout;
    }
}

TEST(BotTest, UnskilledBotMissesTheTower) {
    GameHarness game(TowerScene({.speed = 15, .target = 6}));
    Bot bot(0.0f, 3);
    PlayWithBot(game, bot, 20);
    EXPECT_TRUE(game.Find<GameManager>()->isPlayerFailed);
    EXPECT_LT(game.Find<PlayerController>()->stackCounter, 6);
}

TEST(BotTest, MiddlingBotCutsBlocksButSameSeedPlaysTheSame) {
    auto play = [](uint64_t seed) {
        GameHarness game(TowerScene({.layout = 1, .speed = 15, .target = 30}));
        Bot bot(0.9f, seed);
        PlayWithBot(game, bot, 12);
        auto* player = game.Find<PlayerController>();
        const SceneObject* top = player->lastBlock.Get();
        return std::make_pair(player->stackCounter, top ? top->LocalScale() : Vec3{});
    };
    auto [taps, size] = play(11);
    auto [tapsAgain, sizeAgain] = play(11);
    EXPECT_GT(taps, 2);
    EXPECT_LT(size.x, 4.0f) << "imperfect taps cut the blocks";
    EXPECT_EQ(taps, tapsAgain);
    EXPECT_TRUE(size.SameBits(sizeAgain));
}

}  // namespace
}  // namespace hop::test
