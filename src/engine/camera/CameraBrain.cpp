#include "engine/camera/CameraBrain.h"

#include <cmath>

#include "common/VectorMath.h"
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

CameraView Desired(const VirtualCamera& camera) {
    CameraView view;
    const SceneObject* follow = camera.follow.Get();
    const SceneObject* lookAt = camera.lookAt.Get();
    Vec3 anchor = follow ? follow->Position() : camera.Object().Position();
    view.eye = anchor + camera.followOffset;
    view.target = lookAt ? lookAt->Position() : anchor;
    view.fieldOfView = camera.fieldOfView;
    return view;
}

}  // namespace

void CameraBrain::Update(const Scene& scene, float deltaTime) {
    const VirtualCamera* camera = LiveCamera(scene);
    if (!camera) {
        return;
    }
    CameraView desired = Desired(*camera);
    if (!placed_) {
        view_ = desired;
        placed_ = true;
        return;
    }
    // Exponential ease: most of the way there within the blend time, whatever the frame rate.
    float t = 1.0f - std::exp(-4.0f * deltaTime / kBlendSeconds);
    view_.eye = Lerp(view_.eye, desired.eye, t);
    view_.target = Lerp(view_.target, desired.target, t);
    view_.fieldOfView += (desired.fieldOfView - view_.fieldOfView) * t;
}

}  // namespace hop
