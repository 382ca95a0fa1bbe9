#pragma once

#include "engine/camera/FramingSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hop {

/// A camera set-up the view can take: the live one is the active camera of highest priority.
class VirtualCamera final : public Component {
    HOP_COMPONENT(VirtualCamera)
public:
    /// Higher wins; the game raises a camera's priority to make it live.
    int32_t priority = 0;
    /// Object the camera keeps its offset to.
    ObjectRef follow;
    /// Object the camera looks at.
    ObjectRef lookAt;
    /// Camera position relative to the followed object.
    Vec3 followOffset{0, 10, -10};
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// What the game wants in view this frame; runtime state, not a field of the scene file.
    FramingSet framing;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
