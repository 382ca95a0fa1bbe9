#pragma once

#include "game/presentation/PlacementFeedback.h"
#include "game/stacking/TowerBuilder.h"

namespace hop {

class PlayerController;
class SceneObject;

/// The player's taps on the tower: each tap places the sliding block, a miss fails the level,
/// the target count completes the tower and sends the army on; between taps the block slides.
class PlayerStacking {
public:
    /// Works on player's fields; player owns this and outlives it.
    explicit PlayerStacking(PlayerController& player);

    /// One frame of stacking once the game has started: the tap, if any, then the slide.
    void ControlStacking();

private:
    void CreateNewBlock();
    void SetCameraStackFollower();
    void FinishStackingSuccess();
    // Trims the placed block; true when it missed the tower (the level is lost then).
    bool SetInitialBlockPosition();
    // Shows and reports how well the block just trimmed was placed.
    void JudgePlacement(const SceneObject& placed);
    void MoveBlocks();

    PlayerController& player_;
    TowerBuilder tower_;
    PlacementFeedback feedback_;
};

}  // namespace hop
