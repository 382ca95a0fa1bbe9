#pragma once

#include <vector>

#include "common/Color.h"
#include "engine/scene/FieldVisitor.h"

namespace hop {

/// A colour at a point of a gradient, time 0 to 1.
struct GradientColorKey {
    /// The colour (its alpha is not used: opacity has keys of its own).
    Color color;
    /// Where along the gradient, 0 to 1.
    float time = 0.0f;

    void Reflect(FieldVisitor& v);
    bool operator==(const GradientColorKey&) const = default;
};

/// An opacity at a point of a gradient, time 0 to 1.
struct GradientAlphaKey {
    /// The opacity, 0 to 1.
    float alpha = 1.0f;
    /// Where along the gradient, 0 to 1.
    float time = 0.0f;

    void Reflect(FieldVisitor& v);
    bool operator==(const GradientAlphaKey&) const = default;
};

/// A blend of colours and opacities along time 0 to 1, each interpolated linearly between its
/// keys and held flat beyond the first and last.
struct Gradient {
    /// Colour keys in rising time.
    std::vector<GradientColorKey> colorKeys;
    /// Opacity keys in rising time.
    std::vector<GradientAlphaKey> alphaKeys;

    /// Replaces every key.
    void SetKeys(const std::vector<GradientColorKey>& colors,
                 const std::vector<GradientAlphaKey>& alphas);
    /// The colour (with its opacity) at time t; white and opaque where there are no keys.
    Color Evaluate(float t) const;
};

}  // namespace hop
