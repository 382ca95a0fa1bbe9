#pragma once

#include "game/battle/Fighter.h"

namespace hop {

class LevelController;

/// A unit of a level's enemy squad or of the rival's army.
class Enemy final : public Fighter {
    HOP_COMPONENT(Enemy)
public:
    /// The unit's own object (with its collider and rigid body).
    ObjectRef enemy;

    /// The object in its own-object field.
    SceneObject* OwnObject() const override { return enemy.Get(); }
    /// The army's unit on target, or nullptr.
    Fighter* OpponentOn(const SceneObject& target) const override;
    /// Starts one health-drain routine against the current target; level holds the unit's
    /// side (its enemies), which it leaves when it dies.
    void SetHealthInBattle(LevelController& level);

    /// Lists every field by its code name, in the order the scene file and the dump use.
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
