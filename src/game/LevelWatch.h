#pragma once

#include <cstdint>

namespace hop {

class Scene;

/// Moments of one level that its end no longer shows: when the stacking ended, how many units
/// reached the battlefield, how many rival units fell while gliding onto it.
struct LevelMilestones {
    /// Game time since the level's start at which the player's stacking succeeded; -1 if never.
    double stackedAt = -1.0;
    /// Units the army started with.
    int32_t army = 0;
    /// Units of the army that reached the battle point; -1 if the army never got there.
    int32_t field = -1;
    /// Rival units that fell off between the end of the player's stacking and the battle.
    int32_t rivalFallen = 0;
};

/// Follows a level frame by frame and keeps its milestones, for the balance figures.
class LevelWatch {
public:
    /// Starts afresh for a level that begins at game time startTime.
    void Reset(double startTime);
    /// Looks at the scene after a frame that ended at game time time.
    void Observe(const Scene& scene, double time);
    /// What has been seen of the level so far.
    const LevelMilestones& Milestones() const { return milestones_; }

private:
    LevelMilestones milestones_;
    double startTime_ = 0.0;
    bool stacked_ = false;
    bool battle_ = false;
    bool decided_ = false;
    int32_t rivalAtStackEnd_ = 0;
};

}  // namespace hop
