/*
 * Ties the rival's tower and army to the scene's frame cycle. Validate rejects unsuitable setups,
 * Start finds the level's settings and makes the opening tap, and Update runs the stacking step
 * and then the fall-off pass. The stacking and army helpers do the work on this component's
 * fields, so the order of calls here decides what each of them sees.
 */
#include "game/stacking/AIController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelCreator.h"
#include "game/flow/StoredCounters.h"

namespace hop {

namespace {

constexpr Vec3 kUnitScale{1, 1, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kForward{0, 0, 1};

/// The level the rival plays in: the nearest object up the tree that has the level's settings.
std::string LevelPath(const SceneObject& self) {
    // The search begins at the object itself; if no settings are found, the rival's own path
    // stands in, so the error still names a place.
    for (const SceneObject* node = &self; node; node = node->Parent()) {
        if (node->GetComponent<LevelController>()) {
            return node->Path();
        }
    }
    return self.Path();
}

}  // namespace

void AIController::Reflect(FieldVisitor& v) {
    v.Visit("levelController", levelController);
    ReflectTower(v);
    v.Visit("initial_y_point", initial_y_point);
    v.Visit("currentBlock", currentBlock);
    v.Visit("enemyPrefab", enemyPrefab);
    v.Visit("AI_BattleStartPoint", AI_BattleStartPoint);
    ReflectSlideState(v);
    v.Visit("isNewInputEntered", isNewInputEntered);
    v.Visit("isRunningStarted", isRunningStarted);
    v.Visit("ballsParent", ballsParent);
    v.Visit("balls", balls);
}

bool AIController::Validate(std::string& error) const {
    const SceneObject& self = Object();
    std::string fault;
    if (stackingDirectionIndex != 0) {
        fault =
            "the rival stacks only in the rising layout: stackingDirectionIndex must be 0, not " +
            std::to_string(stackingDirectionIndex);
    } else if (self.LossyScale() != kUnitScale) {
        fault = "the rival's object " + self.Path() + " must have unit scale";
    } else if (self.Rotation().Rotate(kRight) != kRight ||
               self.Rotation().Rotate(kForward) != kForward) {
        // Two axes are enough: a rotation that leaves both X and Z in place leaves Y in place too.
        fault = "the rival's object " + self.Path() + " must not be rotated";
    } else {
        return true;
    }
    error = "level " + LevelPath(self) + ": " + fault;
    return false;
}

void AIController::Awake() {
    isFar = true;
}

void AIController::Start() {
    Scene& scene = *Engine().scene;
    // Needed before the tap below, whose completion check reads the level's target count.
    levelController = scene.FindObjectOfType<LevelController>();
    if (LevelCreator* creator = scene.FindObjectOfType<LevelCreator>()) {
        // Painted ahead of the tap, because the tap makes the next blocks by copying this one.
        creator->SetStackMaterial(StoredMaterialCount(), currentBlock.Get());
    }
    // The rival's first tap places its starting block at once, before the start button.
    stacking_.CreateNewBlock();
}

void AIController::Update() {
    stacking_.ControlStacking();
    // Fetched after the stacking step, which may have replaced the sliding block.
    if (const SceneObject* block = currentBlock.Get()) {
        const LevelController* level = levelController.Get();
        FallBalls(block, level ? level->ballFallingOffset : 0.0f);
    }
}

void AIController::CreateInitialEnemies(std::vector<Ref<Enemy>>& enemies, int32_t rowCount,
                                        int32_t columnCount) {
    army_.CreateInitialEnemies(enemies, rowCount, columnCount);
}

void AIController::ResetAndReCreateEnemiesForBattle(std::vector<Ref<Enemy>>& enemies) {
    army_.ResetAndReCreateEnemiesForBattle(enemies);
}

void AIController::FallBalls(const SceneObject* block, float fallingOffset) {
    army_.FallBalls(block, fallingOffset);
}

}  // namespace hop
