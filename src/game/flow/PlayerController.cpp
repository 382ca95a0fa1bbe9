/*
 * Sets up the player's side of a level and then drives it frame by frame. Start finds the army and
 * the level and has the enemy side and the units created; Update then hands control to the phase
 * helpers in turn. Those helpers hold a reference to this object and share its fields, so what one
 * phase writes, the next can read within the same frame. The two outcome methods only pass the
 * call on to LevelOutcome, which decides whether it still counts.
 */
#include "game/flow/PlayerController.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/army/ArmyGrid.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/StoredCounters.h"

namespace hop {

namespace {

constexpr int32_t kStackingCameraPriority = 10;
constexpr const char* kStackFollowerName = "StackFollower";

}  // namespace

void PlayerController::Reflect(FieldVisitor& v) {
    v.Visit("ballManager", ballManager);
    v.Visit("levelController", levelController);
    v.Visit("stackFollower", stackFollower);
    // The tower's fields are visited in two parts, here and in ReflectSlideState, because fields
    // of this class stand between them in the fixed order.
    ReflectTower(v);
    v.Visit("initial_y_point", initial_y_point);
    v.Visit("ballPrefab", ballPrefab);
    v.Visit("currentBlock", currentBlock);
    ReflectSlideState(v);
    v.Visit("isRunningStarted", isRunningStarted);
    v.Visit("areNewHealthsAssigned", areNewHealthsAssigned);
    v.Visit("isBattleStarted", isBattleStarted);
    v.Visit("enemies", enemies);
    v.Visit("isRemovingSoundPlayed", isRemovingSoundPlayed);
    v.Visit("isBattleFinished", isBattleFinished);
}

bool PlayerController::Validate(std::string& error) const {
    if (!Object().OwnerScene().Find(kStackFollowerName)) {
        error = std::string("no active object named \"") + kStackFollowerName +
                "\", which the player's camera follows";
        return false;
    }
    const SceneObject* block = currentBlock.Get();
    // A level without a starting block passes; only a block that is set has its size checked.
    if (!block) {
        return true;
    }
    // Every block of the tower is cut from this one: a flat or mirrored one cannot be trimmed.
    const Vec3 size = block->LocalScale();
    // Asking for above 0, not refusing 0 or below, also turns away a NaN size, since every
    // comparison with NaN is false.
    if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
        return true;
    }
    char shown[96];
    std::snprintf(shown, sizeof shown, "[%g, %g, %g]", size.x, size.y, size.z);
    error = "the starting block " + block->Path() +
            " must have a size above 0 along every axis, not " + shown;
    return false;
}

void PlayerController::Awake() {
    isFar = true;
}

void PlayerController::Start() {
    Scene& scene = *Engine().scene;
    SetInitialCamera();
    if (LevelCreator* creator = scene.FindObjectOfType<LevelCreator>()) {
        creator->SetStackMaterial(StoredMaterialCount(), currentBlock.Get());
    }
    ballManager = scene.FindObjectOfType<BallManager>();
    levelController = scene.FindObjectOfType<LevelController>();
    LevelController* level = levelController.Get();
    // Without a level there are no row and column counts, so neither the enemy side nor the army
    // is created.
    if (!level) {
        return;
    }
    // Must come before the reserve, which reads the size of the enemy list.
    level->InitEnemies();
    // Room for the battle's snapshot of the enemy side, so arrival never grows it.
    enemies.reserve(
        std::max(level->enemies.size(), ArmyGrid::UnitCount(level->rowCount, level->columnCount)));
    // Flags are looked up only in a level without a rival; a missing platform leaves them null.
    if (!level->isAIExist) {
        SceneObject* platform = level->endPlatform.Get();
        level->flags = platform ? platform->FindChild("Flags") : nullptr;
    }
    if (BallManager* army = ballManager.Get()) {
        army->CreateInitialBalls(ballPrefab.Get(), initial_y_point, level->rowCount,
                                 level->columnCount);
    }
}

void PlayerController::SetInitialCamera() {
    Scene& scene = *Engine().scene;
    stackFollower = scene.Find(kStackFollowerName);
    GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) {
        return;
    }
    VirtualCamera* camera = nullptr;
    // Any index other than 0 or 1 picks no camera, and both priorities then stay as the scene set
    // them.
    if (stackingDirectionIndex == 0) {
        camera = game->CM_RisingStack.Get();
    } else if (stackingDirectionIndex == 1) {
        camera = game->CM_StraightStack.Get();
    }
    if (camera) {
        camera->priority = kStackingCameraPriority;
    }
}

void PlayerController::Update() {
    // The phases run in this order in every frame, each checking its own guard.
    stacking_.ControlStacking();
    if (BallManager* army = ballManager.Get()) {
        const LevelController* level = levelController.Get();
        // The block is read after ControlStacking has run, so the army is checked against this
        // frame's tower; without a level the offset is 0.
        army->FallBalls(currentBlock.Get(), Engine().scene->FindObjectOfType<GameManager>(),
                        level ? level->ballFallingOffset : 0.0f);
    }
    march_.RunToBattlePoint();
    melee_.MakeBattle();
    melee_.CreateNewTargetEnemy();
    battleEnd_.FinishBattle();
}

void PlayerController::SetVictoryCase() {
    outcome_.SetVictoryCase();
}

void PlayerController::SetFailCase() {
    outcome_.SetFailCase();
}

}  // namespace hop
