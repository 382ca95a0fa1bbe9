#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/army/RivalArmy.h"
#include "game/battle/Enemy.h"
#include "game/flow/LevelController.h"
#include "game/stacking/RivalStacking.h"
#include "game/stacking/TowerState.h"

namespace hop {

/// The computer rival of a level: a tower of its own beside the player's, with its own army
/// riding on top that becomes the level's enemy side. The rival stacks in the rising layout.
class AIController final : public Component, public TowerState {
    HOP_COMPONENT(AIController)
public:
    /// The level's settings, kept from the start phase.
    Ref<LevelController> levelController;
    /// World height of the rival army's formation.
    float initial_y_point = 0.0f;
    /// Template of one rival unit.
    ObjectRef enemyPrefab;
    /// The point the rival army glides to when the player marches.
    ObjectRef AI_BattleStartPoint;
    /// A tap has been made since the sliding block last lay on its resting point.
    bool isNewInputEntered = false;
    /// Set together with isStackingFinished.
    bool isRunningStarted = false;
    /// Group object of the rival army; its parent receives units that fall off.
    ObjectRef ballsParent;
    /// The rival army in creation order, less the units that fell off.
    std::vector<Ref<Enemy>> balls;

    /// The sliding block first heads out.
    void Awake() override;
    /// Keeps the level's settings, paints the starting block and makes the rival's first tap.
    void Start() override;
    /// The rival's stacking step, then its army's falling-off pass while it has a sliding block.
    void Update() override;
    /// Refuses a rival outside the rising layout, or on an object that scales or turns its blocks.
    bool Validate(std::string& error) const override;

    /// Builds the rival army on the rival's tower and lists every unit in enemies too.
    void CreateInitialEnemies(std::vector<Ref<Enemy>>& enemies, int32_t rowCount,
                              int32_t columnCount);
    /// Makes the level's enemy side the rival army as it stands, facing the player's side.
    void ResetAndReCreateEnemiesForBattle(std::vector<Ref<Enemy>>& enemies);
    /// Drops the rival units standing too low compared with the rival's sliding block.
    void FallBalls(const SceneObject* block, float fallingOffset);

    /// Lists every field by its code name, in the order the scene file and the dump use.
    void Reflect(FieldVisitor& v) override;

private:
    RivalStacking stacking_{*this};
    RivalArmy army_{*this};
};

}  // namespace hop
