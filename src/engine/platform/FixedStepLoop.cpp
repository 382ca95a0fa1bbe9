#include "engine/platform/FixedStepLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Runtime.h"

namespace hop {

namespace {

constexpr double kMostStepsCounted = 1e6;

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

bool FixedStepLoop::Advance(Runtime& runtime, double displaySeconds, Hooks& hooks,
                            std::string& error) {
    accumulated_ += ToTicks(displaySeconds);
    int64_t due = accumulated_ / kTicksPerStep;
    accumulated_ -= due * kTicksPerStep;
    int frames = static_cast<int>(std::min<int64_t>(due, kMostFramesPerDisplay));
    framesLastAdvance_ = 0;
    for (int i = 0; i < frames; ++i) {
        hooks.BeforeGameFrame(runtime, i + 1 == frames);
        if (!runtime.Frame(step_, error)) {
            return false;
        }
        ++framesLastAdvance_;
        if (!hooks.AfterGameFrame(runtime, error)) {
            return error.empty();
        }
    }
    return true;
}

float FixedStepLoop::Fraction() const {
    return static_cast<float>(static_cast<double>(accumulated_) /
                              static_cast<double>(kTicksPerStep));
}

}  // namespace hop
