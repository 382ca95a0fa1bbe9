#pragma once

#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"

namespace hop {

class LyingFigures;

/// Leaves the units killed in the battle lying still where they fell (the fight switches them
/// off at once), in the LyingFigures of its object: the losers lie on the field while the
/// winners cheer.
class FallenBodies final : public Component {
    HOP_COMPONENT(FallenBodies)
public:
    /// Keeps room for the largest armies, so watching them asks for no memory mid-game.
    void Awake() override;
    /// Lays down the units of both sides that died since the last frame.
    void Update() override;
    /// The lying figures are only drawn.
    bool OnlyPresents() const override { return true; }

private:
    template <class Unit>
    static void LayDown(const PooledVector<Ref<Unit>>& watched, LyingFigures& lying);

    // Both sides' live units as the last frame left them.
    PooledVector<Ref<Ball>> watchedBalls_;
    PooledVector<Ref<Enemy>> watchedEnemies_;
};

}  // namespace hop
