#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// A unit of the player's army: its battle state.
class Ball final : public Component {
    HOP_COMPONENT(Ball)
public:
    /// The unit's own object (with its collider and rigid body).
    ObjectRef ball;
    /// The unit's rigid body.
    Ref<RigidBody> rb;
    /// Current health.
    float health = 0.0f;
    /// Damage dealt per hit to every unit that targets this one.
    float damageAmount = 0.0f;
    /// 1: an animated stick figure; any other value: a plain mesh.
    int32_t ballTypeIndex = 0;
    /// The current target: an opposing unit's object.
    ObjectRef aimedEnemy;
    /// Whether the unit is steered toward its target.
    bool canMoveToBattle = false;
    /// Set when the unit falls off or dies.
    bool isDead = false;

    void Reflect(FieldVisitor& v) override;

private:
    bool canHealthDecrease = false;
};

}  // namespace hop
