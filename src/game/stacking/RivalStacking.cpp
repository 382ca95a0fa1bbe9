#include "game/stacking/RivalStacking.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/stacking/AIController.h"

namespace hop {

namespace {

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

RivalStacking::RivalStacking(AIController& rival) : rival_(rival), tower_(rival) {}

void RivalStacking::ControlStacking() {
    // Only the decided level stops the rival: neither its own completion nor the player's.
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isGameStarted || game->isGameFinished) {
        return;
    }
    MoveBlocks();
}

void RivalStacking::MoveBlocks() {
    Vec3 restingPoint;
    Vec3 farPoint;
    if (!tower_.SlideEnds(restingPoint, farPoint)) {
        return;
    }
    JumpBalls(restingPoint);
    // The hop may have tapped: then this step moves the new block, toward the old end points.
    if (tower_.Slide(restingPoint, farPoint)) {
        // Back at the resting point: the next waiting tap routine may tap.
        rival_.isNewInputEntered = false;
    }
}

void RivalStacking::JumpBalls(Vec3 restingPoint) {
    // By index: a routine's first step runs inside this loop and may tap, even complete the
    // tower, which hides the block and stops the rest of the army from hopping.
    if (tower_.ArmHop(restingPoint)) {
        for (size_t i = 0; i < rival_.balls.size(); ++i) {
            Enemy* unit = rival_.balls[i].Get();
            const SceneObject* block = rival_.currentBlock.Get();
            if (!unit || !block || !block->ActiveInHierarchy()) {
                continue;
            }
            rival_.StartRoutine(InputCaroutine());
            unit->Hop();
        }
    }
    tower_.EndHop();
}

Routine RivalStacking::InputCaroutine() {
    // Each instance draws its own waits from the engine's generator, so a seeded run replays.
    if (rival_.stackCounter <= kSlowUpTo) {
        co_await Wait(Engine().random.Range(kSlowShortest, kSlowLongest));
    }
    // Read again: another instance may have tapped during the first wait.
    if (rival_.stackCounter >= kQuickFrom && rival_.stackCounter <= kQuickUpTo) {
        co_await Wait(Engine().random.Range(kQuickShortest, kQuickLongest));
    }
    if (!rival_.isNewInputEntered) {
        CreateNewBlock();
        rival_.isNewInputEntered = true;
    }
}

void RivalStacking::CreateNewBlock() {
    // No miss rule: a block cut below zero stays, and becomes the next top block as it is.
    tower_.TrimForRising();
    // Under the rival's own object, so the tower moves with it; the twin stays behind.
    tower_.PlaceBlock(&rival_.Object());
    FinishStackingSuccess();
}

void RivalStacking::FinishStackingSuccess() {
    const LevelController* level = rival_.levelController.Get();
    if (!level || rival_.stackCounter != level->targetStackBlockCount || rival_.balls.empty()) {
        return;
    }
    rival_.isRunningStarted = true;
    rival_.isStackingFinished = true;
    if (SceneObject* hidden = rival_.currentBlock.Get()) {
        hidden->SetActive(false);
    }
}

}  // namespace hop
