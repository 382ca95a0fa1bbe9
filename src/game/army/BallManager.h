#pragma once

#include <vector>

#include "common/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/battle/Ball.h"

namespace hop {

class GameManager;

/// Owner of the player's army.
class BallManager final : public Component {
    HOP_COMPONENT(BallManager)
public:
    /// The army's units in creation order; pruned as units fall off or die.
    std::vector<Ref<Ball>> balls;

    /// Builds the army in its grid on the tower.
    void CreateInitialBalls(const SceneObject* ballPrefab, float initialY, int32_t rowCount,
                            int32_t columnCount);
    /// Drops the units that stand too low compared with the sliding block.
    void FallBalls(const SceneObject* currentBlock, GameManager* gameManager, float fallingOffset);
    /// Makes the army hop over a block sliding in toward restingPoint.
    void JumpBalls(Vec3 restingPoint);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
