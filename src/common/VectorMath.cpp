#include "common/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace hop {

namespace {
constexpr float kPointEpsilonSq = 9.99999944e-11f;
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

bool Vec3::operator==(Vec3 o) const {
    return SqrLength(*this - o) < kPointEpsilonSq;
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float SqrLength(Vec3 v) {
    return Dot(v, v);
}

float Length(Vec3 v) {
    return std::sqrt(SqrLength(v));
}

float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}

Vec3 Normalize(Vec3 v) {
    float length = Length(v);
    if (length <= kNormalizeEpsilon) {
        return {};
    }
    return v / length;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float sqr = SqrLength(delta);
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqr) * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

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

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float Snap(float value) {
    return std::nearbyint(value);
}

}  // namespace hop
