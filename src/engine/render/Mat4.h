#pragma once

#include "common/Quat.h"
#include "common/Vec3.h"

namespace hop {

/// Column-major 4 x 4 matrix, as GL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Translation, then rotation, then scale applied to a point (the usual model matrix).
    static Mat4 FromPose(Vec3 position, Quat rotation, Vec3 scale);
    /// World to camera for a camera at eye looking at target (+Z into the screen, +Y up).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
    /// Perspective projection for a view looking along +Z into GL's clip space.
    static Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane,
                            float farPlane);
    /// This matrix after other: (this * other) applied to a point is this(other(point)).
    Mat4 operator*(const Mat4& other) const;
};

}  // namespace hop
