#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/camera/ViewFit.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

const VirtualCamera* LiveCamera(const Scene& scene) {
    const VirtualCamera* live = nullptr;
    for (ComponentId id : scene.ComponentsOfType(TypeIdOf<VirtualCamera>())) {
        const auto* camera = static_cast<const VirtualCamera*>(scene.Get(id));
        if (camera && camera->Object().ActiveInHierarchy() &&
            (!live || camera->priority > live->priority)) {
            live = camera;
        }
    }
    return live;
}

CameraView Desired(const VirtualCamera& camera, float aspect) {
    CameraView view;
    const SceneObject* follow = camera.follow.Get();
    const SceneObject* lookAt = camera.lookAt.Get();
    Vec3 anchor = follow ? follow->Position() : camera.Object().Position();
    view.eye = anchor + camera.followOffset;
    view.target = lookAt ? lookAt->Position() : anchor;
    view.fieldOfView = camera.fieldOfView;
    return FitView(view, camera.framing, aspect);
}

CameraView Mix(const CameraView& a, const CameraView& b, float t) {
    return {Lerp(a.eye, b.eye, t), Lerp(a.target, b.target, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

/// Moves value one step of deltaTime toward goal on a critically damped spring of rate, speed
/// being how fast it moves: the exact step, so any frame rate follows the same path.
void SpringToward(Vec3& value, Vec3& speed, Vec3 goal, float rate, float deltaTime) {
    Vec3 offset = value - goal;
    Vec3 push = (speed + offset * rate) * deltaTime;
    float decay = std::exp(-rate * deltaTime);
    speed = (speed - push * rate) * decay;
    value = goal + (offset + push) * decay;
}

}  // namespace

void CameraBrain::SetAspect(float aspect) {
    if (std::isfinite(aspect) && aspect > 0.0f) {
        aspect_ = aspect;
    }
}

void CameraBrain::Update(const Scene& scene, float deltaTime) {
    const VirtualCamera* camera = LiveCamera(scene);
    if (!camera) {
        return;
    }
    CameraView desired = Desired(*camera, aspect_);
    if (!placed_) {
        view_ = followed_ = desired;
        live_ = camera->Id();
        blendLeft_ = 0.0f;
        eyeSpeed_ = targetSpeed_ = Vec3{};
        placed_ = true;
        return;
    }
    if (camera->Id() != live_) {
        live_ = camera->Id();
        blendFrom_ = view_;
        followed_ = desired;
        eyeSpeed_ = targetSpeed_ = Vec3{};
        blendLeft_ = kBlendSeconds;
    }
    if (camera->framing.GetStyle().springy) {
        SpringToward(followed_.eye, eyeSpeed_, desired.eye, kSpringRate, deltaTime);
        SpringToward(followed_.target, targetSpeed_, desired.target, kSpringRate, deltaTime);
        followed_.fieldOfView = desired.fieldOfView;
    } else {
        // Damped follow: a fixed share of the gap per second, whatever the frame rate.
        followed_ = Mix(followed_, desired, 1.0f - std::exp(-kDamping * deltaTime));
    }
    // Easing in may lag what it frames; backing off to keep it in sight may not.
    Vec3 unpushed = followed_.eye;
    followed_ = KeepInView(followed_, camera->framing, aspect_);
    if (camera->framing.GetStyle().springy && deltaTime > 0.0f) {
        // A spring that was pushed back moves on with the push instead of pulling against it.
        Vec3 pushed = (followed_.eye - unpushed) / deltaTime;
        eyeSpeed_ += pushed;
        targetSpeed_ += pushed;
    }
    if (blendLeft_ > 0.0f) {
        blendLeft_ = std::max(0.0f, blendLeft_ - deltaTime);
        float t = 1.0f - blendLeft_ / kBlendSeconds;
        float eased = t * t * (3.0f - 2.0f * t);
        view_ = Mix(blendFrom_, followed_, eased);
    } else {
        view_ = followed_;
    }
}

}  // namespace hop
