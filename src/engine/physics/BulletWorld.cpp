#include "engine/physics/BulletWorld.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/BodySettings.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PairCacheReserve.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldSettings.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

/// Bullet frees with its free function whatever it made with its allocation function, so both
/// are set before main, before any Bullet object exists.
struct PooledBulletMemory {
    PooledBulletMemory() { btAlignedAllocSetCustomAligned(AllocateForBullet, ReleaseForBullet); }
};

const PooledBulletMemory kPooledBulletMemory;

// Room kept so the first scenes run without growing the per-step lists.
constexpr size_t kReservedBodies = 512;
constexpr size_t kReservedWakeBoxes = 64;
// A body this close to a changed collider counts as touching it.
constexpr btScalar kWakeMargin = 0.05f;
// Touching pairs and contact points per moving body at the peak of a crowded battle (about 11
// and 13 at 400 units a side), with some headroom. Bullet's own pool size is the least, so a
// level of the game's usual size costs no more memory than before.
constexpr size_t kPairsPerBody = 12;
constexpr size_t kContactsPerBody = 16;
constexpr size_t kLeastPooledPairs = 4096;

int PairsFor(size_t movingBodies) {
    return static_cast<int>(std::max(kLeastPooledPairs, movingBodies * kPairsPerBody));
}

btDefaultCollisionConstructionInfo PoolsFor(size_t movingBodies) {
    btDefaultCollisionConstructionInfo info;
    // Past its pools Bullet takes each new pair's contact manifold and collision algorithm from
    // the heap, in the middle of a battle.
    info.m_defaultMaxPersistentManifoldPoolSize = PairsFor(movingBodies);
    info.m_defaultMaxCollisionAlgorithmPoolSize = PairsFor(movingBodies);
    return info;
}

}  // namespace

BulletWorld::BulletWorld(size_t movingBodies)
    : configuration_(PoolsFor(movingBodies)), dispatcher_(&configuration_, PairsFor(movingBodies)) {
    world_.setGravity(btVector3(0.0f, PhysicsWorld::kGravity, 0.0f));
    ApplyWorldSettings(world_, dispatcher_);
    entries_.Reserve(kReservedBodies);
    bodies_.reserve(kReservedBodies);
    wakeBoxes_.reserve(kReservedWakeBoxes);
    ReservePairCache(*broadphase_.getOverlappingPairCache(), dispatcher_, PairsFor(movingBodies));
    solver_.Reserve(static_cast<int>(movingBodies),
                    static_cast<int>(movingBodies * kContactsPerBody));
}

BulletWorld::~BulletWorld() {
    for (uint32_t index = 0; index < entries_.SlotCount(); ++index) {
        const std::unique_ptr<PhysicsEntry>* entry = entries_.Get(entries_.IdAt(index));
        if (entry && (*entry)->inWorld) {
            world_.removeRigidBody(&(*entry)->body);
        }
    }
}

PhysicsEntry* BulletWorld::Find(SlotId slot, ComponentId owner) const {
    const std::unique_ptr<PhysicsEntry>* entry = entries_.Get(slot);
    return entry && (*entry)->owner == owner ? entry->get() : nullptr;
}

PhysicsEntry& BulletWorld::Create(ComponentId owner, bool isBody, SlotId& slot) {
    slot = entries_.Insert();
    std::unique_ptr<PhysicsEntry>& made = entries_.Value(slot);
    made = std::make_unique<PhysicsEntry>();
    made->isBody = isBody;
    made->owner = owner;
    return *made;
}

void BulletWorld::Drop(SlotId slot) {
    PhysicsEntry& entry = *entries_.Value(slot);
    if (entry.inWorld) {
        QueueWake(entry.body);
        RemoveFromWorld(entry);
    }
    entries_.Remove(slot);
}

void BulletWorld::Release(SlotId slot, ComponentId owner) {
    if (Find(slot, owner)) {
        Drop(slot);
    }
}

