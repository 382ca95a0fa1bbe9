#pragma once

#include "common/Vec3.h"
#include "engine/routine/Routine.h"
#include "game/stacking/TowerBuilder.h"

namespace hop {

class AIController;

/// The rival's taps on its tower: its army's hop over the incoming block starts one tap routine
/// per unit, and the first routine to end after its reaction window taps.
class RivalStacking {
public:
    /// Works on rival's fields; rival owns this and outlives it.
    explicit RivalStacking(AIController& rival);

    /// One frame of the rival's stacking while the level is undecided: hop, then slide.
    void ControlStacking();
    /// Places the sliding block as a tap does.
    void CreateNewBlock();

private:
    void MoveBlocks();
    void JumpBalls(Vec3 restingPoint);
    Routine InputCaroutine();
    void FinishStackingSuccess();

    AIController& rival_;
    TowerBuilder tower_;
};

}  // namespace hop
