#pragma once

#include "common/Vec3.h"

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
    Vec3 Rotate(Vec3 v) const;
    /// The orientation that undoes this one.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    /// Composition: other first, then this.
    Quat operator*(Quat other) const;
    /// Same orientation, scaled back to unit length.
    Quat Normalized() const;
};

}  // namespace hop
