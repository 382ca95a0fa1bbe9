#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "common/Vec3.h"
#include "engine/memory/BlockPool.h"
#include "engine/scene/Ids.h"

namespace hop {

/// The shape a body currently has.
enum class ShapeKind : uint8_t { None, Box, Sphere };

/// The shape a collider gives its body, in world units.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    /// Box half extents, scale applied.
    btVector3 halfExtents{0.0f, 0.0f, 0.0f};
    /// Sphere radius, scale applied.
    btScalar radius = 0.0f;
    /// The collider's centre from the object's origin, along the object's rotated axes.
    Vec3 offset;

    /// Whether the two need the same Bullet shape (the offset only moves the body).
    bool SameShape(const ShapeDesc& other) const {
        return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius;
    }
};

/// What a body's shape and pose were last made from; while none of it changes they still hold.
struct ShapeInputs {
    ComponentId collider;
    Vec3 size;
    float radius = 0.0f;
    Vec3 center;
    /// The object's WorldVersion when its pose last went into or came out of the body.
    uint64_t worldVersion = 0;

    /// Exact comparison: any change, however small, is a change.
    bool SameAs(const ShapeInputs& other) const {
        return collider == other.collider && size.SameBits(other.size) && radius == other.radius &&
               center.SameBits(other.center) && worldVersion == other.worldVersion;
    }
};

/// What the world keeps for one physics component: its Bullet body and the shapes it can take,
/// held in place so switching between them allocates nothing. Entries live in the block pool, so
/// a body made during play reuses the memory of one dropped before.
struct PhysicsEntry : PooledObject {
    /// A RigidBody's body (true) or a static collider's (false).
    bool isBody = false;
    /// The component this entry belongs to.
    ComponentId owner;
    /// The shapes the body can take; ApplyShape sizes one and points the body at it.
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    btEmptyShape empty;
    /// The Bullet body: static (mass 0) for a collider, moving or kinematic for a RigidBody.
    btRigidBody body{btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &empty)};
    /// The shape the body has now.
    ShapeDesc shape;
    /// What that shape and the body's pose were made from.
    ShapeInputs inputs;
    /// The RigidBody settings the body was configured with.
    float mass = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    int32_t constraints = -1;
    /// Whether the body is in the Bullet world.
    bool inWorld = false;
    /// The sync pass that last found the component live and active.
    uint64_t seenStamp = 0;
};

}  // namespace hop
