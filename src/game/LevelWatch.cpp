#include "game/LevelWatch.h"

#include "engine/scene/Scene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

int32_t RivalUnits(const Scene& scene) {
    const AIController* rival = scene.FindObjectOfType<AIController>();
    return rival ? static_cast<int32_t>(rival->balls.size()) : 0;
}

}  // namespace

void LevelWatch::Reset(double startTime) {
    *this = LevelWatch{};
    startTime_ = startTime;
}

void LevelWatch::Observe(const Scene& scene, double time) {
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!player || decided_) {
        return;
    }
    if (const LevelController* level = scene.FindObjectOfType<LevelController>()) {
        milestones_.army = level->rowCount * level->columnCount;
    }
    // A miss ends the stacking too; only a success starts the march.
    if (!stacked_ && (player->isRunningStarted || player->isBattleStarted)) {
        stacked_ = true;
        milestones_.stackedAt = time - startTime_;
        rivalAtStackEnd_ = RivalUnits(scene);
    }
    // An army that arrives at an empty enemy side wins there and then, with no battle begun.
    bool arrived = player->isBattleStarted || (stacked_ && player->isBattleFinished);
    if (!battle_ && arrived) {
        battle_ = true;
        const BallManager* army = scene.FindObjectOfType<BallManager>();
        milestones_.field = army ? static_cast<int32_t>(army->balls.size()) : 0;
        milestones_.rivalFallen = rivalAtStackEnd_ - RivalUnits(scene);
    }
    // The march goes on after a failure, but an army that arrives then has lost already.
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    decided_ = game && game->isGameFinished;
}

}  // namespace hop
