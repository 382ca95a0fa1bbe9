#pragma once

#include <cstdint>

namespace hop {

/// Game time of the current frame.
struct Clock {
    /// Longest frame the game will simulate; slower frames are clamped so physics never jumps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    /// Fixed physics step.
    static constexpr double kFixedStep = 0.02;

    /// Seconds of game time since the run began, at the start of this frame.
    double time = 0.0;
    /// Seconds since the previous frame (after clamping).
    float deltaTime = 0.0f;
    /// Number of this frame, from 0.
    int64_t frame = 0;
};

}  // namespace hop
