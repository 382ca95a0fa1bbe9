#pragma once

#include <vector>

#include "common/Vec3.h"

namespace hop {

/// What a virtual camera must keep in view: spheres the game fills every frame. The brain moves
/// the camera's eye, never its angle, until every sphere fits the screen.
class FramingSet {
public:
    /// One thing to keep in view: its centre and how far it reaches from there.
    struct Sphere {
        Vec3 center;
        float radius = 0.0f;
    };

    FramingSet();

    /// Forgets every sphere (the storage stays for the next frame).
    void Clear() { spheres_.clear(); }
    /// Keeps a sphere of radius about center in view.
    void Add(Vec3 center, float radius) { spheres_.push_back({center, radius}); }
    /// The spheres added since the last Clear.
    const std::vector<Sphere>& Spheres() const { return spheres_; }
    /// Whether there is nothing to frame (the camera then keeps its own offset).
    bool Empty() const { return spheres_.empty(); }

private:
    std::vector<Sphere> spheres_;
};

}  // namespace hop
