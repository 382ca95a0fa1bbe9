#include "engine/physics/SphereCollider.h"

namespace hop {

void SphereCollider::Reflect(FieldVisitor& visitor) {
    visitor.Visit("radius", radius_);
    visitor.Visit("center", center_);
}

}  // namespace hop
