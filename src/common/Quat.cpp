#include "common/Quat.h"

#include <cmath>
#include <numbers>

#include "common/VectorMath.h"

namespace hop {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Quat::AngleAxis(float radians, Vec3 axis) {
    float half = radians * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees) {
    Quat qx = AngleAxis(degrees.x * kDegToRad, {1, 0, 0});
    Quat qy = AngleAxis(degrees.y * kDegToRad, {0, 1, 0});
    Quat qz = AngleAxis(degrees.z * kDegToRad, {0, 0, 1});
    return (qy * (qx * qz)).Normalized();
}

Vec3 Quat::ToEuler() const {
    // Inverse of R = Ry * Rx * Rz: the matrix element m12 = -sin(x).
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put all the turn about the vertical into Y.
        ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalize(forward);
    if (SqrLength(f) == 0.0f) {
        return Identity();
    }
    Vec3 r = Normalize(Cross(up, f));
    if (SqrLength(r) == 0.0f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        r = Normalize(Cross(Vec3{0, 0, 1}, f));
        if (SqrLength(r) == 0.0f) {
            r = {1, 0, 0};
        }
    }
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace hop
