#include "game/battle/Melee.h"

#include <cmath>
#include <numbers>

#include "common/VectorMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/battle/AnimatorParameters.h"
#include "game/flow/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"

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

/// The world rotation of the parent of the units being turned, and its inverse, read once for
/// every unit under it instead of up the parents at each of a turn's four reads and writes.
struct ParentTurn {
    const SceneObject* parent = nullptr;
    uint64_t version = 0;
    Quat rotation;
    Quat inverse;

    /// Brings the cache to character's parent as it stands now.
    void Follow(const SceneObject& character) {
        const SceneObject* now = character.Parent();
        uint64_t nowVersion = now ? now->WorldVersion() : 0;
        if (now == parent && nowVersion == version && nowVersion != 0) {
            return;
        }
        parent = now;
        version = nowVersion;
        rotation = now ? now->Rotation() : Quat::Identity();
        inverse = rotation.Inverse();
    }
    /// What SceneObject::Rotation gives for a local rotation under the parent.
    Quat ToWorld(Quat local) const { return parent ? rotation * local : local; }
    /// What SceneObject::SetRotation hands SetLocalRotation (which normalises it) for a world
    /// rotation under the parent.
    Quat ToLocal(Quat world) const { return parent ? inverse * world : world; }
};

/// The most a running unit turns in this frame, as an angle and its cosine and sine, worked out
/// once for every unit.
struct TurnStep {
    float radians;
    float cosine;
    float sine;

    static TurnStep ForFrame() {
        float radians = kTurningRate * Engine().clock.deltaTime;
        return {radians, std::cos(radians), std::sin(radians)};
    }
};

/// A horizontal direction as its X and Z, of unit length.
struct Heading {
    float x;
    float z;
};

/// The heading a unit facing from takes this frame toward to: to itself when it is within the
/// frame's turn, else from turned by the frame's turn toward to (either way when opposite).
Heading TurnHeading(Heading from, Heading to, const TurnStep& step) {
    float cosine = from.x * to.x + from.z * to.z;
    if (step.radians >= std::numbers::pi_v<float> || cosine >= step.cosine) {
        return to;
    }
    // Positive when to lies clockwise from from seen from above, the way a positive yaw turns.
    float side = to.x * from.z - to.z * from.x;
    float sine = side >= 0.0f ? step.sine : -step.sine;
    return {from.x * step.cosine + from.z * sine, from.z * step.cosine - from.x * sine};
}

/// The upright rotation whose forward (+Z) points along heading: half the angle from +Z about Y,
/// from whichever of two equal forms stays exact near that angle.
Quat UprightRotation(Heading heading) {
    Quat half = heading.z >= 0.0f ? Quat{0.0f, heading.x, 0.0f, 1.0f + heading.z}
                                  : Quat{0.0f, 1.0f - heading.z, 0.0f, heading.x};
    return half.Normalized();
}

/// The horizontal part of v as a unit heading; false when v has none.
bool FlatHeading(Vec3 v, Heading& heading) {
    float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length <= 0.0f) {
        return false;
    }
    heading = {v.x / length, v.z / length};
    return true;
}

/// Turns character toward direction at the turning rate, upright: only its heading about Y is
/// kept.
void RotateToTarget(SceneObject& character, Vec3 direction, ParentTurn& turn,
                    const TurnStep& step) {
    Heading to;
    // With no horizontal direction (a target straight above or below) the heading stays.
    if (!FlatHeading(direction, to)) {
        return;
    }
    turn.Follow(character);
    Heading from;
    Vec3 forward = turn.ToWorld(character.LocalRotation()).Rotate(kForward);
    // A unit facing straight up or down has no heading to turn from: it takes the target's.
    Heading heading = FlatHeading(forward, from) ? TurnHeading(from, to, step) : to;
    character.SetLocalRotation(turn.ToLocal(UprightRotation(heading)));
}

/// Steers a unit toward its target and turns it; true when it is close enough to fight (it then
/// stops running and starts fighting).
bool Engage(Fighter& unit, ParentTurn& turn, const TurnStep& step) {
    SceneObject* self = unit.OwnObject();
    const SceneObject* target = unit.aimedEnemy.Get();
    if (!self || !target) {
        return false;
    }
    // Steering and turning the unit move neither end. Each position is remembered by its unit,
    // as each read walks the object's parents.
    const Vec3 from = unit.CachedPosition(*self);
    Fighter* opponent = unit.OpponentOn(*target);
    const Vec3 to = opponent ? opponent->CachedPosition(*target) : target->Position();
    if (unit.canMoveToBattle) {
        Vec3 direction = Normalize(to - from);
        if (RigidBody* body = unit.rb.Get()) {
            body->SetVelocity(direction * (kSteeringFactor * Engine().clock.deltaTime));
        }
        RotateToTarget(*self, direction, turn, step);
        unit.KeepCachedPosition(*self);
    }
    if (Distance(from, to) < kContactDistance) {
        unit.canMoveToBattle = false;
        unit.SetAnimationTransition(kRunningParameter, kFightingParameter);
        return true;
    }
    unit.canMoveToBattle = true;
    return false;
}

}  // namespace

void Melee::MakeBattle() {
    if (!player_.isBattleStarted || player_.isBattleFinished) {
        return;
    }
    ParentTurn turn;
    const TurnStep step = TurnStep::ForFrame();
    if (BallManager* army = player_.ballManager.Get()) {
        for (size_t i = 0; i < army->balls.size(); ++i) {
            Ball* unit = army->balls[i].Get();
            if (unit && Engage(*unit, turn, step)) {
                player_.StartRoutine(PlayHittingSound());
                unit->SetHealthInBattle(*army);
            }
        }
    }
    if (LevelController* level = player_.levelController.Get()) {
        for (size_t i = 0; i < level->enemies.size(); ++i) {
            Enemy* unit = level->enemies[i].Get();
            if (unit && Engage(*unit, turn, step)) {
                unit->SetHealthInBattle(*level);
            }
        }
    }
}

Routine Melee::PlayHittingSound() {
    if (player_.isRemovingSoundPlayed || player_.isBattleFinished) {
        co_return;
    }
    if (AudioManager* audio = Engine().scene->FindObjectOfType<AudioManager>()) {
        audio->Play(kHitSound);
    }
    player_.isRemovingSoundPlayed = true;
    co_await Wait(kHitSoundSeconds);
    player_.isRemovingSoundPlayed = false;
}

void Melee::CreateNewTargetEnemy() {
    BallManager* army = player_.ballManager.Get();
    LevelController* level = player_.levelController.Get();
    if (!player_.isBattleStarted || player_.isBattleFinished || !army || !level) {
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
    const std::vector<ObjectRef>& enemies = player_.enemies;
    const int32_t snapshotSize = static_cast<int32_t>(enemies.size());
    for (const Ref<Ball>& ref : army->balls) {
        Ball* unit = ref.Get();
        if (unit && snapshotSize > 0 && IsTargetLost(unit->aimedEnemy)) {
            unit->aimedEnemy = enemies[random.Range(snapshotSize)];
        }
    }
}

}  // namespace hop
