#include "game/flow/LevelController.h"

namespace hop {

void LevelController::Reflect(FieldVisitor& v) {
    v.Visit("isAIExist", isAIExist);
    v.Visit("standartEnemyParent", standartEnemyParent);
    v.Visit("AIArmyInitialPoint", AIArmyInitialPoint);
    v.Visit("ballFallingOffset", ballFallingOffset);
    v.Visit("rowCount", rowCount);
    v.Visit("columnCount", columnCount);
    v.Visit("targetStackBlockCount", targetStackBlockCount);
    v.Visit("endPlatform", endPlatform);
    v.Visit("battleStartPoint", battleStartPoint);
    v.Visit("enemies", enemies);
    v.Visit("flags", flags);
    v.Visit("isReachedToBattlePoint", isReachedToBattlePoint);
}

void LevelController::InitEnemies() {}

void LevelController::SetAIPosition() {}

void LevelController::RunToBattlePoint() {}

}  // namespace hop
