#include "common/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace hop {

using detail::kNormalizeEpsilon;

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta) {
    float currentLength = Length(current);
    float targetLength = Length(target);
    if (currentLength <= kNormalizeEpsilon || targetLength <= kNormalizeEpsilon) {
        return MoveTowards(current, target, maxLengthDelta);
    }
    Vec3 from = current / currentLength;
    Vec3 to = target / targetLength;
    float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    float newLength = MoveTowards(currentLength, targetLength, maxLengthDelta);
    if (angle <= maxRadians) {
        return to * newLength;
    }
    // Turn within the plane of the two directions; opposite directions turn about any
    // axis perpendicular to the start.
    Vec3 axis = Cross(from, to);
    if (SqrLength(axis) < 1e-12f) {
        axis = Cross(from, std::fabs(from.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
    }
    Vec3 ortho = Normalize(Cross(Normalize(axis), from));
    Vec3 turned = from * std::cos(maxRadians) + ortho * std::sin(maxRadians);
    return Normalize(turned) * newLength;
}

float Snap(float value) {
    return std::nearbyint(value);
}

}  // namespace hop
