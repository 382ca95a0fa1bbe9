#include "game/battle/March.h"

#include "common/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "game/battle/AnimatorParameters.h"
#include "game/flow/PlayerController.h"

namespace hop {

namespace {

/// Pause between the last tap and the army's first step.
constexpr double kMarchPauseSeconds = 2.0;
/// The army's marching speed in units per second.
constexpr float kMarchSpeed = 10.0f;
/// On the battlefield: vertical position and tipping frozen, turning about Y free.
constexpr int32_t kArrivalConstraints =
    RigidBody::kFreezePositionY | RigidBody::kFreezeRotationX | RigidBody::kFreezeRotationZ;
constexpr float kOutnumberingHealthBonus = 15.0f;
constexpr float kOutnumberedMass = 2.0f;

/// The rigid body on a unit's own object, or nullptr.
RigidBody* BodyOf(const Fighter& unit) {
    const SceneObject* self = unit.OwnObject();
    return self ? self->GetComponent<RigidBody>() : nullptr;
}

}  // namespace

void March::RunToBattlePoint() {
    // One copy per frame: each makes its march step 2 seconds after it began.
    if (!player_.isBattleFinished) {
        player_.StartRoutine(WaitForRunning());
    }
}

Routine March::WaitForRunning() {
    if (!player_.isRunningStarted) {
        co_return;
    }
    co_await Wait(kMarchPauseSeconds);
    MarchStep();
}

void March::MarchStep() {
    BallManager* army = player_.ballManager.Get();
    LevelController* level = player_.levelController.Get();
    if (!army || !level) {
        return;
    }
    for (const Ref<Ball>& ref : army->balls) {
        if (Ball* unit = ref.Get()) {
            unit->SetAnimatorBool(kRunningParameter, true);
        }
    }
    level->RunToBattlePoint();
    SceneObject* group = army->ballsParent.Get();
    const SceneObject* point = level->battleStartPoint.Get();
    if (!group || !point) {
        return;
    }
    Vec3 target = point->Position();
    Vec3 at = MoveTowards(group->Position(), target, kMarchSpeed * Engine().clock.deltaTime);
    group->SetPosition(at);
    if (SceneObject* follower = player_.stackFollower.Get()) {
        follower->SetPosition(at);
    }
    if (at == target) {
        ArriveAtBattlePoint(*army, *level);
    }
}

void March::ArriveAtBattlePoint(BallManager& army, LevelController& level) {
    if (SceneObject* platform = level.endPlatform.Get()) {
        if (SceneObject* walls = platform->FindChild("InvisibleWalls")) {
            walls->SetActive(true);
        }
    }
    if (level.enemies.empty()) {
        for (const Ref<Ball>& ref : army.balls) {
            if (Ball* unit = ref.Get()) {
                unit->SetFinalPose(kWonParameter);
            }
        }
        // Nobody to fight (every rival unit fell off its tower): the level is won as it stands,
        // and no more marches are started.
        player_.SetVictoryCase();
        player_.isBattleFinished = true;
    } else {
        StartBattle(army, level);
    }
    SetNewHealthAmounts(level.enemies, army.balls);
}

void March::StartBattle(BallManager& army, LevelController& level) {
    Random& random = Engine().random;
    std::vector<ObjectRef>& enemies = player_.enemies;
    enemies.clear();
    const int32_t armySize = static_cast<int32_t>(army.balls.size());
    for (const Ref<Enemy>& ref : level.enemies) {
        Enemy* unit = ref.Get();
        SceneObject* self = unit ? unit->enemy.Get() : nullptr;
        if (!self) {
            continue;
        }
        unit->rb = self->GetComponent<RigidBody>();
        enemies.push_back(self);
        unit->SetAnimatorBool(kRunningParameter, true);
        if (armySize > 0) {
            if (const Ball* pick = army.balls[random.Range(armySize)].Get()) {
                unit->aimedEnemy = pick->ball;
            }
        }
        if (RigidBody* body = unit->rb.Get()) {
            body->SetConstraints(kArrivalConstraints);
        }
    }
    const int32_t enemyCount = static_cast<int32_t>(enemies.size());
    for (const Ref<Ball>& ref : army.balls) {
        Ball* unit = ref.Get();
        if (!unit) {
            continue;
        }
        if (enemyCount > 0) {
            unit->aimedEnemy = enemies[random.Range(enemyCount)];
        }
        if (RigidBody* body = unit->rb.Get()) {
            body->SetConstraints(kArrivalConstraints);
        }
    }
    player_.isRunningStarted = false;
    player_.isBattleStarted = true;
}

void March::SetNewHealthAmounts(const std::vector<Ref<Enemy>>& enemyUnits,
                                const std::vector<Ref<Ball>>& balls) {
    if (player_.areNewHealthsAssigned) {
        return;
    }
    // Ties favour the army.
    if (balls.size() >= enemyUnits.size()) {
        for (const Ref<Ball>& ref : balls) {
            if (Ball* unit = ref.Get()) {
                unit->health += kOutnumberingHealthBonus;
            }
        }
        for (const Ref<Enemy>& ref : enemyUnits) {
            const Enemy* unit = ref.Get();
            if (RigidBody* body = unit ? BodyOf(*unit) : nullptr) {
                body->SetMass(kOutnumberedMass);
            }
        }
    } else {
        for (const Ref<Ball>& ref : balls) {
            const Ball* unit = ref.Get();
            if (RigidBody* body = unit ? BodyOf(*unit) : nullptr) {
                body->SetMass(kOutnumberedMass);
            }
        }
    }
    player_.areNewHealthsAssigned = true;
}

}  // namespace hop
