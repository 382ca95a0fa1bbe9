#include "engine/physics/BodySettings.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace hop {

namespace {

// Bullet makes a zero-mass body static; a tiny mass keeps a moving body moving.
constexpr float kMinMass = 1e-4f;

btVector3 AxisFactors(int32_t mask, int32_t xBit, int32_t yBit, int32_t zBit) {
    return {(mask & xBit) ? 0.0f : 1.0f, (mask & yBit) ? 0.0f : 1.0f, (mask & zBit) ? 0.0f : 1.0f};
}

}  // namespace

void SetBodyMass(btRigidBody& body, float mass, bool useGravity, bool isKinematic) {
    btScalar bodyMass = isKinematic ? 0.0f : std::max(mass, kMinMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    const btCollisionShape* shape = body.getCollisionShape();
    if (bodyMass > 0.0f && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
        shape->calculateLocalInertia(bodyMass, inertia);
    }
    body.setMassProps(bodyMass, inertia);
    // setMassProps marks a zero mass static; a kinematic body is moved by code instead.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setCollisionFlags(isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    body.updateInertiaTensor();
    if (useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void SetBodyConstraints(btRigidBody& body, int32_t mask) {
    btVector3 linear = AxisFactors(mask, RigidBody::kFreezePositionX, RigidBody::kFreezePositionY,
                                   RigidBody::kFreezePositionZ);
    btVector3 angular = AxisFactors(mask, RigidBody::kFreezeRotationX, RigidBody::kFreezeRotationY,
                                    RigidBody::kFreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet integrates whatever velocity it holds: a frozen axis must hold none.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

}  // namespace hop
