#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace hop {

/// Draws its object as an animated stick figure in its material, posed by the unit's animator.
class SkinnedMeshRenderer final : public Component {
    HOP_COMPONENT(SkinnedMeshRenderer)
public:
    /// The look of the figure.
    Material material;
    /// Wears a spiked helmet: tells its side apart by shape as well as by colour.
    bool helmet = false;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
