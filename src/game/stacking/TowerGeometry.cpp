#include "game/stacking/TowerGeometry.h"

#include <cmath>

#include "common/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace hop {

namespace {

constexpr float kSlideDistance = 25.0f;
constexpr Vec3 kLeft{-1, 0, 0};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kForward{0, 0, 1};

bool IsOdd(int32_t n) {
    return (n & 1) != 0;
}

/// Snaps the block's x and z to whole units; its new position.
Vec3 SnapHorizontal(SceneObject& block) {
    Vec3 position = block.Position();
    Vec3 snapped{Snap(position.x), position.y, Snap(position.z)};
    block.SetPosition(snapped);
    return snapped;
}

/// Whether the kept part has any width and depth, so the overhang can become a piece.
bool KeptPartHasArea(const SceneObject& placed) {
    Vec3 size = placed.LocalScale();
    return size.x > 0.0f && size.z > 0.0f;
}

}  // namespace

Vec3 RisingRestingPoint(const SceneObject& top) {
    Vec3 position = top.Position();
    return {position.x, position.y + top.LocalScale().y, position.z};
}

Vec3 RisingFarPoint(const SceneObject& top, int32_t stackCounter) {
    return RisingRestingPoint(top) + (IsOdd(stackCounter) ? kForward : kLeft) * kSlideDistance;
}

Vec3 RisingSpawnPoint(const SceneObject& placed, int32_t stackCounter) {
    // The raised count flips the parity: the new block starts where its movement turns.
    return RisingRestingPoint(placed) + (IsOdd(stackCounter) ? kLeft : kForward) * kSlideDistance;
}

Vec3 StraightRestingPoint(const SceneObject& top) {
    Vec3 position = top.Position();
    Vec3 size = top.LocalScale();
    return {position.x, position.y + size.y, position.z + size.z};
}

Vec3 StraightFarPoint(const SceneObject& top, int32_t stackCounter) {
    return StraightRestingPoint(top) + (IsOdd(stackCounter) ? kRight : kLeft) * kSlideDistance;
}

Vec3 StraightSpawnPoint(const SceneObject& placed, int32_t stackCounter) {
    return StraightRestingPoint(placed) + (IsOdd(stackCounter) ? kLeft : kRight) * kSlideDistance;
}

Vec3 SlideTarget(Vec3 position, Vec3 pos1, Vec3 pos2, bool& isFar) {
    if (position == pos2) {
        isFar = false;
        return pos1;
    }
    if (position == pos1) {
        isFar = true;
        return pos2;
    }
    return isFar ? pos2 : pos1;
}

bool IsBlockNear(const SceneObject& block, Vec3 restingPoint, int32_t stackCounter) {
    Vec3 position = block.Position();
    Vec3 size = block.LocalScale();
    if (IsOdd(stackCounter)) {
        return position.z - size.z <= restingPoint.z + 0.5f * size.z;
    }
    return position.x + size.x >= restingPoint.x - 0.5f * size.x;
}

void TrimRising(SceneObject& placed, const SceneObject& top) {
    Vec3 snapped = SnapHorizontal(placed);
    Vec3 topPosition = top.Position();
    Vec3 topSize = top.LocalScale();
    placed.SetLocalScale({topSize.x - std::fabs(snapped.x - topPosition.x), topSize.y,
                          topSize.z - std::fabs(snapped.z - topPosition.z)});
    placed.SetPosition(snapped + (topPosition - snapped) * 0.5f + Vec3{0, topSize.y / 2, 0});
}

void DropRisingPiece(SceneObject& twin, const SceneObject& placed, int32_t stackCounter) {
    Vec3 kept = placed.LocalScale();
    if (!KeptPartHasArea(placed)) {
        return;
    }
    Vec3 at = placed.Position();
    Vec3 old = twin.LocalScale();
    if (IsOdd(stackCounter)) {
        twin.SetLocalScale({std::fabs(old.x), kept.y, std::fabs(old.z - kept.z)});
        twin.SetPosition({at.x, at.y, at.z + kept.z / 2 + twin.LocalScale().z / 2});
    } else {
        twin.SetLocalScale({std::fabs(old.x - kept.x), kept.y, std::fabs(old.z)});
        twin.SetPosition({at.x - kept.x / 2 - twin.LocalScale().x / 2, at.y, at.z});
    }
    twin.AddComponent<RigidBody>();
}

void TrimStraight(SceneObject& placed, const SceneObject& top) {
    Vec3 snapped = SnapHorizontal(placed);
    Vec3 topPosition = top.Position();
    Vec3 topSize = top.LocalScale();
    placed.SetLocalScale({topSize.x - std::fabs(snapped.x - topPosition.x), topSize.y, topSize.z});
    placed.SetPosition(snapped + (topPosition - snapped) * 0.5f +
                       Vec3{0, topSize.y / 2, topSize.z / 2});
}

void DropStraightPiece(SceneObject& twin, const SceneObject& placed, int32_t stackCounter) {
    if (!KeptPartHasArea(placed)) {
        return;
    }
    Vec3 kept = placed.LocalScale();
    Vec3 at = placed.Position();
    Vec3 old = twin.LocalScale();
    twin.SetLocalScale({std::fabs(old.x - kept.x), kept.y, std::fabs(old.z)});
    float offset = kept.x / 2 + twin.LocalScale().x / 2;
    twin.SetPosition({IsOdd(stackCounter) ? at.x + offset : at.x - offset, at.y, at.z});
    twin.AddComponent<RigidBody>();
}

}  // namespace hop
