#include "game/battle/Ball.h"

#include "game/army/BallManager.h"
#include "game/battle/Enemy.h"

namespace hop {

void Ball::Reflect(FieldVisitor& v) {
    v.Visit("ball", ball);
    ReflectBattleState(v);
    v.Visit("isDead", isDead);
    v.Visit("canHealthDecrease", canHealthDecrease);
}

Fighter* Ball::OpponentOn(const SceneObject& target) const {
    return target.GetComponent<Enemy>();
}

void Ball::SetHealthInBattle(BallManager& army) {
    StartHealthDrain<Ball, Enemy>(army, &BallManager::balls);
}

}  // namespace hop
