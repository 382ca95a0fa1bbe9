#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/PhysicsEntry.h"

namespace hop {

class Collider;
class SceneObject;

/// The object's first box or sphere collider, or nullptr.
const Collider* FirstCollider(const SceneObject& object);
/// What the shape and pose of collider (nullptr: none) on object depend on.
ShapeInputs ReadShapeInputs(const Collider* collider, const SceneObject& object);
/// The shape collider gives object's body, scaled by the object's world scale (absolute values).
ShapeDesc DescribeShape(const Collider* collider, const SceneObject& object);
/// Sets the entry's matching shape to desc and returns it, for the body to use.
btCollisionShape* ApplyShape(PhysicsEntry& entry, const ShapeDesc& desc);
/// Where the body of object goes: the object's world pose with the collider's centre offset.
btTransform BodyPose(const SceneObject& object, Vec3 offset);

}  // namespace hop
