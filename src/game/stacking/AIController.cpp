#include "game/stacking/AIController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace hop {

void AIController::Reflect(FieldVisitor& v) {
    v.Visit("levelController", levelController);
    v.Visit("lastBlock", lastBlock);
    v.Visit("fallingBlock", fallingBlock);
    v.Visit("stackCounter", stackCounter);
    v.Visit("stackingDirectionIndex", stackingDirectionIndex);
    v.Visit("blockMovementSpeed", blockMovementSpeed);
    v.Visit("initial_y_point", initial_y_point);
    v.Visit("currentBlock", currentBlock);
    v.Visit("enemyPrefab", enemyPrefab);
    v.Visit("AI_BattleStartPoint", AI_BattleStartPoint);
    v.Visit("isStackingFinished", isStackingFinished);
    v.Visit("canBallsJump", canBallsJump);
    v.Visit("areBallsJumped", areBallsJumped);
    v.Visit("isFar", isFar);
    v.Visit("isNewInputEntered", isNewInputEntered);
    v.Visit("isRunningStarted", isRunningStarted);
    v.Visit("ballsParent", ballsParent);
    v.Visit("balls", balls);
}

void AIController::Awake() {
    isFar = true;
}

void AIController::Start() {
    levelController = Engine().scene->FindObjectOfType<LevelController>();
}

void AIController::Update() {
    if (const SceneObject* block = currentBlock.Get()) {
        const LevelController* level = levelController.Get();
        FallBalls(block, level ? level->ballFallingOffset : 0.0f);
    }
}

}  // namespace hop