void BulletWorld::SyncBeforeStep(const Scene& scene) {
    ++stamp_;
    bodies_.clear();
    live_.Refresh(scene);
    // Statics first, so a scene's ground is in the world before the bodies that land on it.
    for (ComponentId id : live_.Statics()) {
        if (auto* collider = static_cast<Collider*>(scene.Get(id))) {
            SyncStatic(*collider);
        }
    }
    for (ComponentId id : live_.Bodies()) {
        if (auto* rigidBody = static_cast<RigidBody*>(scene.Get(id))) {
            SyncBody(*rigidBody);
        }
    }
    // Whatever this pass did not find was removed, switched off, or is a collider whose object
    // gained a RigidBody.
    for (uint32_t index = 0; index < entries_.SlotCount(); ++index) {
        SlotId slot = entries_.IdAt(index);
        const std::unique_ptr<PhysicsEntry>* entry = entries_.Get(slot);
        if (entry && (*entry)->seenStamp != stamp_) {
            Drop(slot);
        }
    }
    WakeQueued();
}

void BulletWorld::SyncStatic(Collider& collider) {
    const SceneObject& object = collider.Object();
    PhysicsEntry* entry = Find(collider.physicsSlot_, collider.Id());
    bool fresh = entry == nullptr;
    if (fresh) {
        entry = &Create(collider.Id(), false, collider.physicsSlot_);
    }
    entry->seenStamp = stamp_;
    ShapeInputs inputs = ReadShapeInputs(&collider, object);
    if (!fresh && inputs.SameAs(entry->inputs)) {
        return;
    }
    // Moved, resized or new: whatever rests on it or sleeps where it now is must notice.
    entry->inputs = inputs;
    ShapeDesc desc = DescribeShape(&collider, object);
    bool reshaped = fresh || !desc.SameShape(entry->shape);
    if (entry->inWorld) {
        QueueWake(entry->body);
        if (reshaped) {
            RemoveFromWorld(*entry);
        }
    }
    if (reshaped) {
        entry->body.setCollisionShape(ApplyShape(*entry, desc));
    }
    entry->shape = desc;
    entry->body.setWorldTransform(BodyPose(object, desc.offset));
    if (entry->inWorld) {
        world_.updateSingleAabb(&entry->body);
    } else {
        AddToWorld(*entry);
    }
    QueueWake(entry->body);
}

void BulletWorld::SyncBody(RigidBody& rigidBody) {
    const SceneObject& object = rigidBody.Object();
    PhysicsEntry* entry = Find(rigidBody.physicsSlot_, rigidBody.Id());
    bool fresh = entry == nullptr;
    if (fresh) {
        entry = &Create(rigidBody.Id(), true, rigidBody.physicsSlot_);
    }
    entry->seenStamp = stamp_;
    btRigidBody& body = entry->body;

    const Collider* collider = FirstCollider(object);
    ShapeInputs inputs = ReadShapeInputs(collider, object);
    bool changed = fresh || !inputs.SameAs(entry->inputs);
    ShapeDesc desc = changed ? DescribeShape(collider, object) : entry->shape;
    bool reshaped = fresh || !desc.SameShape(entry->shape);
    bool resettled = fresh || entry->mass != rigidBody.mass_ ||
                     entry->useGravity != rigidBody.useGravity_ ||
                     entry->isKinematic != rigidBody.isKinematic_;
    bool moved = fresh || inputs.worldVersion != entry->inputs.worldVersion ||
                 !desc.offset.SameBits(entry->shape.offset);
    // Bullet wants a body out of the world while its shape or mass changes.
    if ((reshaped || resettled) && entry->inWorld) {
        QueueWake(body);
        RemoveFromWorld(*entry);
    }
    if (reshaped) {
        body.setCollisionShape(ApplyShape(*entry, desc));
    }
    entry->shape = desc;
    entry->inputs = inputs;
    if (reshaped || resettled) {
        entry->mass = rigidBody.mass_;
        entry->useGravity = rigidBody.useGravity_;
        entry->isKinematic = rigidBody.isKinematic_;
        SetBodyMass(body, rigidBody.mass_, rigidBody.useGravity_, rigidBody.isKinematic_);
    }
    if (fresh || entry->constraints != rigidBody.constraints_) {
        entry->constraints = rigidBody.constraints_;
        SetBodyConstraints(body, rigidBody.constraints_);
    }
    if (moved) {
        JumpToObject(body, rigidBody, desc.offset, fresh);
    }
    if (!entry->inWorld) {
        AddToWorld(*entry);
    }
    ApplyPending(*entry, rigidBody, fresh);
    if (!rigidBody.isKinematic_) {
        bodies_.push_back({entry, &rigidBody, body.isActive()});
    }
}

