#include "game/battle/Fighter.h"

#include "game/battle/AnimatorParameters.h"

namespace hop {

namespace {

constexpr double kPulseSeconds = 1.0;
constexpr float kHopForce = 500.0f;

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

bool Fighter::CanDrain() const {
    return aimedEnemy && !isDead && !canHealthDecrease;
}

}  // namespace hop
