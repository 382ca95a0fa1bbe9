#pragma once

namespace hop {

class FramingSet;
class PlayerController;
class SceneObject;

/// Tells the cameras what matters in each phase: while stacking, the top of the tower, the
/// stretch of the slide where a tap can land and the whole army; from the march on, both sides
/// and the flags by the battle, which the win shows raised.
class CameraFraming {
public:
    /// Fills set with what a stacking camera keeps in view.
    static void FillStacking(FramingSet& set, const PlayerController& player);
    /// Fills set with what the clash camera keeps in view.
    static void FillClash(FramingSet& set, const PlayerController& player);

private:
    static void AddBox(FramingSet& set, const SceneObject& box);
    static void AddArmy(FramingSet& set, const PlayerController& player);
    static void AddSlide(FramingSet& set, const PlayerController& player);
    static void AddEnemySide(FramingSet& set, const PlayerController& player);
    static void AddFlags(FramingSet& set, const SceneObject& flags);
};

}  // namespace hop
