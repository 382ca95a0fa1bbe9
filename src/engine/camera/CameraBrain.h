#pragma once

#include "common/Vec3.h"

namespace hop {

class Scene;

/// Where the view is: the eye, the point it looks at, and its field of view.
struct CameraView {
    Vec3 eye{0, 10, -10};
    Vec3 target{0, 0, 0};
    float fieldOfView = 60.0f;
};

/// Follows the live virtual camera (the active one of highest priority) and blends to a new
/// live camera over a short time instead of cutting.
class CameraBrain {
public:
    /// Seconds a change of live camera takes.
    static constexpr float kBlendSeconds = 0.8f;

    /// Moves the view toward the live camera of scene by one frame of deltaTime seconds.
    void Update(const Scene& scene, float deltaTime);
    /// The view to draw.
    const CameraView& View() const { return view_; }

private:
    CameraView view_;
    bool placed_ = false;
};

}  // namespace hop
