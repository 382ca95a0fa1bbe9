#include "engine/platform/FixedStepLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Runtime.h"

namespace hop {

namespace {

constexpr double kMostStepsCounted = 1e6;
/// How much of the dearest recent game frame's cost is still counted one frame later.
constexpr double kCostFading = 0.9;

}  // namespace

FixedStepLoop::FixedStepLoop(double stepSeconds) : step_(stepSeconds) {}

int64_t FixedStepLoop::ToTicks(double seconds) const {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    // Whole steps past the cap are dropped anyway; bounding them first keeps the ticks in range.
    double steps = std::min(seconds / step_, kMostStepsCounted);
    return std::llround(steps * static_cast<double>(kTicksPerStep));
}

void FixedStepLoop::SetWorkBudget(double seconds, std::function<double()> clock) {
    workBudget_ = seconds;
    clock_ = std::move(clock);
}

bool FixedStepLoop::RoomForAnother(double spent) const {
    return !clock_ || spent + 2.0 * frameCost_ <= workBudget_;
}

bool FixedStepLoop::Advance(Runtime& runtime, double displaySeconds, Hooks& hooks,
                            std::string& error) {
    accumulated_ += ToTicks(displaySeconds);
    int64_t due = accumulated_ / kTicksPerStep;
    accumulated_ -= due * kTicksPerStep;
    int frames = static_cast<int>(std::min<int64_t>(due, kMostFramesPerDisplay));
    framesLastAdvance_ = 0;
    double now = clock_ && frames > 0 ? clock_() : 0.0;
    const double start = now;
    for (int i = 0; i < frames; ++i) {
        // Decided before the frame runs, so the hooks know which one is the display frame's last.
        bool last = i + 1 == frames || !RoomForAnother(now - start);
        hooks.BeforeGameFrame(runtime, last);
        if (!runtime.Frame(step_, error)) {
            return false;
        }
        ++framesLastAdvance_;
        bool goOn = hooks.AfterGameFrame(runtime, error);
        if (clock_) {
            double frameStart = std::exchange(now, clock_());
            frameCost_ = std::max(now - frameStart, frameCost_ * kCostFading);
        }
        if (!goOn) {
            return error.empty();
        }
        if (last) {
            break;
        }
    }
    return true;
}

float FixedStepLoop::Fraction() const {
    return static_cast<float>(static_cast<double>(accumulated_) /
                              static_cast<double>(kTicksPerStep));
}

}  // namespace hop
