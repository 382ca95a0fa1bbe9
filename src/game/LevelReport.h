#pragma once

#include <cstdint>

namespace hop {

class Scene;

/// What a summary line says of the level being played.
struct LevelReport {
    /// Whether the scene has the game's components to report on.
    bool known = false;
    int32_t level = 0;
    int32_t blocksPlaced = 0;
    int32_t playerUnits = 0;
    int32_t enemyUnits = 0;
};

/// Reads the level number, blocks placed and units left from the game's components.
LevelReport ReadLevelReport(const Scene& scene);

}  // namespace hop
