#include "game/stacking/PlayerStacking.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Vibrations.h"

namespace hop {

namespace {

constexpr int32_t kClashCameraPriority = 11;

}  // namespace

PlayerStacking::PlayerStacking(PlayerController& player) : player_(player), tower_(player) {}

void PlayerStacking::ControlStacking() {
    const GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (!game || !game->isGameStarted || player_.isStackingFinished) {
        return;
    }
    // A press on an on-screen button is that button's, not a tap.
    if (Engine().input->TapWentDown()) {
        CreateNewBlock();
    }
    // The step runs after the tap, also on the tap that has just ended stacking.
    MoveBlocks();
}

void PlayerStacking::CreateNewBlock() {
    Scene& scene = *Engine().scene;
    if (Vibrations* vibrations = scene.FindObjectOfType<Vibrations>()) {
        vibrations->ShakePhoneSelectionImpact();
    }
    if (AudioManager* audio = scene.FindObjectOfType<AudioManager>()) {
        audio->Play(kStackingSound);
    }
    SetCameraStackFollower();
    const bool missed = SetInitialBlockPosition();
    tower_.PlaceBlock(nullptr);
    if (missed) {
        tower_.ShowMissLeftovers();
    }
    FinishStackingSuccess();
}

void PlayerStacking::SetCameraStackFollower() {
    SceneObject* follower = player_.stackFollower.Get();
    const SceneObject* block = player_.currentBlock.Get();
    if (player_.isStackingFinished || !follower || !block) {
        return;
    }
    Vec3 at = follower->Position();
    float height = block->LocalScale().y;
    if (player_.stackingDirectionIndex == 0) {
        follower->SetPosition({at.x, at.y + height, at.z});
    } else if (player_.stackingDirectionIndex == 1) {
        Vec3 over = block->Position();
        follower->SetPosition({over.x, at.y + height, over.z});
    }
}

void PlayerStacking::FinishStackingSuccess() {
    LevelController* level = player_.levelController.Get();
    const BallManager* army = player_.ballManager.Get();
    if (!level || !army || player_.stackCounter != level->targetStackBlockCount ||
        army->balls.empty()) {
        return;
    }
    if (SceneObject* platform = level->endPlatform.Get()) {
        platform->SetActive(true);
    }
    level->SetAIPosition();
    player_.isStackingFinished = true;
    player_.isRunningStarted = true;
    if (SceneObject* hidden = player_.currentBlock.Get()) {
        hidden->SetActive(false);
    }
    GameManager* game = Engine().scene->FindObjectOfType<GameManager>();
    if (VirtualCamera* clash = game ? game->CM_Clash.Get() : nullptr) {
        clash->priority = kClashCameraPriority;
    }
}

bool PlayerStacking::SetInitialBlockPosition() {
    const bool isRising = player_.stackingDirectionIndex == 0;
    SceneObject* placed = nullptr;
    if (player_.stackingDirectionIndex == 1) {
        placed = tower_.TrimForStraight();
    } else if (isRising) {
        placed = tower_.TrimForRising();
    }
    if (!placed) {
        return false;
    }
    Vec3 kept = placed->LocalScale();
    if (kept.x < 0.0f || kept.z < 0.0f) {
        player_.isStackingFinished = true;
        // A miss fails at once: no army rides a straight tower, so no fall-off would end it.
        player_.SetFailCase();
        if (isRising) {
            // Removal waits for the end of the frame: the rest of the tap still copies the block.
            Engine().scene->Destroy(placed);
        }
        return true;
    }
    JudgePlacement(*placed);
    return false;
}

void PlayerStacking::JudgePlacement(const SceneObject& placed) {
    const SceneObject* top = player_.lastBlock.Get();
    if (!top) {
        return;
    }
    // The rising tower's block comes along X on even counts and along Z on odd ones; the
    // straight tower's always along X.
    const bool alongX = player_.stackingDirectionIndex == 1 || (player_.stackCounter & 1) == 0;
    feedback_.Judge(placed, top->LocalScale(), alongX, player_.fallingBlock.Get());
}

void PlayerStacking::MoveBlocks() {
    Vec3 restingPoint;
    Vec3 farPoint;
    if (!tower_.SlideEnds(restingPoint, farPoint)) {
        return;
    }
    if (BallManager* army = player_.ballManager.Get()) {
        army->JumpBalls(restingPoint);
    }
    tower_.Slide(restingPoint, farPoint);
}

}  // namespace hop
