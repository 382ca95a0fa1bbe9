#include "engine/render/MeshRenderer.h"

namespace hop {

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Visit("material", material);
    v.Visit("mesh", mesh);
}

}  // namespace hop
