#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/Vec3.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace hop {

/// An army's formation: rows along Z and columns along X, one unit a whole unit apart, from a
/// fixed corner.
class ArmyGrid {
public:
    /// A grid whose first unit stands at (cornerX, y, cornerZ).
    constexpr ArmyGrid(float cornerX, float cornerZ) : cornerX_(cornerX), cornerZ_(cornerZ) {}

    /// Units in a grid of rowCount x columnCount; 0 when either is not above 0.
    static size_t UnitCount(int32_t rowCount, int32_t columnCount);
    /// Where the unit of row and column stands, at height y.
    Vec3 Cell(int32_t row, int32_t column, float y) const;

    /// Makes units anew: a copy of prefab in every cell at height y under group, listed row by
    /// row. Without a prefab the list is left empty.
    template <class Unit>
    void Fill(std::vector<Ref<Unit>>& units, const SceneObject* prefab, float y, int32_t rowCount,
              int32_t columnCount, SceneObject* group) const;

private:
    float cornerX_;
    float cornerZ_;
};

/// The player's grid: a 10 x 10 army is centred on the origin, smaller ones start at its corner.
inline constexpr ArmyGrid kPlayerArmyGrid{-4.5f, -4.5f};
/// The rival's grid, the player's shifted to stand on the rival's tower.
inline constexpr ArmyGrid kRivalArmyGrid{-19.5f, 10.5f};

template <class Unit>
void ArmyGrid::Fill(std::vector<Ref<Unit>>& units, const SceneObject* prefab, float y,
                    int32_t rowCount, int32_t columnCount, SceneObject* group) const {
    units.clear();
    if (!prefab) {
        return;
    }
    units.reserve(UnitCount(rowCount, columnCount));
    Scene& scene = *Engine().scene;
    for (int32_t r = 0; r < rowCount; ++r) {
        for (int32_t c = 0; c < columnCount; ++c) {
            SceneObject* copy = scene.Copy(*prefab, Cell(r, c, y), Quat::Identity(), group);
            if (Unit* unit = copy->GetComponent<Unit>()) {
                units.push_back(unit);
            }
        }
    }
}

}  // namespace hop
