#include "engine/physics/RigidBody.h"

#include "common/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace hop {

void RigidBody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocityPending_ = true;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (mode == ForceMode::Force) {
        pendingForce_ += force;
    } else {
        pendingImpulse_ += force;
    }
}

void RigidBody::OnDestroy() {
    if (PhysicsWorld* physics = Engine().physics) {
        physics->Release(physicsSlot_, Id());
    }
}

void RigidBody::Reflect(FieldVisitor& visitor) {
    visitor.Visit("mass", mass_);
    visitor.Visit("useGravity", useGravity_);
    visitor.Visit("isKinematic", isKinematic_);
    visitor.Visit("constraints", constraints_);
    visitor.Visit("velocity", velocity_);
}

bool RigidBody::RenderPose(float alpha, Vec3& position, Quat& rotation) const {
    if (stepWorldVersion_ == 0 || Object().WorldVersion() != stepWorldVersion_) {
        return false;
    }
    position = Lerp(previousPosition_, stepPosition_, alpha);
    // Normalised lerp: the two poses are one short step apart.
    Quat to = stepRotation_;
    const Quat& from = previousRotation_;
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (dot < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    rotation = Quat{from.x + (to.x - from.x) * alpha, from.y + (to.y - from.y) * alpha,
                    from.z + (to.z - from.z) * alpha, from.w + (to.w - from.w) * alpha}
                   .Normalized();
    return true;
}

}  // namespace hop
