#pragma once

#include <cstdint>

#include "common/Vec3.h"
#include "engine/memory/SlotMap.h"
#include "engine/scene/Component.h"

namespace hop {

/// Base of the collider components: a shape placed at a centre in the object's space and scaled
/// by the object's world scale. On an object without a RigidBody the collider is static and
/// follows its object when code moves it.
class Collider : public Component {
public:
    /// The shape's centre in the object's space (before scaling).
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }

    /// Drops the static shape from the physics world, waking the bodies that touched it.
    void OnDestroy() override;

protected:
    Vec3 center_;

private:
    friend class BulletWorld;
    // Where the physics world keeps this collider when it is static.
    SlotId physicsSlot_;
};

}  // namespace hop
