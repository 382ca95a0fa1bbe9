#include "engine/platform/DisplayLoop.h"

#include "engine/platform/Runtime.h"
#include "engine/render/GlRenderer.h"

namespace hop {

DisplayLoop::DisplayLoop(Runtime& runtime, GlRenderer& renderer, double stepSeconds)
    : runtime_(runtime), renderer_(renderer), steps_(stepSeconds) {}

bool DisplayLoop::Advance(double displaySeconds, std::string& error) {
    return steps_.Advance(runtime_, displaySeconds, *this, error);
}

void DisplayLoop::Draw(int width, int height) {
    renderer_.Draw(runtime_.GetScene(), runtime_.View(), width, height, steps_.Fraction());
}

void DisplayLoop::BeforeGameFrame(Runtime& runtime, bool last) {
    if (last) {
        // A scene just built has no played state to come from: its first frame draws as it is.
        if (runtime.FramesSinceLoad() > 0) {
            renderer_.KeepPreviousState(runtime.GetScene(), runtime.View());
        } else {
            renderer_.ForgetPreviousState();
        }
    }
    if (beforeGameFrame) {
        beforeGameFrame(runtime);
    }
}

bool DisplayLoop::AfterGameFrame(Runtime& runtime, std::string&) {
    if (runtime.FramesSinceLoad() == 0) {
        renderer_.ForgetPreviousState();
    }
    return true;
}

}  // namespace hop
