#pragma once

#include <string>

namespace hop::test {

/// The knobs of the small tower scene the game tests play.
struct TowerOptions {
    int layout = 0;
    float speed = 0.0f;
    int target = 5;
    /// Stand-in army units listed in BallManager.balls.
    int armyUnits = 1;
    std::string startPosition = "[0, 0.5, 0]";
    std::string startScale = "[4, 1, 4]";
    /// Level objects in LevelCreator.levels (each a copy of the one level).
    int levels = 1;
};

/// One scene with the managers, the cameras, the stack follower and levels of a tower.
std::string TowerScene(const TowerOptions& options = {});

}  // namespace hop::test
