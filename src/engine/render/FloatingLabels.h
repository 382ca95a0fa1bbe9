#pragma once

#include <array>
#include <cstddef>

#include "engine/render/Mat4.h"
#include "engine/render/TextLayout.h"

namespace hop {

class Text;

/// Places the labels that float above points of the world on one drawing: each sits centred
/// just above where its point is seen, moved inside the screen and clear of the floating labels
/// placed before it, so two side by side never hide each other.
class FloatingLabels {
public:
    /// Most labels kept clear of one another in one drawing; later ones are still placed.
    static constexpr size_t kMostKept = 8;
    /// Share of the screen's width and height kept free along its edges.
    static constexpr float kEdgeMargin = 0.02f;

    /// Starts a drawing of width x height pixels seen through viewProjection.
    void Begin(const Mat4& viewProjection, float width, float height);
    /// Where label lands on this drawing; false when its point is behind the eye (not drawn).
    bool Place(const Text& label, TextLayout& layout);

private:
    bool Project(Vec3 point, float& x, float& y) const;

    Mat4 viewProjection_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::array<PixelBox, kMostKept> placed_{};
    size_t count_ = 0;
};

}  // namespace hop
