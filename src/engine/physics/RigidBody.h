#pragma once

#include <cstdint>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/scene/Component.h"

namespace hop {

/// How AddForce treats its vector.
enum class ForceMode {
    /// A force applied during the next fixed step: speed gained = force × step ÷ mass.
    Force,
    /// An instant push: speed gained = impulse ÷ mass.
    Impulse,
};

/// Makes its object a moving body of the physics world, shaped by the object's first collider.
/// Without a collider it still falls but touches nothing.
class RigidBody : public Component {
    HOP_COMPONENT(RigidBody)

public:
    /// Constraint bits: frozen position along X, Y, Z.
    static constexpr int32_t kFreezePositionX = 2;
    static constexpr int32_t kFreezePositionY = 4;
    static constexpr int32_t kFreezePositionZ = 8;
    /// Constraint bits: frozen rotation about X, Y, Z.
    static constexpr int32_t kFreezeRotationX = 16;
    static constexpr int32_t kFreezeRotationY = 32;
    static constexpr int32_t kFreezeRotationZ = 64;

    /// Mass in kilograms.
    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    /// Whether gravity pulls the body.
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    /// A kinematic body follows its object and pushes others without being pushed.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic) { isKinematic_ = isKinematic; }
    /// The frozen axes, a sum of the kFreeze bits.
    int32_t Constraints() const { return constraints_; }
    void SetConstraints(int32_t mask) { constraints_ = mask; }

    /// Velocity in units per second, as of the last fixed step or the last SetVelocity.
    Vec3 Velocity() const { return velocity_; }
    /// Replaces the velocity before the next fixed step and wakes the body.
    void SetVelocity(Vec3 velocity);
    /// Pushes the body at its centre of mass in the next fixed step and wakes it.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    /// Where to draw the body a fraction alpha (0..1) of a step after its last physics step,
    /// between its last two poses; false when code has moved it since, so its true pose holds.
    bool RenderPose(float alpha, Vec3& position, Quat& rotation) const;

    /// Drops the body from the physics world; the object stays where it is.
    void OnDestroy() override;
    /// mass, useGravity, isKinematic, constraints, velocity.
    void Reflect(FieldVisitor& visitor) override;

private:
    friend class BulletWorld;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int32_t constraints_ = 0;
    Vec3 velocity_;
    // Waiting for the next fixed step.
    Vec3 pendingForce_;
    Vec3 pendingImpulse_;
    bool velocityPending_ = false;
    // Where the physics world keeps this body.
    SlotId physicsSlot_;
    // The poses of the last two steps, for drawing in between.
    Vec3 previousPosition_;
    Vec3 stepPosition_;
    Quat previousRotation_;
    Quat stepRotation_;
    uint64_t stepWorldVersion_ = 0;
};

}  // namespace hop
