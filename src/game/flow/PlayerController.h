#pragma once

#include <string>
#include <vector>

#include "common/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/army/BallManager.h"
#include "game/flow/LevelController.h"

namespace hop {

/// The player's side of the game: the tower being stacked, the army riding it and the battle
/// that follows. Runs its six phases in a fixed order every frame.
class PlayerController final : public Component {
    HOP_COMPONENT(PlayerController)
public:
    /// Owner of the player's army.
    Ref<BallManager> ballManager;
    /// The level's settings and enemy side.
    Ref<LevelController> levelController;
    /// The camera target, moved up on each tap.
    ObjectRef stackFollower;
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
    /// Height handed to the set-up of the army.
    float initial_y_point = 0.0f;
    /// Template of one army unit.
    ObjectRef ballPrefab;
    /// The sliding block (at load: the tower's starting block).
    ObjectRef currentBlock;
    /// Stacking has ended, by reaching the target or by a miss.
    bool isStackingFinished = false;
    /// State of the army's hop.
    bool canBallsJump = false;
    /// State of the army's hop.
    bool areBallsJumped = false;
    /// The sliding block heads for its far end point.
    bool isFar = true;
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

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Ends the level with a victory, once.
    void SetVictoryCase();
    /// Ends the level with a failure, once.
    void SetFailCase();

    void Reflect(FieldVisitor& v) override;
    /// Refuses a starting block without a size above 0 along every axis.
    bool Validate(std::string& error) const override;

private:
    void SetInitialCamera();

    // Stacking.
    void ControlStacking();
    void CreateNewBlock();
    void SetCameraStackFollower();
    void FinishStackingSuccess();
    void MoveBlocksForRising();
    void MoveBlocksForStraight();
    void MoveBlocks(Vec3 pos1, Vec3 pos2);

    // Trimming.
    void SetInitialBlockPosition();
    void ToUp();
    void ToStraight();
    void CreateFallingCubeForRising();
    void CreateFallingCubeForStraight();

    // March.
    void RunToBattlePoint();
    Routine WaitForRunning();
    void MarchStep();
    void ArriveAtBattlePoint(BallManager& army, LevelController& level);
    void SetNewHealthAmounts(const std::vector<Ref<Enemy>>& enemyUnits,
                             const std::vector<Ref<Ball>>& balls);

    // Melee and targeting.
    void MakeBattle();
    Routine PlayHittingSound();
    void CreateNewTargetEnemy();

    // Battle end.
    void FinishBattle();
    void RaiseFlags();
};

}  // namespace hop
