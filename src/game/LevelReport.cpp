/*
 * Takes a snapshot of the level from whichever game components the scene holds. The player
 * controller is required: without it the report keeps its defaults and known stays false. The
 * score, army and level are optional, and a missing one leaves its figure at 0.
 */
#include "game/LevelReport.h"

#include "engine/scene/Scene.h"
#include "game/army/BallManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"
#include "game/flow/Score.h"

namespace hop {

LevelReport ReadLevelReport(const Scene& scene) {
    LevelReport report;
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!player) {
        return report;
    }
    report.known = true;
    report.blocksPlaced = player->stackCounter;
    if (const Score* score = scene.FindObjectOfType<Score>()) {
        // A victory has already advanced the shown number to the next level.
        const GameManager* game = scene.FindObjectOfType<GameManager>();
        bool advanced = game && game->isPlayerWon;
        // After a win with the counter at 8, the level reported is 7.
        report.level = advanced ? score->UILevelCounter - 1 : score->UILevelCounter;
    }
    if (const BallManager* army = scene.FindObjectOfType<BallManager>()) {
        report.playerUnits = static_cast<int32_t>(army->balls.size());
    }
    if (const LevelController* level = scene.FindObjectOfType<LevelController>()) {
        report.enemyUnits = static_cast<int32_t>(level->enemies.size());
    }
    return report;
}

}  // namespace hop
