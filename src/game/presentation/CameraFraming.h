#pragma once

#include "common/Vec3.h"

namespace hop {

class FramingSet;
class PlayerController;
class SceneObject;

/// Tells the cameras what matters in each phase: while stacking, the top of the tower, the
/// stretch of the slide where a tap can land and the whole army; from the march on, every unit
/// still standing on either side, as large as fits in the screen below the HUD and the count
/// badges; at the win, the flags by the battle too, as they go up.
class CameraFraming {
public:
    /// Fills set with what a stacking camera keeps in view.
    static void FillStacking(FramingSet& set, const PlayerController& player);
    /// Fills set with what the clash camera keeps in view; flagsShare, from 0 to 1, is how far
    /// the view has widened from the fight to the flags.
    static void FillClash(FramingSet& set, const PlayerController& player, float flagsShare);

private:
    static void AddBox(FramingSet& set, const SceneObject& box);
    static void AddArmy(FramingSet& set, const PlayerController& player);
    static void AddSlide(FramingSet& set, const PlayerController& player);
    static void AddStandingArmy(FramingSet& set, const PlayerController& player);
    static void AddStandingEnemies(FramingSet& set, const PlayerController& player);
    /// Each part of the flags, share of the way out from from and at share of its size.
    static void AddFlags(FramingSet& set, const SceneObject& flags, Vec3 from, float share);
};

}  // namespace hop
