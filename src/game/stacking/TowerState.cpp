#include "game/stacking/TowerState.h"

namespace hop {

void TowerState::ReflectTower(FieldVisitor& v) {
    v.Visit("lastBlock", lastBlock);
    v.Visit("fallingBlock", fallingBlock);
    v.Visit("stackCounter", stackCounter);
    v.Visit("stackingDirectionIndex", stackingDirectionIndex);
    v.Visit("blockMovementSpeed", blockMovementSpeed);
}

void TowerState::ReflectSlideState(FieldVisitor& v) {
    v.Visit("isStackingFinished", isStackingFinished);
    v.Visit("canBallsJump", canBallsJump);
    v.Visit("areBallsJumped", areBallsJumped);
    v.Visit("isFar", isFar);
}

}  // namespace hop
