#pragma once

#include <cmath>

#include "common/VectorMath.h"

namespace hop {

/// Unit quaternion for orientations.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The orientation that turns nothing.
    static constexpr Quat Identity() { return {}; }
    /// Orientation from Euler angles in degrees, applied about Z, then X, then Y.
    static Quat FromEuler(Vec3 degrees);
    /// Orientation whose forward (+Z) axis points along forward, with up kept as close to up as it
    /// can be; the identity when forward is zero.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    /// Rotation of angle radians about a unit axis.
    static Quat AngleAxis(float radians, Vec3 axis);

    /// Euler angles in degrees, each in [0, 360), that FromEuler turns back into this orientation.
    Vec3 ToEuler() const;
    /// This orientation applied to a vector.
    Vec3 Rotate(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    /// The orientation that undoes this one.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    /// Composition: o first, then this.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Same orientation, scaled back to unit length.
    Quat Normalized() const {
        float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length <= 0.0f) {
            return Identity();
        }
        return {x / length, y / length, z / length, w / length};
    }
};

}  // namespace hop
