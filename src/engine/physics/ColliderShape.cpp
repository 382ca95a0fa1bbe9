#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace hop {

namespace {

// Keeps a flattened block a thin box instead of a degenerate one.
constexpr float kMinHalfExtent = 1e-4f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

const Collider* FirstCollider(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        ComponentTypeId type = component->TypeId();
        if (type == TypeIdOf<BoxCollider>() || type == TypeIdOf<SphereCollider>()) {
            return static_cast<const Collider*>(component.get());
        }
    }
    return nullptr;
}

ShapeInputs ReadShapeInputs(const Collider* collider, const SceneObject& object) {
    ShapeInputs inputs;
    inputs.worldVersion = object.WorldVersion();
    if (!collider) {
        return inputs;
    }
    inputs.collider = collider->Id();
    inputs.center = collider->Center();
    if (collider->TypeId() == TypeIdOf<BoxCollider>()) {
        inputs.size = static_cast<const BoxCollider*>(collider)->Size();
    } else {
        inputs.radius = static_cast<const SphereCollider*>(collider)->Radius();
    }
    return inputs;
}

ShapeDesc DescribeShape(const Collider* collider, const SceneObject& object) {
    ShapeDesc desc;
    if (!collider) {
        return desc;
    }
    Vec3 scale = object.LossyScale();
    desc.offset = Scale(collider->Center(), scale);
    Vec3 size = Abs(scale);
    if (collider->TypeId() == TypeIdOf<BoxCollider>()) {
        Vec3 half = Scale(Abs(static_cast<const BoxCollider*>(collider)->Size()), size) * 0.5f;
        desc.kind = ShapeKind::Box;
        desc.halfExtents = ToBullet(half);
        desc.halfExtents.setMax(btVector3(kMinHalfExtent, kMinHalfExtent, kMinHalfExtent));
    } else {
        float largest = std::max(size.x, std::max(size.y, size.z));
        desc.kind = ShapeKind::Sphere;
        desc.radius =
            std::max(std::fabs(static_cast<const SphereCollider*>(collider)->Radius()) * largest,
                     kMinHalfExtent);
    }
    return desc;
}

btCollisionShape* ApplyShape(PhysicsEntry& entry, const ShapeDesc& desc) {
    switch (desc.kind) {
        case ShapeKind::Box:
            // Rebuilt in place so Bullet picks a safe margin for thin boxes, as it does on
            // creation.
            entry.box = btBoxShape(desc.halfExtents);
            return &entry.box;
        case ShapeKind::Sphere:
            entry.sphere.setUnscaledRadius(desc.radius);
            return &entry.sphere;
        case ShapeKind::None:
            break;
    }
    return &entry.empty;
}

btTransform BodyPose(const SceneObject& object, Vec3 offset) {
    Quat rotation = object.Rotation();
    return btTransform(ToBullet(rotation), ToBullet(object.Position() + rotation.Rotate(offset)));
}

}  // namespace hop
