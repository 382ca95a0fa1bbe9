#include "game/battle/Enemy.h"

#include <vector>

#include "game/battle/Ball.h"
#include "game/flow/LevelController.h"

namespace hop {

void Enemy::Reflect(FieldVisitor& v) {
    v.Visit("enemy", enemy);
    v.Visit("rb", rb);
    v.Visit("health", health);
    v.Visit("damageAmount", damageAmount);
    v.Visit("ballTypeIndex", ballTypeIndex);
    v.Visit("animator", animator);
    v.Visit("aimedEnemy", aimedEnemy);
    v.Visit("canMoveToBattle", canMoveToBattle);
    v.Visit("canHealthDecrease", canHealthDecrease);
    v.Visit("isDead", isDead);
}

Fighter* Enemy::OpponentOn(const SceneObject& target) const {
    return target.GetComponent<Ball>();
}

void Enemy::SetHealthInBattle(LevelController& level) {
    StartRoutine(WaitForHealthDecreasing(&level));
}

Routine Enemy::WaitForHealthDecreasing(Ref<LevelController> level) {
    if (!CanDrain()) {
        co_return;
    }
    co_await Wait(kHitDelaySeconds);
    TakeHitFromTarget<Ball>();
    if (health < 0.0f) {
        isDead = true;
        if (LevelController* side = level.Get()) {
            std::erase(side->enemies, Ref<Enemy>(this));
        }
        // Switching the unit off also ends every routine still pending on it.
        if (SceneObject* self = enemy.Get()) {
            self->SetActive(false);
        }
    }
    canHealthDecrease = true;
    co_await Wait(kCooldownSeconds);
    canHealthDecrease = false;
}

}  // namespace hop
