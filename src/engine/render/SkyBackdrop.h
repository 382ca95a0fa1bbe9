#pragma once

#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

namespace hop {

/// The sky behind the scene: a vertical blend of its gradient, time 0 at the bottom of the
/// view and 1 at the top.
class SkyBackdrop final : public Component {
    HOP_COMPONENT(SkyBackdrop)
public:
    /// The colours from bottom (time 0) to top (time 1).
    Gradient gradient;

    /// The sky's colour at height h of the view, 0 bottom to 1 top.
    Color ColorAt(float h) const { return gradient.Evaluate(h); }

    void Reflect(FieldVisitor& v) override;
};

}  // namespace hop
