#pragma once

#include <memory>
#include <string>

#include "common/Random.h"
#include "common/Vec3.h"
#include "game/GameHarness.h"
#include "game/stacking/AIController.h"

namespace hop::test {

/// The knobs of the rival scene: the army scene's rival level, whose rival's starting block is
/// 10 x 1 x 10 at (-15, 0.5, 15) under its army's grid. The player's block never moves, so the
/// player's side stays as it is unless a test taps. The starting block takes the stack material
/// of the theme.
struct RivalOptions {
    int rows = 1;
    int columns = 1;
    /// The rival's sliding speed.
    float speed = 20.0f;
    /// Taps that complete either tower.
    int target = 20;
    /// 0 keeps units free of animation routines, so the routine count is the tap routines.
    int ballTypeIndex = 0;
    /// Units get rigid bodies of 1 kg without gravity, so their motion is only the hop's.
    bool bodies = false;
    /// The rival's layout and its object's transform, which the loader checks.
    int layout = 0;
    Vec3 rivalScale{1, 1, 1};
    Vec3 rivalEuler{};
};

/// The scene's JSON text.
std::string RivalScene(const RivalOptions& options);

/// A loaded rival scene with the shortcuts the rival tests use.
class RivalGame {
public:
    /// Loads the scene and runs its first frame, whose start phase makes the rival's first tap.
    explicit RivalGame(const RivalOptions& options);

    GameHarness& Harness() { return *game_; }
    AIController& Rival() { return *rival_; }
    /// Runs count frames.
    void Frames(int count = 1) { game_->Frames(count); }
    /// Presses start in the next frame run, which already runs the rival's stacking step.
    void Start() { game_->GetRuntime().GetInput().QueueButtonClick("StartGame"); }
    /// Runs frames until the rival's army hops (its latch closes), at most maxFrames; false if
    /// it never did. drawn is the engine's generator as it stood before the hop's frame, so a
    /// test can draw the waits the hop's routines drew.
    bool RunUntilHop(int maxFrames, Random& drawn);
    /// Runs frames until the rival's counter differs from counter, at most maxFrames.
    bool RunUntilTap(int32_t counter, int maxFrames);
    /// Game time at the start of the last frame.
    double Time() { return game_->GetRuntime().Time(); }
    /// Routines started and not yet ended.
    size_t Routines() const;

private:
    std::unique_ptr<GameHarness> game_;
    AIController* rival_ = nullptr;
};

}  // namespace hop::test
