#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/army/BallManager.h"
#include "game/battle/BattleEnd.h"
#include "game/battle/March.h"
#include "game/battle/Melee.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelOutcome.h"
#include "game/stacking/PlayerStacking.h"
#include "game/stacking/TowerState.h"

namespace hop {

/// The player's side of the game: the tower being stacked, the army riding it and the battle
/// that follows. Holds their state and runs their six phases in a fixed order every frame.
class PlayerController final : public Component, public TowerState {
    HOP_COMPONENT(PlayerController)
public:
    /// Owner of the player's army.
    Ref<BallManager> ballManager;
    /// The level's settings and enemy side.
    Ref<LevelController> levelController;
    /// The camera target, moved up on each tap.
    ObjectRef stackFollower;
    /// Height handed to the set-up of the army.
    float initial_y_point = 0.0f;
    /// Template of one army unit.
    ObjectRef ballPrefab;
    /// Stacking has succeeded and the march may run.
    bool isRunningStarted = false;
    /// The battle's health or mass bonus has been given.
    bool areNewHealthsAssigned = false;
    /// The army has reached the battle point.
    bool isBattleStarted = false;
    /// The enemy units' objects during the battle.
    std::vector<ObjectRef> enemies;
    /// Throttle of the hit sound.
    bool isRemovingSoundPlayed = false;
    /// One side of the battle has no units left.
    bool isBattleFinished = false;

    /// The sliding block first heads out.
    void Awake() override;
    /// Sets the stacking camera, paints the starting block, sets up the enemy side and the army.
    void Start() override;
    /// Stacking, the army's fall-off pass, march, melee, new targets, battle end: in that order.
    void Update() override;
    /// Ends the level with a victory, once.
    void SetVictoryCase();
    /// Ends the level with a failure, once.
    void SetFailCase();

    /// Lists every field by its code name, in the order the scene file and the dump use.
    void Reflect(FieldVisitor& v) override;
    /// Refuses a starting block without a size above 0 along every axis.
    bool Validate(std::string& error) const override;

private:
    void SetInitialCamera();

    PlayerStacking stacking_{*this};
    March march_{*this};
    Melee melee_{*this};
    BattleEnd battleEnd_{*this};
    LevelOutcome outcome_{*this};
};

}  // namespace hop
