/*
 * Exposes the figure's material and helmet flag to a field visitor.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace hop {

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    v.Visit("material", material);
    v.Visit("helmet", helmet);
}

}  // namespace hop
