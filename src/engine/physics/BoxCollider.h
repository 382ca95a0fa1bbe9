#pragma once

#include "engine/physics/Collider.h"

namespace hop {

/// A box collider: full size along each axis, scaled by the object's world scale.
class BoxCollider : public Collider {
    HOP_COMPONENT(BoxCollider)

public:
    /// Full size of the box in the object's space.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size) { size_ = size; }

    /// size, center.
    void Reflect(FieldVisitor& visitor) override;

private:
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace hop
