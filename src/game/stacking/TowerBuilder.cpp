/*
 * Holds the block handling that both towers share, working on the state handed to it. A tap first
 * trims the sliding block against the top one, then PlaceBlock makes it the new top and sends out
 * the next; between taps SlideEnds supplies the points that ArmHop and Slide use. Trimming has to
 * come first, since PlaceBlock copies the block at its cut size.
 */
#include "game/stacking/TowerBuilder.h"

#include <string>

#include "common/VectorMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/stacking/TowerGeometry.h"

namespace hop {

namespace {

constexpr int32_t kRisingLayout = 0;
constexpr int32_t kStraightLayout = 1;

}  // namespace

// On false neither point has been written, so callers must stop there.
bool TowerBuilder::SlideEnds(Vec3& restingPoint, Vec3& farPoint) const {
    const SceneObject* top = state_.lastBlock.Get();
    if (!top) {
        return false;
    }
    if (state_.stackingDirectionIndex == kStraightLayout) {
        restingPoint = StraightRestingPoint(*top);
        farPoint = StraightFarPoint(*top, state_.stackCounter);
        return true;
    }
    if (state_.stackingDirectionIndex == kRisingLayout) {
        restingPoint = RisingRestingPoint(*top);
        farPoint = RisingFarPoint(*top, state_.stackCounter);
        return true;
    }
    return false;
}

bool TowerBuilder::Slide(Vec3 restingPoint, Vec3 farPoint) {
    SceneObject* block = state_.currentBlock.Get();
    if (!block) {
        return false;
    }
    Vec3 position = block->Position();
    Vec3 target = SlideTarget(position, restingPoint, farPoint, state_.isFar);
    block->SetPosition(
        MoveTowards(position, target, state_.blockMovementSpeed * Engine().clock.deltaTime));
    // Compares the position from before this move, so true means the block began the step on the
    // resting point and now heads out.
    return position == restingPoint && target == farPoint;
}

bool TowerBuilder::ArmHop(Vec3 restingPoint) {
    if (const SceneObject* block = state_.currentBlock.Get()) {
        bool isNear = IsBlockNear(*block, restingPoint, state_.stackCounter);
        // areBallsJumped remembers the visit: staying near for several frames arms one hop, and
        // leaving clears both flags for the next approach.
        if (isNear && !state_.areBallsJumped) {
            state_.canBallsJump = true;
            state_.areBallsJumped = true;
        } else if (!isNear && state_.areBallsJumped) {
            state_.canBallsJump = false;
            state_.areBallsJumped = false;
        }
    }
    return state_.canBallsJump;
}

void TowerBuilder::ShowAs(SceneObject* block, SurfaceRole role, int32_t layer) {
    if (MeshRenderer* renderer = block ? block->GetComponent<MeshRenderer>() : nullptr) {
        renderer->SetRole(role, layer);
    }
}

// Relies on PlaceBlock having run: lastBlock is then the block that missed, fallingBlock its copy
// and currentBlock the fresh one to hide.
void TowerBuilder::ShowMissLeftovers() {
    ShowAs(state_.lastBlock.Get(), SurfaceRole::Falling, state_.stackCounter);
    ShowAs(state_.fallingBlock.Get(), SurfaceRole::Falling, state_.stackCounter);
    ShowAs(state_.currentBlock.Get(), SurfaceRole::Hidden, state_.stackCounter);
}

SceneObject* TowerBuilder::TrimForRising() {
    return Trim(TrimRising, DropRisingPiece);
}

SceneObject* TowerBuilder::TrimForStraight() {
    return Trim(TrimStraight, DropStraightPiece);
}

SceneObject* TowerBuilder::Trim(TrimFunction trim, DropFunction drop) {
    const SceneObject* top = state_.lastBlock.Get();
    SceneObject* placed = state_.currentBlock.Get();
    if (!top || !placed) {
        return nullptr;
    }
    trim(*placed, *top);
    // The drop is handed the block after the cut, so it must follow the trim.
    if (SceneObject* twin = state_.fallingBlock.Get()) {
        drop(*twin, *placed, state_.stackCounter);
    }
    return placed;
}

void TowerBuilder::PlaceBlock(SceneObject* parent) {
    Scene& scene = *Engine().scene;
    // With no sliding block this empties the top too, and the count still rises.
    state_.lastBlock = state_.currentBlock;
    if (SceneObject* placed = state_.currentBlock.Get()) {
        state_.fallingBlock = scene.Copy(*placed, placed->Position(), Quat::Identity());
        ShowAs(placed, SurfaceRole::Stacked, state_.stackCounter);
        ShowAs(state_.fallingBlock.Get(), SurfaceRole::Stacked, state_.stackCounter);
        const int32_t layout = state_.stackingDirectionIndex;
        if (layout == kRisingLayout || layout == kStraightLayout) {
            Vec3 spawn = layout == kRisingLayout ? RisingSpawnPoint(*placed, state_.stackCounter)
                                                 : StraightSpawnPoint(*placed, state_.stackCounter);
            SceneObject* next = scene.Copy(*placed, spawn, Quat::Identity(), parent);
            next->SetName(std::to_string(state_.stackCounter));
            // With stackCounter at 4 the next block is named "4" but gets layer 5, the same layer
            // it is given when its own tap places it, as the counter is 5 by then.
            ShowAs(next, SurfaceRole::Sliding, state_.stackCounter + 1);
            state_.currentBlock = next;
        }
    }
    ++state_.stackCounter;
}

}  // namespace hop
