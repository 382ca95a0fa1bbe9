#include "common/VectorMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/AudioManager.h"

namespace hop {

namespace {

/// Units closer than this to their target fight instead of running.
constexpr float kContactDistance = 2.0f;
/// Running speed is this × the frame time, set anew every frame.
constexpr float kSteeringFactor = 500.0f;
/// Radians per second a running unit turns toward its target.
constexpr float kTurningRate = 10.0f;
/// The hit sound plays at most once per this many seconds.
constexpr double kHitSoundSeconds = 0.1;
constexpr Vec3 kForward{0, 0, 1};

/// Whether a target has gone (died in battle, or was removed) and a new one must be drawn.
bool IsTargetLost(const ObjectRef& target) {
    const SceneObject* object = target.Get();
    return !object || !object->ActiveInHierarchy();
}

}  // namespace

void PlayerController::MakeBattle() {
    if (!isBattleStarted || isBattleFinished) {
        return;
    }
    if (BallManager* army = ballManager.Get()) {
        for (size_t i = 0; i < army->balls.size(); ++i) {
            Ball* unit = army->balls[i].Get();
            if (unit && Engage(*unit)) {
                StartRoutine(PlayHittingSound());
                unit->SetHealthInBattle(*army);
            }
        }
    }
    if (LevelController* level = levelController.Get()) {
        for (size_t i = 0; i < level->enemies.size(); ++i) {
            Enemy* unit = level->enemies[i].Get();
            if (unit && Engage(*unit)) {
                unit->SetHealthInBattle(*level);
            }
        }
    }
}

bool PlayerController::Engage(Fighter& unit) {
    SceneObject* self = unit.OwnObject();
    const SceneObject* target = unit.aimedEnemy.Get();
    if (!self || !target) {
        return false;
    }
    // Steering and turning the unit move neither end, so both positions are read once: each
    // read walks the object's parents.
    const Vec3 from = self->Position();
    const Vec3 to = target->Position();
    if (unit.canMoveToBattle) {
        Vec3 direction = Normalize(to - from);
        if (RigidBody* body = unit.rb.Get()) {
            body->SetVelocity(direction * (kSteeringFactor * Engine().clock.deltaTime));
        }
        RotateToTarget(*self, direction);
    }
    if (Distance(from, to) < kContactDistance) {
        unit.canMoveToBattle = false;
        unit.SetAnimationTransition("isRunning", "isFighting");
        return true;
    }
    unit.canMoveToBattle = true;
    return false;
}

void PlayerController::RotateToTarget(SceneObject& character, Vec3 targetPos) {
    Vec3 forward = character.Rotation().Rotate(kForward);
    Vec3 flat{targetPos.x, 0.0f, targetPos.z};
    // With no horizontal direction (a target straight above or below) the heading stays.
    Vec3 heading = SqrLength(flat) > 0.0f
                       ? RotateTowards(forward, flat, kTurningRate * Engine().clock.deltaTime, 0.0f)
                       : forward;
    character.LookAlong(heading);
    character.SetEulerAngles({0.0f, character.EulerAngles().y, 0.0f});
}

Routine PlayerController::PlayHittingSound() {
    if (isRemovingSoundPlayed || isBattleFinished) {
        co_return;
    }
    if (AudioManager* audio = Engine().scene->FindObjectOfType<AudioManager>()) {
        audio->Play("HitSound");
    }
    isRemovingSoundPlayed = true;
    co_await Wait(kHitSoundSeconds);
    isRemovingSoundPlayed = false;
}

void PlayerController::CreateNewTargetEnemy() {
    BallManager* army = ballManager.Get();
    LevelController* level = levelController.Get();
    if (!isBattleStarted || isBattleFinished || !army || !level) {
        return;
    }
    Random& random = Engine().random;
    const int32_t armySize = static_cast<int32_t>(army->balls.size());
    for (const Ref<Enemy>& ref : level->enemies) {
        Enemy* unit = ref.Get();
        if (!unit || !IsTargetLost(unit->aimedEnemy) || armySize == 0) {
            continue;
        }
        if (const Ball* pick = army->balls[random.Range(armySize)].Get()) {
            unit->aimedEnemy = pick->ball;
        }
    }
    // The snapshot keeps dead enemies: a unit may draw a dead one and then draws again next
    // frame.
    const int32_t snapshotSize = static_cast<int32_t>(enemies.size());
    for (const Ref<Ball>& ref : army->balls) {
        Ball* unit = ref.Get();
        if (unit && snapshotSize > 0 && IsTargetLost(unit->aimedEnemy)) {
            unit->aimedEnemy = enemies[random.Range(snapshotSize)];
        }
    }
}

}  // namespace hop
