#pragma once

#include "game/battle/Fighter.h"

namespace hop {

class BallManager;

/// A unit of the player's army.
class Ball final : public Fighter {
    HOP_COMPONENT(Ball)
public:
    /// The unit's own object (with its collider and rigid body).
    ObjectRef ball;

    /// The object in its own-object field.
    SceneObject* OwnObject() const override { return ball.Get(); }
    /// The enemy squad's unit on target, or nullptr.
    Fighter* OpponentOn(const SceneObject& target) const override;
    /// Starts one health-drain routine against the current target; army is the unit's side,
    /// which it leaves when it dies.
    void SetHealthInBattle(BallManager& army);

    /// Lists every field by its code name, in the order the scene file and the dump use.
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
