/*
 * Exposes the material and mesh fields to a visitor, and stamps a surface's role with its starting
 * time.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Engine.h"

namespace hop {

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Visit("material", material);
    v.Visit("mesh", mesh);
}

void MeshRenderer::SetRole(SurfaceRole newRole, int32_t newLayer) {
    role = newRole;
    layer = newLayer;
    // Each call restarts the time, even when the role stays the same.
    roleSince = Engine().clock.time;
}

}  // namespace hop
