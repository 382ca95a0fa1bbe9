#include "engine/physics/BoxCollider.h"

namespace hop {

void BoxCollider::Reflect(FieldVisitor& visitor) {
    visitor.Visit("size", size_);
    visitor.Visit("center", center_);
}

}  // namespace hop
