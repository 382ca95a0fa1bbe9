#include "game/battle/Fighter.h"

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/render/EffectBoard.h"
#include "engine/scene/Engine.h"
#include "game/battle/AnimatorParameters.h"

namespace hop {

namespace {

constexpr double kPulseSeconds = 1.0;
constexpr float kHopForce = 500.0f;
/// A hit's sparks fly from this share of the unit's height above its middle, and at most this
/// far toward the attacker.
constexpr float kSparkHeight = 0.2f;
constexpr float kSparkReach = 0.4f;
/// Seconds between one unit's sparks while its hits land every frame.
constexpr double kSparkEverySeconds = 0.3;

}  // namespace

void Fighter::SetAnimationTransition(std::string_view deactivated, std::string_view activated) {
    Animator* anim = animator.Get();
    if (ballTypeIndex != kStickFigure || !anim) {
        return;
    }
    anim->SetBool(activated, true);
    anim->SetBool(deactivated, false);
}

void Fighter::SetFinalPose(std::string_view pose) {
    SetAnimationTransition(kFightingParameter, pose);
    SetAnimationTransition(kRunningParameter, pose);
}

void Fighter::SetAnimWithTime(std::string_view activated) {
    StartRoutine(waitAnim(activated));
}

void Fighter::SetAnimatorBool(std::string_view name, bool value) {
    if (Animator* anim = animator.Get()) {
        anim->SetBool(name, value);
    }
}

void Fighter::Hop() {
    SetAnimWithTime(kJumpedParameter);
    if (RigidBody* body = rb.Get()) {
        body->AddForce({0, kHopForce, 0}, ForceMode::Force);
    }
}

void Fighter::ReflectBattleState(FieldVisitor& v) {
    v.Visit("rb", rb);
    v.Visit("health", health);
    v.Visit("damageAmount", damageAmount);
    v.Visit("ballTypeIndex", ballTypeIndex);
    v.Visit("animator", animator);
    v.Visit("aimedEnemy", aimedEnemy);
    v.Visit("canMoveToBattle", canMoveToBattle);
}

Routine Fighter::waitAnim(std::string_view activated) {
    Animator* anim = animator.Get();
    if (ballTypeIndex != kStickFigure || !anim) {
        co_return;
    }
    // The name is only read in this first step; the index outlives the caller's string.
    size_t parameter = anim->ParameterIndex(activated);
    anim->SetBoolAt(parameter, true);
    co_await Wait(kPulseSeconds);
    if (Animator* later = animator.Get()) {
        later->SetBoolAt(parameter, false);
    }
}

Vec3 Fighter::CachedPosition(const SceneObject& self) {
    uint64_t version = self.WorldVersion();
    if (version == 0 || version != cachedVersion_ || &self != cachedObject_) {
        cachedObject_ = &self;
        cachedVersion_ = version;
        cachedPosition_ = self.Position();
    }
    return cachedPosition_;
}

void Fighter::KeepCachedPosition(const SceneObject& self) {
    // A turn writes only the object's own rotation, which its position does not depend on.
    if (cachedObject_ == &self && cachedVersion_ != 0) {
        cachedVersion_ = self.WorldVersion();
    }
}

void Fighter::ShowHitSpark(const SceneObject& attacker) {
    EffectBoard* board = Engine().effects;
    const SceneObject* self = OwnObject();
    double now = Engine().clock.time;
    if (!board || !self || now - sparkedAt_ < kSparkEverySeconds) {
        return;
    }
    sparkedAt_ = now;
    Vec3 at = self->Position();
    Vec3 from = attacker.Position();
    Vec3 toward{from.x - at.x, 0.0f, from.z - at.z};
    float apart = Length(toward);
    // On the side the blow comes from, at the height of the chest.
    Vec3 landing = at + Vec3{0, kSparkHeight * std::fabs(self->LossyScale().y), 0};
    if (apart > 0.0f) {
        landing += toward * (std::min(apart * 0.5f, kSparkReach) / apart);
    }
    board->Sparks(landing, Vec3{0, 1, 0} - toward * (apart > 0.0f ? 1.0f / apart : 0.0f));
}

bool Fighter::CanDrain() const {
    return aimedEnemy && !isDead && !canHealthDecrease;
}

}  // namespace hop
