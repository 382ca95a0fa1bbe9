#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace hop {

/// What the two kinds of fighter unit (Ball, Enemy) share: the battle state, the animator
/// switches and the timing of their health drain.
class Fighter : public Component {
public:
    /// ballTypeIndex of an animated stick figure; only those show animation transitions.
    static constexpr int32_t kStickFigure = 1;

    /// The unit's rigid body.
    Ref<RigidBody> rb;
    /// Current health.
    float health = 0.0f;
    /// Damage dealt per hit to every unit that targets this one.
    float damageAmount = 0.0f;
    /// 1: an animated stick figure; any other value: a plain mesh.
    int32_t ballTypeIndex = 0;
    /// The unit's animator.
    Ref<Animator> animator;
    /// The current target: an opposing unit's object.
    ObjectRef aimedEnemy;
    /// Whether the unit is steered toward its target.
    bool canMoveToBattle = false;
    /// Set when the unit falls off or dies.
    bool isDead = false;

    /// The unit's own object (with its collider and rigid body), or nullptr.
    virtual SceneObject* OwnObject() const = 0;
    /// The opposing side's unit component on target, or nullptr.
    virtual Fighter* OpponentOn(const SceneObject& target) const = 0;

    /// World position of self, the unit's own object, worked out again only once it or a parent
    /// has moved: a battle frame reads every unit as a mover and again as someone's target.
    Vec3 CachedPosition(const SceneObject& self);
    /// The unit has turned in place: its remembered position still holds.
    void KeepCachedPosition(const SceneObject& self);

    /// Switches a stick figure's animation: activated on, then deactivated off.
    void SetAnimationTransition(std::string_view deactivated, std::string_view activated);
    /// Leaves fighting and running for pose ("isWon", "isDead"), in that order.
    void SetFinalPose(std::string_view pose);
    /// Turns a stick figure's parameter on for one second.
    void SetAnimWithTime(std::string_view activated);
    /// Sets a parameter directly, whatever the unit's type, if it has an animator.
    void SetAnimatorBool(std::string_view name, bool value);
    /// Hops over the block sliding in under the army: the jump pose for a second and a push up.
    void Hop();

    /// Lists the battle state the two kinds share, from rb to canMoveToBattle, in that order.
    void ReflectBattleState(FieldVisitor& v);

protected:
    /// Seconds from the start of a drain routine to its hit.
    static constexpr double kHitDelaySeconds = 2.0;
    /// Seconds of cooldown after each hit.
    static constexpr double kCooldownSeconds = 2.0;

    /// Whether a new drain routine may go on to its hit: a target, alive, not cooling down.
    bool CanDrain() const;
    /// Loses the damage of the opposing unit on the current target, if that target is active.
    template <class Opponent>
    void TakeHitFromTarget();
    /// Starts one health-drain routine of a Self unit against its Opponent target; the unit's
    /// side lists it in its member units, which the unit leaves when it dies.
    template <class Self, class Opponent, class Side>
    void StartHealthDrain(Side& side, std::vector<Ref<Self>> Side::*units);
    /// Cooldown of the drain: true for 2 seconds after each hit.
    bool canHealthDecrease = false;

private:
    Routine waitAnim(std::string_view activated);
    /// Sparks where the hit from attacker lands on this unit, at most every so often (a burst
    /// hits every frame); only drawn.
    void ShowHitSpark(const SceneObject& attacker);
    template <class Self, class Opponent, class Side>
    Routine WaitForHealthDecreasing(Ref<Side> side, std::vector<Ref<Self>> Side::*units);

    /// The object, its WorldVersion and its world position when last worked out (version 0:
    /// nothing remembered).
    const SceneObject* cachedObject_ = nullptr;
    uint64_t cachedVersion_ = 0;
    Vec3 cachedPosition_;
    /// Game time of the unit's last sparks.
    double sparkedAt_ = -1e9;
};

template <class Opponent>
void Fighter::TakeHitFromTarget() {
    const SceneObject* target = aimedEnemy.Get();
    if (!target || !target->ActiveInHierarchy()) {
        return;
    }
    if (const Opponent* opponent = target->GetComponent<Opponent>()) {
        health -= opponent->damageAmount;
        ShowHitSpark(*target);
    }
}

template <class Self, class Opponent, class Side>
void Fighter::StartHealthDrain(Side& side, std::vector<Ref<Self>> Side::*units) {
    StartRoutine(WaitForHealthDecreasing<Self, Opponent>(Ref<Side>(&side), units));
}

template <class Self, class Opponent, class Side>
Routine Fighter::WaitForHealthDecreasing(Ref<Side> side, std::vector<Ref<Self>> Side::*units) {
    if (!CanDrain()) {
        co_return;
    }
    co_await Wait(kHitDelaySeconds);
    TakeHitFromTarget<Opponent>();
    if (health < 0.0f) {
        isDead = true;
        if (Side* owner = side.Get()) {
            std::erase(owner->*units, Ref<Self>(static_cast<Self*>(this)));
        }
        // Switching the unit off also ends every routine still pending on it.
        if (SceneObject* self = OwnObject()) {
            self->SetActive(false);
        }
    }
    canHealthDecrease = true;
    co_await Wait(kCooldownSeconds);
    canHealthDecrease = false;
}

}  // namespace hop
