#pragma once

#include "engine/scene/Component.h"

namespace hop {

/// Keeps the direct children of its object evenly spaced on a flat circle around it, every
/// frame, so the ring re-spaces itself as children come and go.
class ZombieLocator final : public Component {
    HOP_COMPONENT(ZombieLocator)
public:
    /// Radius of the circle, in the object's local units.
    float radius = 1.0f;

    /// Puts every child back on its place of the ring.
    void Update() override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
