#include "engine/platform/RenderScale.h"

#include <algorithm>

namespace hop {

void RenderScale::Observe(double frameMs) {
    shortRun_ = frameMs <= kShortMs ? shortRun_ + 1 : 0;
    longFrames_ += frameMs > kLongMs ? 1 : 0;
    if (++framesInWindow_ == kWindow) {
        if (longFrames_ >= kLongFramesToLower) {
            scale_ = std::max(kLowest, scale_ - kStep);
            shortRun_ = 0;
        }
        framesInWindow_ = 0;
        longFrames_ = 0;
    }
    if (shortRun_ >= kShortFramesToRaise) {
        scale_ = std::min(1.0, scale_ + kStep);
        shortRun_ = 0;
    }
}

}  // namespace hop
