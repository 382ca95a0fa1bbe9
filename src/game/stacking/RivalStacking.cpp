#include <string>

#include "common/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/stacking/AIController.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

constexpr float kHopForce = 500.0f;

/// Reaction windows of the tap routine, by the taps taken: long up to 5, shorter from 6 to 9,
/// none from 10 on.
constexpr int32_t kSlowUpTo = 5;
constexpr float kSlowShortest = 1.0f;
constexpr float kSlowLongest = 2.0f;
constexpr int32_t kQuickFrom = 6;
constexpr int32_t kQuickUpTo = 9;
constexpr float kQuickShortest = 0.5f;
constexpr float kQuickLongest = 1.25f;

}  // namespace

void AIController::ControlStacking() {
    // Only the decided level stops the rival: neither its own completion nor the player's.
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isGameStarted || game->isGameFinished) {
        return;
    }
    if (stackingDirectionIndex == 1) {
        MoveBlocksForStraight();
    } else if (stackingDirectionIndex == 0) {
        MoveBlocksForRising();
    }
}

void AIController::MoveBlocksForRising() {
    if (const SceneObject* top = lastBlock.Get()) {
        MoveBlocks(RisingRestingPoint(*top), RisingFarPoint(*top, stackCounter));
    }
}

void AIController::MoveBlocksForStraight() {
    if (const SceneObject* top = lastBlock.Get()) {
        MoveBlocks(StraightRestingPoint(*top), StraightFarPoint(*top, stackCounter));
    }
}

void AIController::MoveBlocks(Vec3 pos1, Vec3 pos2) {
    JumpBalls(pos1);
    // The hop may have tapped: then this step moves the new block, toward the old end points.
    SceneObject* block = currentBlock.Get();
    if (!block) {
        return;
    }
    Vec3 position = block->Position();
    Vec3 target = SlideTarget(position, pos1, pos2, isFar);
    if (position == pos1 && target == pos2) {
        // Back at the resting point: the next waiting tap routine may tap.
        isNewInputEntered = false;
    }
    block->SetPosition(
        MoveTowards(position, target, blockMovementSpeed * Engine().clock.deltaTime));
}

void AIController::JumpBalls(Vec3 pos1) {
    if (const SceneObject* block = currentBlock.Get()) {
        bool isNear = IsBlockNear(*block, pos1, stackCounter);
        if (isNear && !areBallsJumped) {
            canBallsJump = true;
            areBallsJumped = true;
        } else if (!isNear && areBallsJumped) {
            canBallsJump = false;
            areBallsJumped = false;
        }
    }
    // By index: a routine's first step runs inside this loop and may tap, even complete the
    // tower, which hides the block and stops the rest of the army from hopping.
    if (canBallsJump) {
        for (size_t i = 0; i < balls.size(); ++i) {
            Enemy* unit = balls[i].Get();
            const SceneObject* block = currentBlock.Get();
            if (!unit || !block || !block->ActiveInHierarchy()) {
                continue;
            }
            StartRoutine(InputCaroutine());
            unit->SetAnimWithTime("isJumped");
            if (RigidBody* body = unit->rb.Get()) {
                body->AddForce({0, kHopForce, 0}, ForceMode::Force);
            }
        }
    }
    canBallsJump = false;
}

Routine AIController::InputCaroutine() {
    // Each instance draws its own waits from the engine's generator, so a seeded run replays.
    if (stackCounter <= kSlowUpTo) {
        co_await Wait(Engine().random.Range(kSlowShortest, kSlowLongest));
    }
    // Read again: another instance may have tapped during the first wait.
    if (stackCounter >= kQuickFrom && stackCounter <= kQuickUpTo) {
        co_await Wait(Engine().random.Range(kQuickShortest, kQuickLongest));
    }
    if (!isNewInputEntered) {
        CreateNewBlock();
        isNewInputEntered = true;
    }
}

void AIController::CreateNewBlock() {
    Scene& scene = *Engine().scene;
    ToUp();
    lastBlock = currentBlock;
    if (const SceneObject* placed = currentBlock.Get()) {
        fallingBlock = scene.Copy(*placed, placed->Position(), Quat::Identity());
        // Under the rival's own object, so the tower moves with it; the twin stays behind.
        if (stackingDirectionIndex == 0) {
            SceneObject* next = scene.Copy(*placed, RisingSpawnPoint(*placed, stackCounter),
                                           Quat::Identity(), &Object());
            next->SetName(std::to_string(stackCounter));
            currentBlock = next;
        }
    }
    ++stackCounter;
    FinishStackingSuccess();
}

void AIController::FinishStackingSuccess() {
    const LevelController* level = levelController.Get();
    if (!level || stackCounter != level->targetStackBlockCount || balls.empty()) {
        return;
    }
    isRunningStarted = true;
    isStackingFinished = true;
    if (SceneObject* hidden = currentBlock.Get()) {
        hidden->SetActive(false);
    }
}

void AIController::ToUp() {
    SceneObject* placed = currentBlock.Get();
    const SceneObject* top = lastBlock.Get();
    if (!placed || !top) {
        return;
    }
    // No miss rule: a block cut below zero stays, and becomes the next top block as it is.
    TrimRising(*placed, *top);
    CreateFallingCubeForRising();
}

void AIController::CreateFallingCubeForRising() {
    SceneObject* twin = fallingBlock.Get();
    const SceneObject* placed = currentBlock.Get();
    if (twin && placed) {
        DropRisingPiece(*twin, *placed, stackCounter);
    }
}

}  // namespace hop
