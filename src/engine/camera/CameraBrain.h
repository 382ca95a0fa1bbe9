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
/// looks at its targets with damping (or on a spring, when its framing asks), pulled back along
/// its own angle until what the game asked it to frame fits the screen; a change of live camera
/// blends over about a second, eased in and out.
class CameraBrain {
public:
    /// Seconds a change of live camera takes.
    static constexpr float kBlendSeconds = 1.0f;
    /// How quickly a camera catches up with its moving targets (per second).
    static constexpr float kDamping = 6.0f;
    /// How quickly a camera whose framing asks for a spring catches up (its angular frequency,
    /// per second; critically damped, so it settles without swinging past).
    static constexpr float kSpringRate = 10.0f;

    /// The drawing's width over its height, which the framing fits (9:16 until told).
    static constexpr float kDefaultAspect = 540.0f / 960.0f;

    /// Moves the view by one frame of deltaTime seconds.
    void Update(const Scene& scene, float deltaTime);
    /// The view to draw.
    const CameraView& View() const { return view_; }
    /// Fits the framing to a drawing of this width over height from the next frame on.
    void SetAspect(float aspect);
    /// The width over height the framing fits.
    float Aspect() const { return aspect_; }
    /// Forgets the view, so the next frame starts at rest on the live camera (a new scene must
    /// not swoop in from where the old one ended).
    void Reset() { placed_ = false; }
    /// Whether a change of live camera is still blending.
    bool Blending() const { return blendLeft_ > 0.0f; }

private:
    CameraView view_;
    CameraView followed_;
    CameraView blendFrom_;
    // How fast the followed eye and target move, for a camera on a spring.
    Vec3 eyeSpeed_;
    Vec3 targetSpeed_;
    ComponentId live_;
    float blendLeft_ = 0.0f;
    float aspect_ = kDefaultAspect;
    bool placed_ = false;
};

}  // namespace hop
