#pragma once

#include <string>

namespace hop {

class LevelController;

/// Whether the level's two sides can meet in battle: both battle points, and every unit where it
/// will stand when the battle begins, lie inside the battlefield's walls. A side that stands
/// outside them could never be touched, and the battle would never end. Fills error with what
/// lies where otherwise. A level without a battlefield has nothing to check.
bool CheckBattlefieldReach(const LevelController& level, std::string& error);

}  // namespace hop
