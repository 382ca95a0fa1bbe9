#include "game/battle/Ball.h"

namespace hop {

void Ball::Reflect(FieldVisitor& v) {
    v.Visit("ball", ball);
    v.Visit("rb", rb);
    v.Visit("health", health);
    v.Visit("damageAmount", damageAmount);
    v.Visit("ballTypeIndex", ballTypeIndex);
    v.Visit("aimedEnemy", aimedEnemy);
    v.Visit("canMoveToBattle", canMoveToBattle);
    v.Visit("isDead", isDead);
    v.Visit("canHealthDecrease", canHealthDecrease);
}

}  // namespace hop
