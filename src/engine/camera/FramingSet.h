#pragma once

#include <vector>

#include "common/Vec3.h"

namespace hop {

/// Share of each half of the screen kept clear around the framed spheres, unless a style says.
inline constexpr float kFramingMargin = 0.08f;

/// What a virtual camera must keep in view: spheres the game fills every frame, and how it wants
/// them framed. The brain moves the camera's eye, never its angle, until every sphere fits.
class FramingSet {
public:
    /// One thing to keep in view: its centre and how far it reaches from there.
    struct Sphere {
        Vec3 center;
        float radius = 0.0f;
        /// Brought into view by easing alone: the view is never pushed back for it at once.
        bool eased = false;
    };

    /// How the spheres are framed. The default is the whole screen less kFramingMargin, from no
    /// nearer than the camera's own offset, followed with the brain's plain damping.
    struct Style {
        /// The part of the screen the spheres are fitted into, its edges in the drawing's -1..1
        /// coordinates (left and bottom below 0, right and top above it).
        float left = -(1.0f - kFramingMargin);
        float right = 1.0f - kFramingMargin;
        float bottom = -(1.0f - kFramingMargin);
        float top = 1.0f - kFramingMargin;
        /// How far past those edges a sphere may lag while the view eases, in the same units,
        /// before the view is pushed back at once.
        float slack = 0.0f;
        /// Above 0: the view comes as near as fits, though never so near that it shows fewer
        /// metres than this across its narrower axis at the spheres' middle, nor nearer to that
        /// middle than nearestDistance; it keeps them in the middle of the window at whatever
        /// distance that leaves.
        float nearestSpan = 0.0f;
        float nearestDistance = 0.0f;
        /// Whether the view eases toward its fit on a spring, so that a jump in what it frames
        /// starts and ends it moving gently.
        bool springy = false;
    };

    FramingSet();

    /// Forgets every sphere and the style (the storage stays for the next frame).
    void Clear() {
        spheres_.clear();
        style_ = Style{};
    }
    /// Keeps a sphere of radius about center in view.
    void Add(Vec3 center, float radius) { spheres_.push_back({center, radius, false}); }
    /// Brings a sphere of radius about center into view as the view eases, without a push.
    void AddEased(Vec3 center, float radius) { spheres_.push_back({center, radius, true}); }
    /// Frames the spheres this way until the next Clear.
    void SetStyle(const Style& style) { style_ = style; }
    /// The spheres added since the last Clear.
    const std::vector<Sphere>& Spheres() const { return spheres_; }
    /// How they are framed.
    const Style& GetStyle() const { return style_; }
    /// Whether there is nothing to frame (the camera then keeps its own offset).
    bool Empty() const { return spheres_.empty(); }

private:
    std::vector<Sphere> spheres_;
    Style style_;
};

}  // namespace hop
