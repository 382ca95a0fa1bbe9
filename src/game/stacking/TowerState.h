#pragma once

#include <cstdint>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"

namespace hop {

/// What a stacking component knows of its tower, the block sliding over it and its army's hop.
/// The player's and the rival's components carry it as a base, so the scene file and the dump
/// still name each field on the component itself.
struct TowerState {
    /// The block placed last: the top of the tower.
    ObjectRef lastBlock;
    /// Still twin of the block placed last; the next tap makes it the falling piece.
    ObjectRef fallingBlock;
    /// Taps taken so far.
    int32_t stackCounter = 0;
    /// 0: rising layout; 1: straight layout.
    int32_t stackingDirectionIndex = 0;
    /// Sliding speed of the block in units per second.
    float blockMovementSpeed = 0.0f;
    /// The sliding block (at load: the tower's starting block).
    ObjectRef currentBlock;
    /// Stacking has ended: the tower is complete, or the player has missed.
    bool isStackingFinished = false;
    /// True only inside the call in which the army's hop fires.
    bool canBallsJump = false;
    /// Hop latch: the army has hopped over the block now sliding in.
    bool areBallsJumped = false;
    /// The sliding block heads for its far end point.
    bool isFar = true;

    /// Lists lastBlock, fallingBlock, stackCounter, stackingDirectionIndex and
    /// blockMovementSpeed, in that order, at their place in the component's field list.
    void ReflectTower(FieldVisitor& v);
    /// Lists isStackingFinished, canBallsJump, areBallsJumped and isFar, in that order, at their
    /// place in the component's field list.
    void ReflectSlideState(FieldVisitor& v);
};

}  // namespace hop
