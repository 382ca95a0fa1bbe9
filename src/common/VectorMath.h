#pragma once

#include "common/Vec3.h"

namespace hop {

/// Dot product.
float Dot(Vec3 a, Vec3 b);
/// Cross product (left-handed axes as the world uses: X × Y = Z).
Vec3 Cross(Vec3 a, Vec3 b);
/// Length of a vector.
float Length(Vec3 v);
/// Squared length of a vector.
float SqrLength(Vec3 v);
/// Distance between two points.
float Distance(Vec3 a, Vec3 b);
/// Unit vector along v; the zero vector when v is too short to have a direction.
Vec3 Normalize(Vec3 v);
/// Moves current toward target by at most maxDistance; lands exactly on the target when within
/// reach.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Rotates direction current toward target by at most maxRadians (and changes its length by
/// at most maxLengthDelta), as a turning unit does.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta);
/// Component-wise linear interpolation with t clamped to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// Component-wise product.
Vec3 Scale(Vec3 a, Vec3 b);
/// Nearest whole number, exact halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
float Snap(float value);
/// Moves a float toward a target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);

}  // namespace hop
