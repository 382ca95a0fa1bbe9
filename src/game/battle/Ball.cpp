#include "game/battle/Ball.h"

#include <vector>

#include "game/army/BallManager.h"
#include "game/battle/Enemy.h"

namespace hop {

void Ball::Reflect(FieldVisitor& v) {
    v.Visit("ball", ball);
    v.Visit("rb", rb);
    v.Visit("health", health);
    v.Visit("damageAmount", damageAmount);
    v.Visit("ballTypeIndex", ballTypeIndex);
    v.Visit("animator", animator);
    v.Visit("aimedEnemy", aimedEnemy);
    v.Visit("canMoveToBattle", canMoveToBattle);
    v.Visit("isDead", isDead);
    v.Visit("canHealthDecrease", canHealthDecrease);
}

Fighter* Ball::OpponentOn(const SceneObject& target) const {
    return target.GetComponent<Enemy>();
}

void Ball::SetHealthInBattle(BallManager& army) {
    StartRoutine(WaitForHealthDecreasing(&army));
}

Routine Ball::WaitForHealthDecreasing(Ref<BallManager> army) {
    if (!CanDrain()) {
        co_return;
    }
    co_await Wait(kHitDelaySeconds);
    TakeHitFromTarget<Enemy>();
    if (health < 0.0f) {
        isDead = true;
        if (BallManager* side = army.Get()) {
            std::erase(side->balls, Ref<Ball>(this));
        }
        // Switching the unit off also ends every routine still pending on it.
        if (SceneObject* self = ball.Get()) {
            self->SetActive(false);
        }
    }
    canHealthDecrease = true;
    co_await Wait(kCooldownSeconds);
    canHealthDecrease = false;
}

}  // namespace hop
