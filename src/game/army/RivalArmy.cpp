#include "game/army/RivalArmy.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/ArmyGrid.h"
#include "game/army/FallingOff.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StoredCounters.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

/// Facing -Z, toward the player's side.
constexpr Vec3 kBattleFacing{0.0f, 180.0f, 0.0f};

}  // namespace

void RivalArmy::CreateInitialEnemies(std::vector<Ref<Enemy>>& enemies, int32_t rowCount,
                                     int32_t columnCount) {
    std::vector<Ref<Enemy>>& balls = rival_.balls;
    kRivalArmyGrid.Fill(balls, rival_.enemyPrefab.Get(), rival_.initial_y_point, rowCount,
                        columnCount, rival_.ballsParent.Get());
    enemies.reserve(enemies.size() + balls.size());
    enemies.insert(enemies.end(), balls.begin(), balls.end());
    if (LevelCreator* creator = Engine().scene->FindObjectOfType<LevelCreator>()) {
        creator->SetLevelMaterialsOfEnemy(StoredMaterialCount(), balls);
    }
}

void RivalArmy::ResetAndReCreateEnemiesForBattle(std::vector<Ref<Enemy>>& enemies) {
    if (const LevelController* level = rival_.levelController.Get()) {
        FallBalls(rival_.currentBlock.Get(), level->ballFallingOffset);
    }
    enemies.clear();
    for (const Ref<Enemy>& ref : rival_.balls) {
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

void RivalArmy::FallBalls(const SceneObject* block, float fallingOffset) {
    // An empty rival army is no failure: the rival simply stops tapping.
    if (block) {
        DropFallenUnits(rival_.balls, rival_.ballsParent.Get(),
                        block->Position().y - fallingOffset);
    }
    // A unit that falls off after the army has become the enemy side (the player's stacking
    // succeeded) must leave that side too, or the battle could never be won.
    const PlayerController* player = Engine().scene->FindObjectOfType<PlayerController>();
    bool onBattleSide = player && (player->isRunningStarted || player->isBattleStarted);
    if (LevelController* level = rival_.levelController.Get(); level && onBattleSide) {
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
