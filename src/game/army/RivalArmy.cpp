#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/army/FallingOff.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StoreKeys.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

/// The rival grid's fixed corner: a 10 x 10 army is centred on (-15, 15).
constexpr float kGridCornerX = -19.5f;
constexpr float kGridCornerZ = 10.5f;
/// Facing -Z, toward the player's side.
constexpr Vec3 kBattleFacing{0.0f, 180.0f, 0.0f};

}  // namespace

void AIController::CreateInitialEnemies(std::vector<Ref<Enemy>>& enemies, int32_t rowCount,
                                        int32_t columnCount) {
    Scene& scene = *Engine().scene;
    balls.clear();
    const SceneObject* prefab = enemyPrefab.Get();
    if (prefab && rowCount > 0 && columnCount > 0) {
        size_t count = static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount);
        balls.reserve(count);
        enemies.reserve(enemies.size() + count);
    }
    for (int32_t r = 0; prefab && r < rowCount; ++r) {
        for (int32_t c = 0; c < columnCount; ++c) {
            Vec3 at{static_cast<float>(c) + kGridCornerX, initial_y_point,
                    static_cast<float>(r) + kGridCornerZ};
            SceneObject* unit = scene.Copy(*prefab, at, Quat::Identity(), ballsParent.Get());
            if (Enemy* enemy = unit->GetComponent<Enemy>()) {
                balls.push_back(enemy);
                enemies.push_back(enemy);
            }
        }
    }
    if (LevelCreator* creator = scene.FindObjectOfType<LevelCreator>()) {
        creator->SetLevelMaterialsOfEnemy(Engine().store->GetInt(kMaterialCountKey), balls);
    }
}

void AIController::ResetAndReCreateEnemiesForBattle(std::vector<Ref<Enemy>>& enemies) {
    if (const LevelController* level = levelController.Get()) {
        FallBalls(currentBlock.Get(), level->ballFallingOffset);
    }
    enemies.clear();
    for (const Ref<Enemy>& ref : balls) {
        Enemy* unit = ref.Get();
        if (!unit) {
            continue;
        }
        if (SceneObject* self = unit->enemy.Get()) {
            self->SetEulerAngles(kBattleFacing);
        }
        enemies.push_back(unit);
    }
}

void AIController::FallBalls(const SceneObject* block, float fallingOffset) {
    // An empty rival army is no failure: the rival simply stops tapping.
    if (block) {
        DropFallenUnits(balls, ballsParent.Get(), block->Position().y - fallingOffset);
    }
    // A unit that falls off after the army has become the enemy side (the player's stacking
    // succeeded) must leave that side too, or the battle could never be won.
    const PlayerController* player = Engine().scene->FindObjectOfType<PlayerController>();
    bool onBattleSide = player && (player->isRunningStarted || player->isBattleStarted);
    if (LevelController* level = levelController.Get(); level && onBattleSide) {
        auto& enemies = level->enemies;
        enemies.erase(std::remove_if(enemies.begin(), enemies.end(),
                                     [](const Ref<Enemy>& ref) {
                                         const Enemy* unit = ref.Get();
                                         return unit && unit->isDead;
                                     }),
                      enemies.end());
    }
}

}  // namespace hop
