#pragma once

#include "engine/physics/Collider.h"

namespace hop {

/// A sphere collider, scaled by the largest of the object's world scale components.
class SphereCollider : public Collider {
    HOP_COMPONENT(SphereCollider)

public:
    /// Radius in the object's space.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    /// radius, center.
    void Reflect(FieldVisitor& visitor) override;

private:
    float radius_ = 0.5f;
};

}  // namespace hop
