#include "engine/camera/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/VectorMath.h"

namespace hop {

namespace {

/// Most steps the centring takes, and how near the middle (in tangents) it stops.
constexpr int kCentringSteps = 24;
constexpr float kCentred = 1e-5f;
/// Nearest a framed sphere's centre may come to the eye's depth while centring, in metres.
constexpr float kNearestDepth = 0.01f;

/// The camera's own axes, as the renderer builds them from the eye and the target.
struct ViewAxes {
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

ViewAxes AxesOf(const CameraView& view) {
    ViewAxes axes;
    axes.forward = Normalize(view.target - view.eye);
    if (SqrLength(axes.forward) == 0.0f) {
        axes.forward = {0, 0, 1};
    }
    axes.right = Normalize(Cross({0, 1, 0}, axes.forward));
    if (SqrLength(axes.right) == 0.0f) {
        axes.right = {1, 0, 0};
    }
    axes.up = Cross(axes.forward, axes.right);
    return axes;
}

/// One sphere as one screen axis sees it: sideways and in depth.
struct AxisPoint {
    float side = 0.0f;
    float depth = 0.0f;
    float radius = 0.0f;
};

/// The fit along one screen axis, between a low edge and a high edge at tangents low and high
/// off the middle. A sphere at sideways s and depth d sits inside the high edge when the eye's
/// depth is at most d - (s - eyeSide) / high, and inside the low edge when it is at most
/// d + (s - eyeSide) / low, less the reach of its radius; the two meet at the nearest such eye.
class AxisFit {
public:
    AxisFit(float low, float high)
        : low_(low),
          high_(high),
          lowReach_(std::sqrt(1.0f + low * low) / low),
          highReach_(std::sqrt(1.0f + high * high) / high) {}

