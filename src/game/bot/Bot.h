#pragma once

#include <cstdint>
#include <optional>

#include "common/Random.h"
#include "engine/scene/Ids.h"

namespace hop {

class Input;
class Scene;

/// What the bot does in one frame, as a player's finger would.
struct BotInput {
    /// Tap the screen.
    bool tap = false;
    /// Click the on-screen button bound to this operation (nullptr: none).
    const char* button = nullptr;
};

/// Queues decided into input as a finger would give it: a tap (down and up) at the centre of
/// the screen, then the button click.
void QueueBotInput(const BotInput& decided, Input& input);

/// Plays the game by looking at the scene and tapping, like a person. At skill 1 it taps in the
/// frame after the sliding block lands on its resting point; below 1 it taps early or late by a
/// random time that grows as the skill falls.
class Bot {
public:
    /// A bot of skill (0..1) whose choices follow seed.
    Bot(float skill, uint64_t seed);

    /// Decides this frame's input from what the scene shows.
    BotInput Decide(const Scene& scene, double gameTime);

private:
    /// Frames a person waits before pressing start or making the first tap.
    static constexpr double kReactionSeconds = 0.3;
    /// The largest timing error, at skill 0.
    static constexpr double kWorstErrorSeconds = 1.0;

    void PlanTap();

    float skill_;
    Random random_;
    ComponentId gameSeen_;
    std::optional<double> startSeenAt_;
    bool startPressed_ = false;
    ObjectId plannedBlock_;
    double plannedError_ = 0.0;
    std::optional<double> landedAt_;
    float lastDistance_ = 0.0f;
};

}  // namespace hop
