#pragma once

#include <cstdint>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"

namespace hop {

/// A burst of small flakes (confetti) thrown from its object when it wakes: each flies to a
/// point above its aim, then tumbles and flutters down until its life runs out, shrinking away
/// at the end. Purely for the eye: it draws its own random numbers, so the game's seeded
/// sequence is untouched.
class ParticleBurst final : public Component {
    HOP_COMPONENT(ParticleBurst)
public:
    /// Number of flakes.
    int32_t count = 60;
    /// What the flakes are thrown at (the middle of what the camera watches); none: the burst's
    /// own position.
    ObjectRef aimAt;
    /// How far above the aim the flakes are thrown.
    float height = 4.0f;
    /// Radius of the area around the point above the aim where the flakes are spread.
    float spread = 2.0f;
    /// Seconds a flake takes to get there (each flake 85 % to 115 % of it).
    float flightSeconds = 0.8f;
    /// Seconds a flake lives (each flake 85 % to 100 % of it); it shrinks away over its last
    /// 0.4 s.
    float lifetime = 3.0f;
    /// Edge length of a flake.
    float size = 0.25f;
    /// Downward pull in units per second squared; against the air's drag, a flake falls at a
    /// third of it in units per second.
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
        /// Seconds since the burst, and the seconds this flake lives.
        float age = 0.0f;
        float lifetime = 0.0f;
        /// Offset of its side-to-side flutter, so flakes do not sway in step.
        float swayPhase = 0.0f;
        /// Share of the full size it is drawn at: 1, falling to 0 as its life runs out.
        float scale = 1.0f;
    };

    /// Throws the flakes.
    void Awake() override;
    /// Moves the flakes by one frame.
    void Update() override;
    /// The flakes are only drawn.
    bool OnlyPresents() const override { return true; }
    /// The flakes in world space; those of scale 0 are spent.
    const PooledVector<Flake>& Flakes() const { return flakes_; }

    void Reflect(FieldVisitor& v) override;

private:
    PooledVector<Flake> flakes_;
};

}  // namespace hop
