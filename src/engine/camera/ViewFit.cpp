#include "engine/camera/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/VectorMath.h"
#include "engine/camera/FramingSet.h"

namespace hop {

namespace {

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

/// The fit along one screen axis. A sphere at sideways s and depth d sits inside both edges of
/// a view of half-angle tangent t when the eye's depth is at most d - |s - eyeSide| / t, less
/// the reach of its radius; the two edges meet the nearest such eye at the middle.
class AxisFit {
public:
    explicit AxisFit(float tangent)
        : tangent_(tangent), reach_(std::sqrt(1.0f + tangent * tangent) / tangent) {}

    void Add(float side, float depth, float radius) {
        float spare = depth - radius * reach_;
        low_ = std::min(low_, spare - side / tangent_);
        high_ = std::min(high_, spare + side / tangent_);
    }
    /// The eye's sideways place that frames both edges alike.
    float Side() const { return tangent_ * (high_ - low_) * 0.5f; }
    /// The nearest depth the eye may have.
    float Depth() const { return (low_ + high_) * 0.5f; }
    /// The nearest depth an eye held at this sideways place may have.
    float DepthAt(float side) const {
        return std::min(low_ + side / tangent_, high_ - side / tangent_);
    }

private:
    float tangent_;
    float reach_;
    float low_ = std::numeric_limits<float>::max();
    float high_ = std::numeric_limits<float>::max();
};

/// Both screen axes' fits of framing, seen along axes.
struct ScreenFit {
    AxisFit across;
    AxisFit upright;
};

ScreenFit FitAlong(const ViewAxes& axes, const CameraView& view, const FramingSet& framing,
                   float aspect) {
    float halfAngle =
        std::clamp(view.fieldOfView, 1.0f, 170.0f) * std::numbers::pi_v<float> / 360.0f;
    float vertical = std::tan(halfAngle) * (1.0f - kFramingMargin);
    ScreenFit fit{AxisFit(vertical * aspect), AxisFit(vertical)};
    for (const FramingSet::Sphere& sphere : framing.Spheres()) {
        float depth = Dot(sphere.center, axes.forward);
        fit.across.Add(Dot(sphere.center, axes.right), depth, sphere.radius);
        fit.upright.Add(Dot(sphere.center, axes.up), depth, sphere.radius);
    }
    return fit;
}

}  // namespace

CameraView KeepInView(const CameraView& view, const FramingSet& framing, float aspect) {
    if (framing.Empty() || !(aspect > 0.0f)) {
        return view;
    }
    ViewAxes axes = AxesOf(view);
    ScreenFit fit = FitAlong(axes, view, framing, aspect);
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
    float halfAngle =
        std::clamp(authored.fieldOfView, 1.0f, 170.0f) * std::numbers::pi_v<float> / 360.0f;
    float vertical = std::tan(halfAngle) * (1.0f - kFramingMargin);
    AxisFit across(vertical * aspect);
    AxisFit upright(vertical);
    for (const FramingSet::Sphere& sphere : framing.Spheres()) {
        float depth = Dot(sphere.center, axes.forward);
        across.Add(Dot(sphere.center, axes.right), depth, sphere.radius);
        upright.Add(Dot(sphere.center, axes.up), depth, sphere.radius);
    }
    // Farther back than the fit keeps every sphere inside; nearer than authored it never goes.
    float depth = std::min({across.Depth(), upright.Depth(), Dot(authored.eye, axes.forward)});
    CameraView view = authored;
    view.eye = axes.right * across.Side() + axes.up * upright.Side() + axes.forward * depth;
    view.target = view.eye + axes.forward * Length(authored.target - authored.eye);
    return view;
}

}  // namespace hop
