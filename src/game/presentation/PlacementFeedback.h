#pragma once

#include <cstdint>

#include "common/Vec3.h"

namespace hop {

class SceneObject;

/// Answers each of the player's placements: a perfect one (the kept part as wide and deep as
/// the top block) grows the streak, reports it and shows a ring and a "Perfect" pop; a cut ends
/// the streak, reports the size cut away along the slide axis (or across it, when the snap cut
/// only there), flashes the falling piece and nudges the view. Either way dust puffs from the
/// placed block. Only shown and reported: it changes nothing the game plays by.
class PlacementFeedback {
public:
    /// Judges placed, trimmed against a top block of topSize, when it slid along X (alongX) or
    /// along Z; piece is the part cut off, if any.
    void Judge(const SceneObject& placed, Vec3 topSize, bool alongX, const SceneObject* piece);
    /// Perfect placements in a row so far.
    int32_t Streak() const { return streak_; }

private:
    int32_t streak_ = 0;
};

}  // namespace hop
