#pragma once

#include <cstddef>

#include "common/Color.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"

namespace hop {

/// Stick figures left lying still where they fell, until the scene is loaded again: what game
/// code leaves behind of units that are gone from play. Purely for the eye; no fields.
class LyingFigures final : public Component {
    HOP_COMPONENT(LyingFigures)
public:
    /// Most figures kept: two full armies; past it a new one takes the oldest one's place.
    static constexpr size_t kMostFigures = 800;

    /// One figure on the ground: the pose of the body it was drawn with, and its look.
    struct Figure {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Color color;
        bool helmet = false;
    };

    /// Keeps room for the most figures, so none taken later asks for memory mid-game.
    void Awake() override;
    /// Leaves figure lying.
    void Add(const Figure& figure);
    /// The figures lying.
    const PooledVector<Figure>& Figures() const { return figures_; }

private:
    PooledVector<Figure> figures_;
    size_t oldest_ = 0;
};

}  // namespace hop
