/*
 * Builds the 4 x 4 matrices that take a point from model space through the camera to clip space,
 * and multiplies them. Each builder writes its sixteen values column by column, so each group of
 * four is one column and the translation sits in elements 12 to 14. A chain reads right to left:
 * projection * view * model applies the model matrix first.
 */
#include "engine/render/Mat4.h"

#include <cmath>
#include <numbers>

#include "common/VectorMath.h"

namespace hop {

// Each column is where a scaled unit axis lands after rotation, so scale acts along the object's
// own axes before it is turned.
Mat4 Mat4::FromPose(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x = rotation.Rotate({scale.x, 0, 0});
    Vec3 y = rotation.Rotate({0, scale.y, 0});
    Vec3 z = rotation.Rotate({0, 0, scale.z});
    Mat4 out;
    float values[16] = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
                        z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    for (int i = 0; i < 16; ++i) {
        out.m[i] = values[i];
    }
    return out;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 forward = Normalize(target - eye);
    // An eye that sits on its target gives no direction, so the view falls back to +Z.
    if (SqrLength(forward) == 0.0f) {
        forward = {0, 0, 1};
    }
    Vec3 right = Normalize(Cross(up, forward));
    // Looking straight along up makes the cross product vanish; world X then stands in, which
    // keeps the axes at right angles for a view straight up or down.
    if (SqrLength(right) == 0.0f) {
        right = {1, 0, 0};
    }
    Vec3 trueUp = Cross(forward, right);
    Mat4 out;
    float values[16] = {right.x,          trueUp.x,          forward.x,          0,
                        right.y,          trueUp.y,          forward.y,          0,
                        right.z,          trueUp.z,          forward.z,          0,
                        -Dot(right, eye), -Dot(trueUp, eye), -Dot(forward, eye), 1};
    for (int i = 0; i < 16; ++i) {
        out.m[i] = values[i];
    }
    return out;
}

Mat4 Mat4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 halves the angle and turns it into radians in one go: 90 degrees gives
    // tan(45°), so ys is 1.
    float ys = 1.0f / std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
    float xs = ys / aspect;
    float depth = farPlane - nearPlane;
    Mat4 out;
    // The lone 1 in the third column copies z into w for the perspective divide. With near 1 and
    // far 3 the depth terms are 2 and -3, so z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    float values[16] = {xs,
                        0,
                        0,
                        0,
                        0,
                        ys,
                        0,
                        0,
                        0,
                        0,
                        (farPlane + nearPlane) / depth,
                        1,
                        0,
                        0,
                        -2.0f * farPlane * nearPlane / depth,
                        0};
    for (int i = 0; i < 16; ++i) {
        out.m[i] = values[i];
    }
    return out;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 out;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * other.m[column * 4 + k];
            }
            out.m[column * 4 + row] = sum;
        }
    }
    return out;
}

}  // namespace hop
