#include "app/sim/SimSession.h"

#include <cstdio>
#include <string>

#include "engine/platform/Runtime.h"
#include "game/GameReports.h"
#include "game/LevelReport.h"
#include "game/presentation/ButtonOperations.h"

namespace hop {

namespace {

/// Time after the outcome for the end screen and the confetti to run their course.
constexpr double kAfterOutcomeSeconds = 4.0;
/// Game time is a sum of frame times; compare with a little slack so 60 frames make 1 s.
constexpr double kTimeSlack = 1e-9;

ScriptEvent Click(const char* operation) {
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::Button;
    event.operation = operation;
    return event;
}

}  // namespace

SimSession::SimSession(const SimOptions& options, Runtime& runtime, const InputScript& script,
                       const FrameObserver& observer)
    : options_(options), runtime_(runtime), script_(script), observer_(observer) {
    if (options.botSkill) {
        bot_.emplace(*options.botSkill, options.seed);
    }
    // Only the dump reads the events again: without one, the runtime keeps just the frame's
    // (every hop of every unit is a sound, so a long run's log would grow without end).
    runtime_.SetKeepEvents(!options.dumpPath.empty());
}

bool SimSession::Run(std::ostream& out, std::string& error) {
    if (options_.displayFrameTime) {
        return RunDisplayed(out, error);
    }
    while (!ShouldStop()) {
        double frameTime = FeedInput(runtime_.FramesRun());
        if (!runtime_.Frame(frameTime, error) || (observer_ && !observer_(runtime_, error))) {
            return false;
        }
        WatchEvents();
        FinishLevelIfDue(out);
    }
    // A run cut short by --frames or --max-seconds still reports the level it was playing.
    if (options_.summary && !level_.reported) {
        PrintSummary(out);
    }
    return true;
}

bool SimSession::RunDisplayed(std::ostream& out, std::string& error) {
    FixedStepLoop loop(options_.frameTime);
    out_ = &out;
    while (!ShouldStop()) {
        if (!loop.Advance(runtime_, *options_.displayFrameTime, *this, error)) {
            return false;
        }
    }
    if (options_.summary && !level_.reported) {
        PrintSummary(out);
    }
    return true;
}

void SimSession::BeforeGameFrame(Runtime& runtime, bool) {
    // The loop's frames are all of the fixed step: a script's frame times do not apply.
    FeedInput(runtime.FramesRun());
}

bool SimSession::AfterGameFrame(Runtime& runtime, std::string& error) {
    if (observer_ && !observer_(runtime, error)) {
        if (error.empty()) {
            error = "the run was stopped after frame " + std::to_string(runtime.FramesRun() - 1);
        }
        return false;
    }
    WatchEvents();
    FinishLevelIfDue(*out_);
    return !ShouldStop();
}

bool SimSession::ShouldStop() {
    if (options_.frames) {
        return runtime_.FramesRun() >= *options_.frames;
    }
    // The bound is each level's, so a long run of levels is not cut short by its own length.
    stoppedAtBound_ =
        !done_ && runtime_.Time() - level_.startTime >= options_.maxSeconds - kTimeSlack;
    return done_ || stoppedAtBound_;
}

double SimSession::FeedInput(int64_t frame) {
    double frameTime = options_.frameTime;
    for (; nextScripted_ < script_.events.size() && script_.events[nextScripted_].frame <= frame;
         ++nextScripted_) {
        Apply(script_.events[nextScripted_], frame, frameTime);
    }
    if (bot_) {
        BotInput decided = bot_->Decide(runtime_.GetScene(), runtime_.Time());
        if (decided.tap) {
            ScriptEvent press;
            press.atCentre = true;
            Apply(press, frame, frameTime);
        }
        if (decided.button) {
            Apply(Click(decided.button), frame, frameTime);
        }
    }
    if (clickPlayAgain_) {
        Apply(Click(kOpenAgainOperation), frame, frameTime);
        clickPlayAgain_ = false;
    }
    return frameTime;
}

void SimSession::Apply(ScriptEvent event, int64_t frame, double& frameTime) {
    Input& input = runtime_.GetInput();
    switch (event.kind) {
        case ScriptEvent::Kind::Press: {
            ScreenPoint at{event.x, event.y};
            if (event.atCentre) {
                at = {input.ScreenSize().x / 2.0f, input.ScreenSize().y / 2.0f};
            }
            input.QueuePointerDown(at);
            input.QueuePointerUp(at);
            break;
        }
        case ScriptEvent::Kind::Down:
            input.QueuePointerDown({event.x, event.y});
            break;
        case ScriptEvent::Kind::Up:
            input.QueuePointerUp({event.x, event.y});
            break;
        case ScriptEvent::Kind::Button:
            input.QueueButtonClick(event.operation);
            break;
        case ScriptEvent::Kind::FrameTime:
            frameTime = event.frameTime;
            break;
    }
    // Kept only for --record: a run of thousands of levels would otherwise grow without end.
    if (!options_.recordPath.empty()) {
        event.frame = frame;
        recorded_.events.push_back(std::move(event));
    }
}

void SimSession::WatchEvents() {
    const auto& events = runtime_.Events().All();
    for (; eventsSeen_ < events.size(); ++eventsSeen_) {
        const Event& event = events[eventsSeen_];
        if (IsOutcome(event) && !level_.decided) {
            level_.decided = true;
            level_.won = OutcomeWon(event);
            level_.decidedAt = runtime_.Time();
        } else if (event.kind == EventKind::Reload) {
            level_ = LevelRun{runtime_.FramesRun(), runtime_.Time(), WallClock::now()};
            watch_.Reset(runtime_.Time());
        }
    }
    watch_.Observe(runtime_.GetScene(), runtime_.Time());
    // Not kept, the log starts afresh with the next frame.
    if (options_.dumpPath.empty()) {
        eventsSeen_ = 0;
    }
}

void SimSession::FinishLevelIfDue(std::ostream& out) {
    if (options_.frames || !level_.decided || level_.reported ||
        runtime_.Time() - level_.decidedAt < kAfterOutcomeSeconds - kTimeSlack) {
        return;
    }
    if (options_.summary) {
        PrintSummary(out);
    }
    level_.reported = true;
    if (++levelsDone_ >= options_.levels) {
        done_ = true;
    } else {
        clickPlayAgain_ = true;
    }
}

void SimSession::PrintSummary(std::ostream& out) const {
    LevelReport report = ReadLevelReport(runtime_.GetScene());
    auto wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::now() - level_.wallStart);
    const char* outcome = !level_.decided ? "none" : level_.won ? "won" : "lost";
    char line[256];
    if (report.known) {
        std::snprintf(line, sizeof line, "level %d %s blocks %d units %d v %d", report.level,
                      outcome, report.blocksPlaced, report.playerUnits, report.enemyUnits);
    } else {
        std::snprintf(line, sizeof line, "level - %s blocks - units - v -", outcome);
    }
    out << line;
    std::snprintf(line, sizeof line, " frames %lld seconds %.3f",
                  static_cast<long long>(runtime_.FramesRun() - level_.firstFrame),
                  runtime_.Time() - level_.startTime);
    out << line;
    PrintMilestones(out);
    // The only part that depends on the machine stays last.
    out << " wall-ms " << wall.count() << '\n';
}

void SimSession::PrintMilestones(std::ostream& out) const {
    // What the balance figures need beyond the level's end: "-" for a moment never reached.
    const LevelMilestones& seen = watch_.Milestones();
    char line[160];
    out << " outcome-seconds ";
    if (level_.decided) {
        std::snprintf(line, sizeof line, "%.3f", level_.decidedAt - level_.startTime);
        out << line;
    } else {
        out << '-';
    }
    out << " stacked-seconds ";
    if (seen.stackedAt >= 0.0) {
        std::snprintf(line, sizeof line, "%.3f", seen.stackedAt);
        out << line;
    } else {
        out << '-';
    }
    out << " army " << seen.army << " field ";
    if (seen.field >= 0) {
        out << seen.field;
    } else {
        out << '-';
    }
    out << " rival-fallen " << seen.rivalFallen;
}

}  // namespace hop
