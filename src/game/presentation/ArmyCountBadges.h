#pragma once

#include <cstdint>

#include "common/Color.h"
#include "common/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// The count of live units floating above each side during the march and the battle, the
/// player's against the enemy's, on a card in a dark shade of that side's colour. Each badge is
/// a label object that is shown only then.
class ArmyCountBadges final : public Component {
    HOP_COMPONENT(ArmyCountBadges)
public:
    /// The label above the player's army.
    ObjectRef playerBadge;
    /// The label above the enemy side.
    ObjectRef enemyBadge;

    /// A badge's card for a side of this colour: dark enough that white numbers read on it.
    static Color CardColorOf(Color side);

    /// Counts both sides and floats each badge above its side, or hides both outside the march
    /// and the battle.
    void Update() override;
    /// The badges are for the eye alone.
    bool OnlyPresents() const override { return true; }
    void Reflect(FieldVisitor& v) override;

private:
    /// The way from the army to the enemy side, on the ground.
    Vec3 facing_{0, 0, 1};
    int32_t shownPlayer_ = -1;
    int32_t shownEnemy_ = -1;
};

}  // namespace hop
