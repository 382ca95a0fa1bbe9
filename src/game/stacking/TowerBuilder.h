#pragma once

#include <cstdint>

#include "common/Vec3.h"
#include "engine/render/MeshRenderer.h"
#include "game/stacking/TowerState.h"

namespace hop {

class SceneObject;

/// Builds one tower from its sliding block: slides the block, latches the army's hop as the
/// block comes in, trims the placed block and drops the piece cut off, and makes the next
/// sliding block. Shared by the player and the rival; works on the state of either.
class TowerBuilder {
public:
    /// Works on state, which outlives the builder (it is the owning component's).
    explicit TowerBuilder(TowerState& state) : state_(state) {}

    /// The near end (resting point) and the far end of the slide in the tower's layout; false
    /// without a top block or in an unknown layout.
    bool SlideEnds(Vec3& restingPoint, Vec3& farPoint) const;
    /// Moves the sliding block one frame between restingPoint and farPoint; true when it has
    /// just turned at the resting point.
    bool Slide(Vec3 restingPoint, Vec3 farPoint);

    /// Opens the hop latch as the sliding block comes near restingPoint and closes it once the
    /// block is away; true when the army hops in this call.
    bool ArmHop(Vec3 restingPoint);
    /// Ends the hop call: the next one fires only when the latch opens again.
    void EndHop() { state_.canBallsJump = false; }

    /// Trims the placed block over the top of a rising tower and drops the overhang; the placed
    /// block, or nullptr without both blocks.
    SceneObject* TrimForRising();
    /// Trims the placed block on a straight tower and drops the overhang; the placed block, or
    /// nullptr without both blocks.
    SceneObject* TrimForStraight();
    /// Makes the placed block the top, keeps a still twin of it for the next piece and makes the
    /// next sliding block under parent (nullptr: the scene root); counts the tap.
    void PlaceBlock(SceneObject* parent);
    /// After a miss has been placed: the missed block and its twin drop out of view, and the
    /// next block, which nobody will play, is not shown. Changes only how they are drawn.
    void ShowMissLeftovers();

private:
    static void ShowAs(SceneObject* block, SurfaceRole role, int32_t layer);
    using TrimFunction = void (*)(SceneObject& placed, const SceneObject& top);
    using DropFunction = void (*)(SceneObject& twin, const SceneObject& placed,
                                  int32_t stackCounter);
    SceneObject* Trim(TrimFunction trim, DropFunction drop);

    TowerState& state_;
};

}  // namespace hop
