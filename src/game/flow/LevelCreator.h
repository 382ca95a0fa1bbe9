#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"

namespace hop {

/// Chooses the level object to play and paints the level in the stored material theme.
class LevelCreator final : public Component {
    HOP_COMPONENT(LevelCreator)
public:
    /// Player unit materials: one per theme, then the one for plain units (entry 3).
    std::vector<Material> playerMats;
    /// Enemy unit materials, one per theme.
    std::vector<Material> enemyMats;
    /// Stack block and battle ground materials, one per theme.
    std::vector<Material> stackMats;
    /// The level objects in play order.
    std::vector<ObjectRef> levels;

    /// Switches on the level object the stored level counter chooses.
    void CreateLevel();
    /// Paints a tower's starting block in the theme.
    void SetStackMaterial(int32_t materialCount, SceneObject* stack);
    /// Paints the player's units in the theme.
    void SetLevelMaterialsOfPlayer(int32_t materialCount, const std::vector<Ref<Ball>>& balls);
    /// Paints enemy units in the theme.
    void SetLevelMaterialsOfEnemy(int32_t materialCount, const std::vector<Ref<Enemy>>& enemies);
    /// Paints the battle field and the ground of an end platform in the theme.
    void SetGroundMaterial(int32_t materialCount, SceneObject* endPlatform);

    void Reflect(FieldVisitor& v) override;
    /// Refuses an empty level list: there would be no level to play.
    bool Validate(std::string& error) const override;
};

}  // namespace hop
