#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/sim/InputScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/FixedStepLoop.h"
#include "game/LevelWatch.h"
#include "game/bot/Bot.h"

namespace hop {

class Runtime;

/// One headless run: feeds the script, the bot and the play-again clicks into the runtime frame
/// by frame, watches for each level's outcome and prints the summary lines. With a display frame
/// time it runs the game frames through the window's fixed-step loop, input still per game frame.
class SimSession : private FixedStepLoop::Hooks {
public:
    SimSession(const SimOptions& options, Runtime& runtime, const InputScript& script,
               const FrameObserver& observer);

    /// Runs until the options say stop; false with a one-line error if the scene failed.
    bool Run(std::ostream& out, std::string& error);
    /// Every input the run was fed, as a replayable script (kept only for --record).
    const InputScript& Recorded() const { return recorded_; }
    /// Whether the run stopped because a level reached --max-seconds before it finished.
    bool StoppedAtBound() const { return stoppedAtBound_; }
    /// How many levels ran to their end (their outcome and the time after it).
    int32_t LevelsFinished() const { return levelsDone_; }

private:
    using WallClock = std::chrono::steady_clock;

    /// One level being played: where it began and when its outcome was decided.
    struct LevelRun {
        int64_t firstFrame = 0;
        double startTime = 0.0;
        WallClock::time_point wallStart = WallClock::now();
        bool decided = false;
        bool won = false;
        bool reported = false;
        double decidedAt = 0.0;
    };

    bool RunDisplayed(std::ostream& out, std::string& error);
    void BeforeGameFrame(Runtime& runtime, bool last) override;
    bool AfterGameFrame(Runtime& runtime, std::string& error) override;
    bool ShouldStop();
    double FeedInput(int64_t frame);
    void Apply(ScriptEvent event, int64_t frame, double& frameTime);
    void WatchEvents();
    void FinishLevelIfDue(std::ostream& out);
    void PrintSummary(std::ostream& out) const;
    void PrintMilestones(std::ostream& out) const;

    const SimOptions& options_;
    Runtime& runtime_;
    const InputScript& script_;
    const FrameObserver& observer_;
    std::ostream* out_ = nullptr;
    std::optional<Bot> bot_;
    InputScript recorded_;
    size_t nextScripted_ = 0;
    size_t eventsSeen_ = 0;
    int32_t levelsDone_ = 0;
    bool clickPlayAgain_ = false;
    bool done_ = false;
    bool stoppedAtBound_ = false;
    LevelRun level_;
    LevelWatch watch_;
};

}  // namespace hop
