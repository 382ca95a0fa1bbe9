#include "game/battle/Enemy.h"

namespace hop {

void Enemy::Reflect(FieldVisitor& v) {
    v.Visit("enemy", enemy);
    v.Visit("rb", rb);
    v.Visit("health", health);
    v.Visit("damageAmount", damageAmount);
    v.Visit("ballTypeIndex", ballTypeIndex);
    v.Visit("aimedEnemy", aimedEnemy);
    v.Visit("canMoveToBattle", canMoveToBattle);
    v.Visit("canHealthDecrease", canHealthDecrease);
    v.Visit("isDead", isDead);
}

}  // namespace hop
