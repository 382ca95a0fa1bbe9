#pragma once

#include "engine/routine/Routine.h"

namespace hop {

class PlayerController;

/// The battle itself: both sides run at their targets and fight on contact, the hit sound is
/// throttled, and units whose target has gone draw a new one.
class Melee {
public:
    /// Works on player's fields; player owns this and outlives it.
    explicit Melee(PlayerController& player) : player_(player) {}

    /// One frame of fighting while the battle runs: the army's units, then the enemy side's.
    void MakeBattle();
    /// Draws a new target for every unit whose target has gone: the enemy side first.
    void CreateNewTargetEnemy();

private:
    Routine PlayHittingSound();

    PlayerController& player_;
};

}  // namespace hop
