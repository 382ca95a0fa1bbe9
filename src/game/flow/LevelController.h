#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/battle/Enemy.h"

namespace hop {

/// One level's settings and its enemy side; only the chosen level's object is active.
class LevelController final : public Component {
    HOP_COMPONENT(LevelController)
public:
    /// The level has a rival stacker (an AIController on the same object).
    bool isAIExist = false;
    /// Group object whose children are the standard enemy squad.
    ObjectRef standartEnemyParent;
    /// Where the rival is moved when the player's stacking ends.
    ObjectRef AIArmyInitialPoint;
    /// Falling-off distance below the sliding block's centre, for both armies.
    float ballFallingOffset = 0.0f;
    /// Rows of both armies' grids.
    int32_t rowCount = 0;
    /// Columns of both armies' grids.
    int32_t columnCount = 0;
    /// Taps that complete a tower.
    int32_t targetStackBlockCount = 0;
    /// The battle ground, switched on when the player's stacking ends.
    ObjectRef endPlatform;
    /// The point the player's army marches to.
    ObjectRef battleStartPoint;
    /// The enemy side: the standard squad or the rival's army.
    std::vector<Ref<Enemy>> enemies;
    /// Object whose children are the flags raised after a victory without a rival.
    ObjectRef flags;

    /// Sets up the level's enemy side.
    void InitEnemies();
    /// Moves the rival to its battle side when the player's stacking ends.
    void SetAIPosition();
    /// Moves the rival's army toward its battle point.
    void RunToBattlePoint();
    /// Warns of a level that loads but cannot end as meant (LevelWarnings.cpp).
    void Warn(std::vector<std::string>& warnings) const override;

    /// Most units on each side: the largest battle the game is measured at (20 x 20).
    static constexpr int64_t kMaxUnitsPerSide = 400;

    void Reflect(FieldVisitor& v) override;
    /// Refuses an army grid of more than kMaxUnitsPerSide units.
    bool Validate(std::string& error) const override;

private:
    bool isReachedToBattlePoint = false;
};

}  // namespace hop
