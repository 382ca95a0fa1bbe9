#include <string>

#include "common/VectorMath.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Vibrations.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

constexpr int32_t kClashCameraPriority = 11;

}  // namespace

void PlayerController::ControlStacking() {
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isGameStarted || isStackingFinished) {
        return;
    }
    if (Engine().input->PointerWentDown()) {
        CreateNewBlock();
    }
    // The step runs after the tap, also on the tap that has just ended stacking.
    if (stackingDirectionIndex == 1) {
        MoveBlocksForStraight();
    } else if (stackingDirectionIndex == 0) {
        MoveBlocksForRising();
    }
}

void PlayerController::CreateNewBlock() {
    Scene& scene = *Engine().scene;
    if (Vibrations* vibrations = scene.FindObjectOfType<Vibrations>()) {
        vibrations->ShakePhoneSelectionImpact();
    }
    if (AudioManager* audio = scene.FindObjectOfType<AudioManager>()) {
        audio->Play("Stacking_1");
    }
    SetCameraStackFollower();
    SetInitialBlockPosition();
    lastBlock = currentBlock;
    if (const SceneObject* placed = currentBlock.Get()) {
        fallingBlock = scene.Copy(*placed, placed->Position(), Quat::Identity());
        if (stackingDirectionIndex == 0 || stackingDirectionIndex == 1) {
            Vec3 spawn = stackingDirectionIndex == 0 ? RisingSpawnPoint(*placed, stackCounter)
                                                     : StraightSpawnPoint(*placed, stackCounter);
            SceneObject* next = scene.Copy(*placed, spawn, Quat::Identity());
            next->SetName(std::to_string(stackCounter));
            currentBlock = next;
        }
    }
    ++stackCounter;
    FinishStackingSuccess();
}

void PlayerController::SetCameraStackFollower() {
    SceneObject* follower = stackFollower.Get();
    const SceneObject* block = currentBlock.Get();
    if (isStackingFinished || !follower || !block) {
        return;
    }
    Vec3 at = follower->Position();
    float height = block->LocalScale().y;
    if (stackingDirectionIndex == 0) {
        follower->SetPosition({at.x, at.y + height, at.z});
    } else if (stackingDirectionIndex == 1) {
        Vec3 over = block->Position();
        follower->SetPosition({over.x, at.y + height, over.z});
    }
}

void PlayerController::FinishStackingSuccess() {
    LevelController* level = levelController.Get();
    const BallManager* army = ballManager.Get();
    if (!level || !army || stackCounter != level->targetStackBlockCount || army->balls.empty()) {
        return;
    }
    if (SceneObject* platform = level->endPlatform.Get()) {
        platform->SetActive(true);
    }
    level->SetAIPosition();
    isStackingFinished = true;
    isRunningStarted = true;
    if (SceneObject* hidden = currentBlock.Get()) {
        hidden->SetActive(false);
    }
    GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (VirtualCamera* clash = game ? game->CM_Clash.Get() : nullptr) {
        clash->priority = kClashCameraPriority;
    }
}

void PlayerController::MoveBlocksForRising() {
    if (const SceneObject* top = lastBlock.Get()) {
        MoveBlocks(RisingRestingPoint(*top), RisingFarPoint(*top, stackCounter));
    }
}

void PlayerController::MoveBlocksForStraight() {
    if (const SceneObject* top = lastBlock.Get()) {
        MoveBlocks(StraightRestingPoint(*top), StraightFarPoint(*top, stackCounter));
    }
}

void PlayerController::MoveBlocks(Vec3 pos1, Vec3 pos2) {
    if (BallManager* army = ballManager.Get()) {
        army->JumpBalls(pos1);
    }
    SceneObject* block = currentBlock.Get();
    if (!block) {
        return;
    }
    Vec3 position = block->Position();
    Vec3 target = SlideTarget(position, pos1, pos2, isFar);
    block->SetPosition(
        MoveTowards(position, target, blockMovementSpeed * Engine().clock.deltaTime));
}

}  // namespace hop
