#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/memory/PoolAllocator.h"
#include "engine/memory/SlotMap.h"
#include "engine/physics/LivePhysicsComponents.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/ReservedDispatcher.h"
#include "engine/physics/ReservedSolver.h"
#include "engine/scene/Ids.h"

namespace hop {

class Collider;
class RigidBody;
class Scene;

/// The Bullet side of PhysicsWorld: the dynamics world and an entry (body and shapes) for every
/// live physics component on an active object. Entries are made and updated lazily in the sync
/// before each step, so settings written after AddComponent or by the scene loader apply.
class BulletWorld {
public:
    /// A world with room for the contacts of a scene of about movingBodies rigid bodies.
    explicit BulletWorld(size_t movingBodies);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    /// Brings the scene's physics components into the world: new ones get bodies, poses and
    /// shapes written by code reach them, removed or switched-off ones leave.
    void SyncBeforeStep(const Scene& scene);
    /// One Bullet step of dt seconds.
    void Step(btScalar dt);
    /// Writes the moving bodies' poses and velocities back to their objects and components.
    void WriteBack();
    /// Drops the entry in slot if it still belongs to owner.
    void Release(SlotId slot, ComponentId owner);

private:
    /// A moving body found live in this step's sync.
    struct LiveBody {
        PhysicsEntry* entry;
        RigidBody* rigidBody;
        bool wasActive;
    };
    /// A region whose sleeping bodies must wake: something there moved, changed or left.
    struct WakeBox {
        btVector3 min;
        btVector3 max;
    };

    PhysicsEntry* Find(SlotId slot, ComponentId owner) const;
    PhysicsEntry& Create(ComponentId owner, bool isBody, SlotId& slot);
    void Drop(SlotId slot);
    void SyncStatic(Collider& collider);
    void SyncBody(RigidBody& rigidBody);
    void JumpToObject(btRigidBody& body, const RigidBody& rigidBody, Vec3 offset, bool fresh);
    void ApplyPending(PhysicsEntry& entry, RigidBody& rigidBody, bool fresh);
    void AddToWorld(PhysicsEntry& entry);
    void RemoveFromWorld(PhysicsEntry& entry);
    void QueueWake(const btRigidBody& body);
    void WakeQueued();

    btDefaultCollisionConfiguration configuration_;
    ReservedDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    ReservedSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    SlotMap<std::unique_ptr<PhysicsEntry>, PoolAllocator> entries_;
    LivePhysicsComponents live_;
    PooledVector<LiveBody> bodies_;
    PooledVector<WakeBox> wakeBoxes_;
    uint64_t stamp_ = 0;
};

}  // namespace hop
