#include "game/battle/Enemy.h"

#include "game/battle/Ball.h"
#include "game/flow/LevelController.h"

namespace hop {

void Enemy::Reflect(FieldVisitor& v) {
    v.Visit("enemy", enemy);
    ReflectBattleState(v);
    v.Visit("canHealthDecrease", canHealthDecrease);
    v.Visit("isDead", isDead);
}

Fighter* Enemy::OpponentOn(const SceneObject& target) const {
    return target.GetComponent<Ball>();
}

void Enemy::SetHealthInBattle(LevelController& level) {
    StartHealthDrain<Enemy, Ball>(level, &LevelController::enemies);
}

}  // namespace hop