void BulletWorld::JumpToObject(btRigidBody& body, const RigidBody& rigidBody, Vec3 offset,
                               bool fresh) {
    // Code moved the object (or a parent): the body jumps there, keeping its velocity.
    btTransform pose = BodyPose(rigidBody.Object(), offset);
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose here so Bullet derives its velocity from the
    // move; a new one has no previous pose to come from.
    if (!rigidBody.isKinematic_ || fresh) {
        body.setInterpolationWorldTransform(pose);
    }
    if (!rigidBody.isKinematic_) {
        body.activate(true);
    }
}

void BulletWorld::ApplyPending(PhysicsEntry& entry, RigidBody& rigidBody, bool fresh) {
    btRigidBody& body = entry.body;
    if (!rigidBody.isKinematic_) {
        if (rigidBody.velocityPending_ || fresh) {
            body.activate(true);
            body.setLinearVelocity(ToBullet(rigidBody.velocity_) * body.getLinearFactor());
        }
        if (!rigidBody.pendingImpulse_.SameBits(Vec3{})) {
            body.activate(true);
            body.applyCentralImpulse(ToBullet(rigidBody.pendingImpulse_));
        }
        if (!rigidBody.pendingForce_.SameBits(Vec3{})) {
            // Bullet clears forces after each step: this one acts during exactly one.
            body.activate(true);
            body.applyCentralForce(ToBullet(rigidBody.pendingForce_));
        }
    }
    rigidBody.velocityPending_ = false;
    rigidBody.pendingImpulse_ = {};
    rigidBody.pendingForce_ = {};
}

void BulletWorld::AddToWorld(PhysicsEntry& entry) {
    btRigidBody& body = entry.body;
    world_.addRigidBody(&body);
    entry.inWorld = true;
    if (body.isKinematicObject()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (entry.isBody) {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
}

void BulletWorld::RemoveFromWorld(PhysicsEntry& entry) {
    world_.removeRigidBody(&entry.body);
    entry.inWorld = false;
}

void BulletWorld::Step(btScalar dt) {
    // No substeps: exactly one step of dt.
    world_.stepSimulation(dt, 0, dt);
}

void BulletWorld::WriteBack() {
    for (const LiveBody& live : bodies_) {
        const btRigidBody& body = live.entry->body;
        RigidBody& rigidBody = *live.rigidBody;
        SceneObject& object = rigidBody.Object();
        // A body just made, or put somewhere by code since the last step, starts its drawing
        // from where it was put, not from its last step.
        if (rigidBody.stepWorldVersion_ == 0 ||
            object.WorldVersion() != rigidBody.stepWorldVersion_) {
            rigidBody.stepPosition_ = object.Position();
            rigidBody.stepRotation_ = object.Rotation();
        }
        rigidBody.previousPosition_ = rigidBody.stepPosition_;
        rigidBody.previousRotation_ = rigidBody.stepRotation_;
        // A body asleep before and after the step has not moved; one that fell asleep during
        // it still has its last motion to write.
        if (live.wasActive || body.isActive()) {
            const btTransform& pose = body.getWorldTransform();
            Quat rotation = ToQuat(pose.getRotation());
            object.SetPosition(ToVec3(pose.getOrigin()) -
                               rotation.Rotate(live.entry->shape.offset));
            object.SetRotation(rotation);
            live.entry->inputs.worldVersion = object.WorldVersion();
        }
        rigidBody.stepPosition_ = object.Position();
        rigidBody.stepRotation_ = object.Rotation();
        rigidBody.stepWorldVersion_ = object.WorldVersion();
        rigidBody.velocity_ = ToVec3(body.getLinearVelocity());
    }
}

void BulletWorld::QueueWake(const btRigidBody& body) {
    WakeBox box;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), box.min, box.max);
    btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    box.min -= margin;
    box.max += margin;
    wakeBoxes_.push_back(box);
}

void BulletWorld::WakeQueued() {
    if (wakeBoxes_.empty()) {
        return;
    }
    for (const LiveBody& live : bodies_) {
        btRigidBody& body = live.entry->body;
        if (body.isActive()) {
            continue;
        }
        btVector3 min;
        btVector3 max;
        body.getAabb(min, max);
        for (const WakeBox& box : wakeBoxes_) {
            if (TestAabbAgainstAabb2(min, max, box.min, box.max)) {
                body.activate(true);
                break;
            }
        }
    }
    wakeBoxes_.clear();
}

}  // namespace hop
