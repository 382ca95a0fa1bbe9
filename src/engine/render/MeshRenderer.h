#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace hop {

/// What a surface is to the player, so the renderer can set like-coloured surfaces apart.
enum class SurfaceRole : uint8_t {
    /// Drawn in its material as it is.
    Plain,
    /// A placed layer of a tower: shaded a little by its layer so layers read.
    Stacked,
    /// The block the player is placing: lighter than the tower under it.
    Sliding,
    /// The slab the armies fight on: a faint tiling.
    Field,
    /// The ground far below: darker, fading into the sky towards the horizon.
    Ground,
    /// Left over from a miss: drops and fades out from the moment it got the role.
    Falling,
    /// Not drawn (a block spawned after the game was lost).
    Hidden,
    /// Shines in its own colour, unlit and unfogged: the flashes, rings and sparks of effects.
    Glow,
};

/// Draws its object as a lit mesh ("box" or "sphere") in its material.
class MeshRenderer final : public Component {
    HOP_COMPONENT(MeshRenderer)
public:
    /// The look of the surface.
    Material material;
    /// Which built-in mesh to draw: "box" or "sphere".
    std::string mesh = "box";
    /// Set by game code while it runs; not part of the scene file (a copy starts Plain).
    SurfaceRole role = SurfaceRole::Plain;
    /// The tower layer a Stacked or Sliding block belongs to, counted from the bottom.
    int32_t layer = 0;
    /// Game time at which the role was given.
    double roleSince = 0.0;

    /// Gives the surface a role and a layer, from now.
    void SetRole(SurfaceRole newRole, int32_t newLayer = 0);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
