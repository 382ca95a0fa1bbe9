#pragma once

#include "engine/scene/Component.h"

namespace hop {

/// Keeps its object at the middle of the player's army, so the clash camera follows the march
/// and the battle wherever a level puts them.
class ArmyFocus final : public Component {
    HOP_COMPONENT(ArmyFocus)
public:
    /// Moves to the army's centre (stays put once the army is gone).
    void Update() override;
    /// Only the clash camera and the confetti's aim follow it.
    bool OnlyPresents() const override { return true; }
};

}  // namespace hop
