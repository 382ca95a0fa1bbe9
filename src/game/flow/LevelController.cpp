/*
 * Runs the enemy side of one level, which is either a squad placed in the scene or the army of a
 * rival stacker; isAIExist picks the path in each step. InitEnemies fills the enemies list and
 * paints the level, SetAIPosition moves the rival and has its army rebuilt for battle, and
 * RunToBattlePoint then glides that army forward frame by frame. The last two do nothing in a
 * level without a rival.
 */
#include "game/flow/LevelController.h"

#include "common/VectorMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/battle/AnimatorParameters.h"
#include "game/flow/BattlefieldReach.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/StoredCounters.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

/// The rival army glides at half the player's marching speed.
constexpr float kRivalMarchSpeed = 5.0f;

}  // namespace

void LevelController::Reflect(FieldVisitor& v) {
    v.Visit("isAIExist", isAIExist);
    v.Visit("standartEnemyParent", standartEnemyParent);
    v.Visit("AIArmyInitialPoint", AIArmyInitialPoint);
    v.Visit("ballFallingOffset", ballFallingOffset);
    v.Visit("rowCount", rowCount);
    v.Visit("columnCount", columnCount);
    v.Visit("targetStackBlockCount", targetStackBlockCount);
    v.Visit("endPlatform", endPlatform);
    v.Visit("battleStartPoint", battleStartPoint);
    v.Visit("enemies", enemies);
    v.Visit("flags", flags);
    v.Visit("isReachedToBattlePoint", isReachedToBattlePoint);
}

bool LevelController::Validate(std::string& error) const {
    // A row or column count of 0 or less makes no units at all.
    const int64_t units =
        rowCount <= 0 || columnCount <= 0 ? 0 : static_cast<int64_t>(rowCount) * columnCount;
    // The limit itself is allowed: 20 x 20 = 400 goes on to the reach check, while 20 x 21 = 420
    // is refused.
    if (units <= kMaxUnitsPerSide) {
        return CheckBattlefieldReach(*this, error);
    }
    error = "level " + Object().Path() + ": an army grid of " + std::to_string(rowCount) + " x " +
            std::to_string(columnCount) + " = " + std::to_string(units) +
            " units is over the limit of " + std::to_string(kMaxUnitsPerSide) + " a side";
    return false;
}

// The squad path appends to enemies without clearing it, so a second call would list the same
// units twice.
void LevelController::InitEnemies() {
    Scene& scene = *Engine().scene;
    int32_t materialCount = StoredMaterialCount();
    LevelCreator* creator = scene.FindObjectOfType<LevelCreator>();
    SceneObject* squad = standartEnemyParent.Get();
    if (isAIExist) {
        if (AIController* rival = scene.FindObjectOfType<AIController>()) {
            rival->CreateInitialEnemies(enemies, rowCount, columnCount);
        }
        // A squad placed in a rival level is hidden and never fights.
        if (squad) {
            squad->SetActive(false);
        }
        const GameManager* game = scene.FindObjectOfType<GameManager>();
        if (SceneObject* skyLine = game ? game->skyLine.Get() : nullptr) {
            skyLine->SetActive(true);
        }
    } else {
        // A missing squad ends the loop at once, and children without an Enemy component are
        // passed over.
        for (size_t i = 0; squad && i < squad->ChildCount(); ++i) {
            if (Enemy* unit = squad->Child(i)->GetComponent<Enemy>()) {
                enemies.push_back(unit);
            }
        }
        if (creator) {
            creator->SetLevelMaterialsOfEnemy(materialCount, enemies);
        }
    }
    // The ground is painted on both paths, with the same stored count that picks the squad's
    // material.
    if (creator) {
        creator->SetGroundMaterial(materialCount, endPlatform.Get());
    }
}

// The move comes before the army is re-created, so that step starts with the rival already at its
// battle side. Without an initial point the rival stays where it is and the army is still rebuilt.
void LevelController::SetAIPosition() {
    if (!isAIExist) {
        return;
    }
    AIController* rival = Engine().scene->FindObjectOfType<AIController>();
    if (!rival) {
        return;
    }
    // The whole tower moves with the rival's object; its height stays.
    if (const SceneObject* point = AIArmyInitialPoint.Get()) {
        SceneObject& self = rival->Object();
        Vec3 to = point->Position();
        self.SetPosition({to.x, self.Position().y, to.z});
    }
    rival->ResetAndReCreateEnemiesForBattle(enemies);
}

// Meant to be called once a frame: each call moves the group object by at most 5 units per second,
// so a frame of 0.02 seconds covers 0.1. The units are not moved one by one; only their running
// animation is set here.
void LevelController::RunToBattlePoint() {
    if (!isAIExist) {
        return;
    }
    const AIController* rival = Engine().scene->FindObjectOfType<AIController>();
    SceneObject* group = rival ? rival->ballsParent.Get() : nullptr;
    const SceneObject* point = rival ? rival->AI_BattleStartPoint.Get() : nullptr;
    if (!group || !point) {
        return;
    }
    Vec3 target = point->Position();
    if (!isReachedToBattlePoint) {
        group->SetPosition(
            MoveTowards(group->Position(), target, kRivalMarchSpeed * Engine().clock.deltaTime));
        for (const Ref<Enemy>& ref : rival->balls) {
            if (Enemy* unit = ref.Get()) {
                unit->SetAnimatorBool(kRunningParameter, true);
            }
        }
    }
    // Arrival needs exact equality, so the last step has to land on the target itself and not just
    // near it. The test follows the move, so the arriving frame still sets the running parameter;
    // later calls leave group and units alone.
    if (group->Position() == target) {
        isReachedToBattlePoint = true;
    }
}

}  // namespace hop