    void Add(AxisPoint point) {
        highLimit_ =
            std::min(highLimit_, point.depth - point.radius * highReach_ - point.side / high_);
        lowLimit_ = std::min(lowLimit_, point.depth - point.radius * lowReach_ + point.side / low_);
    }
    /// The eye's sideways place that frames both edges alike.
    float Side() const { return (lowLimit_ - highLimit_) * low_ * high_ / (low_ + high_); }
    /// The nearest depth the eye may have.
    float Depth() const { return DepthAt(Side()); }
    /// The nearest depth an eye held at this sideways place may have.
    float DepthAt(float side) const {
        return std::min(highLimit_ + side / high_, lowLimit_ - side / low_);
    }
    /// The eye's sideways place at depth that leaves as much room at both edges, for the
    /// spheres added, which pointOf turns into AxisPoints; depth is at most Depth(), so every
    /// sphere is in front.
    template <class PointOf>
    float CentredSide(float depth, const std::vector<FramingSet::Sphere>& spheres,
                      PointOf&& pointOf) const {
        // How far the spheres reach past the middle of the window, in tangents, and how fast
        // that changes with the eye's sideways place: it falls, piece by straight piece, as the
        // eye moves toward the high side, so Newton's steps land on it in a few.
        auto overshoot = [&](float side, float& slope) {
            float highest = -std::numeric_limits<float>::max();
            float lowest = std::numeric_limits<float>::max();
            float highestAhead = 1.0f;
            float lowestAhead = 1.0f;
            for (const FramingSet::Sphere& sphere : spheres) {
                AxisPoint point = pointOf(sphere);
                float ahead = std::max(point.depth - depth, kNearestDepth);
                float high = (point.side - side + point.radius * highReach_ * high_) / ahead;
                float low = (point.side - side - point.radius * lowReach_ * low_) / ahead;
                if (high > highest) {
                    highest = high;
                    highestAhead = ahead;
                }
                if (low < lowest) {
                    lowest = low;
                    lowestAhead = ahead;
                }
            }
            slope = -1.0f / highestAhead - 1.0f / lowestAhead;
            return highest + lowest - (high_ - low_);
        };
        // Where the answer is known to lie; a step that leaves it halves it instead.
        float below = -std::numeric_limits<float>::max();
        float above = std::numeric_limits<float>::max();
        float side = Side();
        for (int i = 0; i < kCentringSteps; ++i) {
            float slope = 0.0f;
            float over = overshoot(side, slope);
            if (std::fabs(over) < kCentred) {
                break;
            }
            (over > 0.0f ? below : above) = side;
            float next = side - over / slope;
            bool bounded = below > -std::numeric_limits<float>::max() &&
                           above < std::numeric_limits<float>::max();
            if (bounded && !(next > below && next < above)) {
                next = (below + above) * 0.5f;
            }
            if (!std::isfinite(next)) {
                break;
            }
            side = next;
        }
        return side;
    }

private:
    float low_;
    float high_;
    float lowReach_;
    float highReach_;
    float highLimit_ = std::numeric_limits<float>::max();
    float lowLimit_ = std::numeric_limits<float>::max();
};

/// Both screen axes' fits of framing, seen along axes; slack widens the style's window.
struct ScreenFit {
    AxisFit across;
    AxisFit upright;
    float depthMiddle = 0.0f;
};

float HalfTangent(float fieldOfView) {
    return std::tan(std::clamp(fieldOfView, 1.0f, 170.0f) * std::numbers::pi_v<float> / 360.0f);
}

ScreenFit FitAlong(const ViewAxes& axes, const CameraView& view, const FramingSet& framing,
                   float aspect, float slack, bool withEased) {
    const FramingSet::Style& style = framing.GetStyle();
    float vertical = HalfTangent(view.fieldOfView);
    float horizontal = vertical * aspect;
    ScreenFit fit{AxisFit(-(style.left - slack) * horizontal, (style.right + slack) * horizontal),
                  AxisFit(-(style.bottom - slack) * vertical, (style.top + slack) * vertical)};
    float nearest = std::numeric_limits<float>::max();
    float farthest = -std::numeric_limits<float>::max();
    for (const FramingSet::Sphere& sphere : framing.Spheres()) {
        if (sphere.eased && !withEased) {
            continue;
        }
        float depth = Dot(sphere.center, axes.forward);
        fit.across.Add({Dot(sphere.center, axes.right), depth, sphere.radius});
        fit.upright.Add({Dot(sphere.center, axes.up), depth, sphere.radius});
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    fit.depthMiddle = (nearest + farthest) * 0.5f;
    return fit;
}

}  // namespace

CameraView KeepInView(const CameraView& view, const FramingSet& framing, float aspect) {
    if (framing.Empty() || !(aspect > 0.0f)) {
        return view;
    }
    ViewAxes axes = AxesOf(view);
    ScreenFit fit = FitAlong(axes, view, framing, aspect, framing.GetStyle().slack, false);
    float depth = Dot(view.eye, axes.forward);
    float allowed = std::min(fit.across.DepthAt(Dot(view.eye, axes.right)),
                             fit.upright.DepthAt(Dot(view.eye, axes.up)));
    if (depth <= allowed) {
        return view;
    }
    CameraView moved = view;
    moved.eye = view.eye - axes.forward * (depth - allowed);
    moved.target = view.target - axes.forward * (depth - allowed);
    return moved;
}

CameraView FitView(const CameraView& authored, const FramingSet& framing, float aspect) {
    if (framing.Empty() || !(aspect > 0.0f)) {
        return authored;
    }
    ViewAxes axes = AxesOf(authored);
    ScreenFit fit = FitAlong(axes, authored, framing, aspect, 0.0f, true);
    const FramingSet::Style& style = framing.GetStyle();
    CameraView view = authored;
    float fitted = std::min(fit.across.Depth(), fit.upright.Depth());
    if (style.nearestSpan > 0.0f) {
        // The narrower axis shows nearestSpan at the spheres' middle from this far back.
        float narrower = HalfTangent(authored.fieldOfView) * std::min(aspect, 1.0f);
        float nearest = std::max(style.nearestSpan * 0.5f / narrower, style.nearestDistance);
        float depth = std::min(fitted, fit.depthMiddle - nearest);
        const std::vector<FramingSet::Sphere>& spheres = framing.Spheres();
        auto across = [&](const FramingSet::Sphere& sphere) {
            return AxisPoint{Dot(sphere.center, axes.right), Dot(sphere.center, axes.forward),
                             sphere.radius};
        };
        auto upright = [&](const FramingSet::Sphere& sphere) {
            return AxisPoint{Dot(sphere.center, axes.up), Dot(sphere.center, axes.forward),
                             sphere.radius};
        };
        view.eye = axes.right * fit.across.CentredSide(depth, spheres, across) +
                   axes.up * fit.upright.CentredSide(depth, spheres, upright) +
                   axes.forward * depth;
    } else {
        // Farther back than the fit keeps every sphere inside; nearer than authored it never goes.
        float depth = std::min(fitted, Dot(authored.eye, axes.forward));
        view.eye =
            axes.right * fit.across.Side() + axes.up * fit.upright.Side() + axes.forward * depth;
    }
    view.target = view.eye + axes.forward * Length(authored.target - authored.eye);
    return view;
}

}  // namespace hop
