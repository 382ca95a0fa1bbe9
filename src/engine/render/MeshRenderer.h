#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace hop {

/// Draws its object as a lit mesh ("box" or "sphere") in its material.
class MeshRenderer final : public Component {
    HOP_COMPONENT(MeshRenderer)
public:
    /// The look of the surface.
    Material material;
    /// Which built-in mesh to draw: "box" or "sphere".
    std::string mesh = "box";

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
