#pragma once

#include <cstdint>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace hop {

/// A burst of small flakes (confetti) thrown up from its object when it wakes; they tumble and
/// fall under gravity. Purely for the eye: it draws its own random numbers, so the game's
/// seeded sequence is untouched.
class ParticleBurst final : public Component {
    HOP_COMPONENT(ParticleBurst)
public:
    /// Number of flakes.
    int32_t count = 60;
    /// Launch speed in units per second (each flake gets 50 % to 100 % of it).
    float speed = 7.0f;
    /// Edge length of a flake.
    float size = 0.25f;
    /// Downward pull in units per second squared (gentler than gravity: flakes flutter).
    float gravity = 4.0f;
    /// The flakes' colours, used in turn.
    std::vector<Material> materials;

    /// One flake as the renderer draws it.
    struct Flake {
        Vec3 position;
        Vec3 velocity;
        Quat rotation;
        Vec3 spinAxis;
        float spinSpeed = 0.0f;
    };

    /// Throws the flakes.
    void Awake() override;
    /// Moves the flakes by one frame.
    void Update() override;
    /// The flakes in world space.
    const std::vector<Flake>& Flakes() const { return flakes_; }

    void Reflect(FieldVisitor& v) override;

private:
    std::vector<Flake> flakes_;
};

}  // namespace hop
