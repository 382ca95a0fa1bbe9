#pragma once

namespace hop {

/// How much of the screen's resolution to draw at, from how long display frames take: a run of
/// long frames lowers it a step (down to kLowest), a long run of short ones raises it a step
/// (up to 1). Steps are slow both ways, so the scale settles instead of flickering.
class RenderScale {
public:
    /// The frames judged together, and how many of them must run long to lower the scale.
    static constexpr int kWindow = 30;
    static constexpr int kLongFramesToLower = 8;
    /// Short frames in a row it takes to raise the scale again.
    static constexpr int kShortFramesToRaise = 120;
    /// A frame is long past this (a missed frame of a 60 Hz display), short within kShortMs.
    static constexpr double kLongMs = 20.0;
    static constexpr double kShortMs = 17.5;
    static constexpr double kStep = 0.125;
    static constexpr double kLowest = 0.5;

    /// Counts one display frame that took frameMs from the one before.
    void Observe(double frameMs);
    /// The share of the full resolution to draw at, kLowest to 1.
    double Scale() const { return scale_; }

private:
    double scale_ = 1.0;
    int framesInWindow_ = 0;
    int longFrames_ = 0;
    int shortRun_ = 0;
};

}  // namespace hop
