#include <cmath>

#include "common/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/PlayerController.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

bool IsOdd(int32_t n) {
    return (n & 1) != 0;
}

/// Snaps the block's horizontal position to whole units.
Vec3 SnapHorizontal(SceneObject& block) {
    Vec3 position = block.Position();
    position = {Snap(position.x), position.y, Snap(position.z)};
    block.SetPosition(position);
    return position;
}

/// Whether the kept part has any width and depth, so the overhang can become a piece.
bool KeptPartHasArea(const SceneObject& placed) {
    Vec3 size = placed.LocalScale();
    return size.x > 0.0f && size.z > 0.0f;
}

}  // namespace

void PlayerController::SetInitialBlockPosition() {
    if (stackingDirectionIndex == 1) {
        ToStraight();
    } else if (stackingDirectionIndex == 0) {
        ToUp();
    }
}

void PlayerController::ToUp() {
    const SceneObject* top = lastBlock.Get();
    SceneObject* placed = currentBlock.Get();
    if (!top || !placed) {
        return;
    }
    TrimRising(*placed, *top);
    CreateFallingCubeForRising();
    Vec3 kept = placed->LocalScale();
    if (kept.x < 0.0f || kept.z < 0.0f) {
        isStackingFinished = true;
        SetFailCase();
        // Removal waits for the end of the frame: the rest of the tap still copies the block.
        Engine().scene->Destroy(placed);
    }
}

void PlayerController::ToStraight() {
    const SceneObject* top = lastBlock.Get();
    SceneObject* placed = currentBlock.Get();
    if (!top || !placed) {
        return;
    }
    Vec3 snapped = SnapHorizontal(*placed);
    Vec3 topPosition = top->Position();
    Vec3 topSize = top->LocalScale();
    placed->SetLocalScale({topSize.x - std::fabs(snapped.x - topPosition.x), topSize.y, topSize.z});
    placed->SetPosition(snapped + (topPosition - snapped) * 0.5f +
                        Vec3{0, topSize.y / 2, topSize.z / 2});
    CreateFallingCubeForStraight();
    Vec3 kept = placed->LocalScale();
    if (kept.x < 0.0f || kept.z < 0.0f) {
        isStackingFinished = true;
        // The army does not ride a straight tower, so no fall-off would ever end the level.
        SetFailCase();
    }
}

void PlayerController::CreateFallingCubeForRising() {
    SceneObject* piece = fallingBlock.Get();
    const SceneObject* placed = currentBlock.Get();
    if (piece && placed) {
        DropRisingPiece(*piece, *placed, stackCounter);
    }
}

void PlayerController::CreateFallingCubeForStraight() {
    SceneObject* piece = fallingBlock.Get();
    const SceneObject* placed = currentBlock.Get();
    if (!piece || !placed || !KeptPartHasArea(*placed)) {
        return;
    }
    Vec3 kept = placed->LocalScale();
    Vec3 at = placed->Position();
    Vec3 twin = piece->LocalScale();
    piece->SetLocalScale({std::fabs(twin.x - kept.x), kept.y, std::fabs(twin.z)});
    float offset = kept.x / 2 + piece->LocalScale().x / 2;
    piece->SetPosition({IsOdd(stackCounter) ? at.x + offset : at.x - offset, at.y, at.z});
    piece->AddComponent<RigidBody>();
}

}  // namespace hop
