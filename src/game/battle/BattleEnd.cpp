#include "game/battle/BattleEnd.h"

#include <algorithm>

#include "common/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace hop {

namespace {

/// The raised flags' orientation, in Euler degrees.
constexpr Vec3 kRaisedFlag{90.0f, 180.0f, 0.0f};
/// Share of the remaining turn the flags make per second.
constexpr float kFlagTurnRate = 2.5f;

}  // namespace

void BattleEnd::FinishBattle() {
    BallManager* army = player_.ballManager.Get();
    LevelController* level = player_.levelController.Get();
    if (!army || !level) {
        return;
    }
    // Both checks run in every frame after the battle began; the outcomes act once.
    if (player_.isBattleStarted) {
        if (level->enemies.empty()) {
            player_.SetVictoryCase();
            player_.isBattleFinished = true;
        }
        if (army->balls.empty()) {
            player_.SetFailCase();
            // The winners stop where they stand for their winning pose.
            Scene& scene = *Engine().scene;
            for (const Ref<Enemy>& ref : level->enemies) {
                const Enemy* unit = ref.Get();
                if (const SceneObject* self = unit ? unit->enemy.Get() : nullptr) {
                    scene.Destroy(self->GetComponent<RigidBody>());
                }
            }
            player_.isBattleFinished = true;
        }
    }
    RaiseFlags();
}

void BattleEnd::RaiseFlags() {
    const LevelController* level = player_.levelController.Get();
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!level || !game || !game->isPlayerWon || level->isAIExist) {
        return;
    }
    const SceneObject* flagGroup = level->flags.Get();
    if (!flagGroup) {
        return;
    }
    float factor = std::min(1.0f, kFlagTurnRate * Engine().clock.deltaTime);
    for (SceneObject* flag : flagGroup->Children()) {
        flag->SetEulerAngles(Lerp(flag->EulerAngles(), kRaisedFlag, factor));
    }
}

}  // namespace hop
