#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/battle/Enemy.h"

namespace hop {

class AIController;
class SceneObject;

/// The rival's army: built in its grid on the rival's tower, it drops the units left too low
/// and becomes the level's enemy side when the player's stacking ends.
class RivalArmy {
public:
    /// Works on rival's fields; rival owns this and outlives it.
    explicit RivalArmy(AIController& rival) : rival_(rival) {}

    /// Builds the army on the rival's tower and lists every unit in enemies too.
    void CreateInitialEnemies(std::vector<Ref<Enemy>>& enemies, int32_t rowCount,
                              int32_t columnCount);
    /// Makes enemies the army as it stands, facing the player's side.
    void ResetAndReCreateEnemiesForBattle(std::vector<Ref<Enemy>>& enemies);
    /// Drops the units standing too low compared with block, and takes them off the enemy side
    /// once the army has become it.
    void FallBalls(const SceneObject* block, float fallingOffset);

private:
    AIController& rival_;
};

}  // namespace hop
