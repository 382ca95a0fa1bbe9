#pragma once

#include <vector>

#include "common/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/battle/Ball.h"

namespace hop {

class GameManager;

/// Owner of the player's army: builds its grid, makes it hop over the incoming block and drops
/// the units left too low.
class BallManager final : public Component {
    HOP_COMPONENT(BallManager)
public:
    /// Group object of the army: units are made under it, it is moved to march the army, and
    /// its own parent receives units that fall off.
    ObjectRef ballsParent;
    /// The army's units in creation order; pruned as units fall off or die.
    std::vector<Ref<Ball>> balls;

    /// Builds the army in its grid on the tower; without a template the army is left as it is.
    void CreateInitialBalls(const SceneObject* ballPrefab, float initialY, int32_t rowCount,
                            int32_t columnCount);
    /// Drops the units that stand too low compared with the sliding block; an empty army fails
    /// the level.
    void FallBalls(const SceneObject* currentBlock, GameManager* gameManager, float fallingOffset);
    /// Makes the army hop, once per approach, over the player's block sliding in toward
    /// restingPoint.
    void JumpBalls(Vec3 restingPoint);

    /// Lists every field by its code name, in the order the scene file and the dump use.
    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
