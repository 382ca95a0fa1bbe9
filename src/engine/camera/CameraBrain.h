#pragma once

#include "common/Vec3.h"
#include "engine/scene/Ids.h"

namespace hop {

class Scene;

/// Where the view is: the eye, the point it looks at, and its field of view.
struct CameraView {
    Vec3 eye{0, 10, -10};
    Vec3 target{0, 0, 0};
    float fieldOfView = 60.0f;
};

/// Shows the live virtual camera (the active one of highest priority). Each camera follows and
/// looks at its targets with damping; a change of live camera blends over about a second,
/// eased in and out.
class CameraBrain {
public:
    /// Seconds a change of live camera takes.
    static constexpr float kBlendSeconds = 1.0f;
    /// How quickly a camera catches up with its moving targets (per second).
    static constexpr float kDamping = 6.0f;

    /// Moves the view by one frame of deltaTime seconds.
    void Update(const Scene& scene, float deltaTime);
    /// The view to draw.
    const CameraView& View() const { return view_; }

private:
    CameraView view_;
    CameraView followed_;
    CameraView blendFrom_;
    ComponentId live_;
    float blendLeft_ = 0.0f;
    bool placed_ = false;
};

}  // namespace hop
