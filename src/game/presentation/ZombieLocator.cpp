#include "game/presentation/ZombieLocator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace hop {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void ZombieLocator::Reflect(FieldVisitor& v) {
    v.Visit("radius", radius);
}

void ZombieLocator::Update() {
    SceneObject& self = Object();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        auto count = static_cast<float>(self.ChildCount());
        // Single precision, in this order: i × π, doubled, then divided by the count.
        float angle = static_cast<float>(i) * kPi * 2.0f / count;
        self.Child(i)->SetLocalPosition({std::cos(angle) * radius, 0.0f, std::sin(angle) * radius});
    }
}

}  // namespace hop
