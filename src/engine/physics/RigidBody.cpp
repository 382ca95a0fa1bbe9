#include "engine/physics/RigidBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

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

}  // namespace hop
