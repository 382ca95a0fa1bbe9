#pragma once

#include <algorithm>
#include <cmath>

#include "common/Vec3.h"

// The small functions are defined here so every caller can inline them: they run for every
// unit in every frame.
namespace hop {

namespace detail {
/// Shorter than this a vector has no direction.
inline constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace detail

/// Dot product.
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
/// Cross product (left-handed axes as the world uses: X × Y = Z).
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Squared length of a vector.
inline float SqrLength(Vec3 v) {
    return Dot(v, v);
}
/// Length of a vector.
inline float Length(Vec3 v) {
    return std::sqrt(SqrLength(v));
}
/// Distance between two points.
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
/// Unit vector along v; the zero vector when v is too short to have a direction.
inline Vec3 Normalize(Vec3 v) {
    float length = Length(v);
    if (length <= detail::kNormalizeEpsilon) {
        return {};
    }
    return v / length;
}
/// Moves current toward target by at most maxDistance; lands exactly on the target when within
/// reach.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float sqr = SqrLength(delta);
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqr) * maxDistance;
}
/// Rotates direction current toward target by at most maxRadians (and changes its length by
/// at most maxLengthDelta), as a turning unit does.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta);
/// Component-wise linear interpolation with t clamped to [0, 1].
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
/// Component-wise product.
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
/// Nearest whole number, exact halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
float Snap(float value);
/// Moves a float toward a target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace hop
