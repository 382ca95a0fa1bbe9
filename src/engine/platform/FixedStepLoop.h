#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hop {

class Runtime;

/// Runs a runtime's game frames at one fixed step whatever the display does: each display frame
/// adds its measured time to an accumulator, and the whole steps in it run as game frames, at
/// most kMostFramesPerDisplay of them (beyond that the game slows down instead of falling ever
/// further behind). Time is kept in whole ticks, so display rates that divide the step evenly
/// (1/30, 1/90, 1/120, 1/144 s against 1/60 s) never drift, however long the run. With a work
/// budget the game frames of one display frame also keep within a time of their own, so a slow
/// device plays slower instead of making each late frame later still.
class FixedStepLoop {
public:
    /// Most game frames one display frame runs.
    static constexpr int kMostFramesPerDisplay = 4;
    /// Ticks in one step: every whole number up to 16 divides it, so a display frame of any
    /// such fraction or multiple of the step is a whole number of ticks.
    static constexpr int64_t kTicksPerStep = 720720;

    /// What runs around each game frame: the input it should see goes in before it.
    class Hooks {
    public:
        virtual ~Hooks() = default;
        /// Just before a game frame; last when it is the display frame's final one.
        virtual void BeforeGameFrame(Runtime& runtime, bool last) = 0;
        /// Just after a game frame; false ends the display frame's frames (with error set when
        /// something failed, empty when the run is simply over).
        virtual bool AfterGameFrame(Runtime& runtime, std::string& error) = 0;
    };

    /// A loop of game frames of stepSeconds each.
    explicit FixedStepLoop(double stepSeconds);

    /// From now on another game frame of the same display frame starts only while the frames
    /// run so far and two more at the recent cost of one fit in seconds, on clock (seconds, any
    /// origin): that frame and one after it. The whole steps left over are dropped, as those
    /// past the cap are. Whenever a step is due at least one game frame runs.
    void SetWorkBudget(double seconds, std::function<double()> clock);

    /// Adds a display frame of displaySeconds and runs the game frames now due; false with a
    /// one-line error when a frame or a hook failed.
    bool Advance(Runtime& runtime, double displaySeconds, Hooks& hooks, std::string& error);
    /// Game frames the last Advance ran.
    int FramesLastAdvance() const { return framesLastAdvance_; }
    /// How far the display is past the last game frame, in steps from 0 up to (not including)
    /// 1: where to draw between the previous game state and the current one.
    float Fraction() const;
    /// Seconds of one game frame.
    double Step() const { return step_; }

private:
    int64_t ToTicks(double seconds) const;
    bool RoomForAnother(double spent) const;

    double step_;
    double workBudget_ = 0.0;
    std::function<double()> clock_;
    // What a game frame costs, hooks included, by clock_: the dearest recent one, fading, since
    // frames differ (the physics steps at its own rate, so some frames do none).
    double frameCost_ = 0.0;
    // The first display frame shows a played frame, not the scene as loaded.
    int64_t accumulated_ = kTicksPerStep;
    int framesLastAdvance_ = 0;
};

}  // namespace hop
