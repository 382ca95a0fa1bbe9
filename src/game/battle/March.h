#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace hop {

class Ball;
class BallManager;
class Enemy;
class LevelController;
class PlayerController;

/// The army's march to the battle point once the tower is complete, and its arrival: the first
/// targets on both sides, the battlefield constraints and the battle's bonus to the larger side.
class March {
public:
    /// Works on player's fields; player owns this and outlives it.
    explicit March(PlayerController& player) : player_(player) {}

    /// Starts this frame's march step, which runs 2 seconds later, until the battle has ended.
    void RunToBattlePoint();

private:
    Routine WaitForRunning();
    void MarchStep();
    void ArriveAtBattlePoint(BallManager& army, LevelController& level);
    void StartBattle(BallManager& army, LevelController& level);
    void SetNewHealthAmounts(const std::vector<Ref<Enemy>>& enemyUnits,
                             const std::vector<Ref<Ball>>& balls);

    PlayerController& player_;
};

}  // namespace hop
