#pragma once

namespace hop {

/// Three floats for positions, directions, scales and Euler angles (+Y up, +Z forward, +X right).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }

    /// Point equality: closer than 1e-5 (squared distance below 1e-10 as a float).
    constexpr bool operator==(Vec3 o) const {
        Vec3 d = *this - o;
        return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
    }
    bool operator!=(Vec3 o) const { return !(*this == o); }

    /// Exact component-wise comparison, for determinism checks.
    constexpr bool SameBits(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace hop
