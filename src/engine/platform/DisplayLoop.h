#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/platform/FixedStepLoop.h"

namespace hop {

class GlRenderer;
class Runtime;

/// The loop the window and the page share: each display frame runs the game frames now due at
/// the fixed step, and draws in between the last two game states, so the game plays the same at
/// any display rate and still moves smoothly on a fast screen. Before the display frame's last
/// game frame it has the renderer keep the state to draw from; after a reload it has it forget.
class DisplayLoop : private FixedStepLoop::Hooks {
public:
    /// Game frames of stepSeconds of runtime, drawn by renderer.
    DisplayLoop(Runtime& runtime, GlRenderer& renderer, double stepSeconds);

    /// Called just before each game frame, to queue the input it should see (a bot's, or to
    /// record what the player queued).
    std::function<void(Runtime& runtime)> beforeGameFrame;

    /// Runs the game frames a display frame of displaySeconds makes due; false with a one-line
    /// error if the scene failed to reload.
    bool Advance(double displaySeconds, std::string& error);
    /// Draws the current display frame into a width x height framebuffer.
    void Draw(int width, int height);
    /// The fixed-step loop itself (its game frames per display frame and leftover fraction).
    const FixedStepLoop& Steps() const { return steps_; }
    /// Keeps the game frames of each display frame within seconds by clock
    /// (FixedStepLoop::SetWorkBudget).
    void SetWorkBudget(double seconds, std::function<double()> clock) {
        steps_.SetWorkBudget(seconds, std::move(clock));
    }

private:
    void BeforeGameFrame(Runtime& runtime, bool last) override;
    bool AfterGameFrame(Runtime& runtime, std::string& error) override;

    Runtime& runtime_;
    GlRenderer& renderer_;
    FixedStepLoop steps_;
};

}  // namespace hop
