#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/VectorMath.h"
#include "engine/camera/FramingSet.h"
#include "engine/camera/ViewFit.h"
#include "engine/render/Mat4.h"

namespace hop {
namespace {

/// Where point lands on a screen of aspect drawn from view, as the renderer projects it: x and
/// y from -1 to 1 inside the screen, w above 0 in front of the eye.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
};

ScreenPoint Project(const CameraView& view, float aspect, Vec3 point) {
    Mat4 m = Mat4::Perspective(view.fieldOfView, aspect, 0.3f, 500.0f) *
             Mat4::LookAt(view.eye, view.target);
    float clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] =
            m.m[row] * point.x + m.m[4 + row] * point.y + m.m[8 + row] * point.z + m.m[12 + row];
    }
    return {clip[0] / clip[3], clip[1] / clip[3], clip[3]};
}

/// A camera high behind and to the side of the origin, looking down at it.
CameraView Authored() {
    CameraView view;
    view.eye = {14, 12, -14};
    view.target = {0, 0, 0};
    view.fieldOfView = 60.0f;
    return view;
}

TEST(ViewFitTest, EverythingFitsAtEveryAspectFromTheSameAngle) {
    FramingSet set;
    for (Vec3 at : {Vec3{-30, 0, 5}, Vec3{25, 2, -3}, Vec3{0, 18, 0}, Vec3{4, -3, 40}}) {
        set.Add(at, 1.0f);
    }
    for (float aspect : {9.0f / 16.0f, 9.0f / 19.5f, 9.0f / 20.0f, 3.0f / 4.0f, 16.0f / 9.0f}) {
        CameraView fitted = FitView(Authored(), set, aspect);
        EXPECT_FLOAT_EQ(fitted.fieldOfView, 60.0f);
        Vec3 authoredWay = Normalize(Authored().target - Authored().eye);
        EXPECT_NEAR(Dot(Normalize(fitted.target - fitted.eye), authoredWay), 1.0f, 1e-5f);
        float widest = 0.0f;
        for (const FramingSet::Sphere& sphere : set.Spheres()) {
            ScreenPoint p = Project(fitted, aspect, sphere.center);
            EXPECT_GT(p.w, sphere.radius) << "aspect " << aspect;
            EXPECT_LE(std::fabs(p.x), 1.0f - kFramingMargin) << "aspect " << aspect;
            EXPECT_LE(std::fabs(p.y), 1.0f - kFramingMargin) << "aspect " << aspect;
            widest = std::max({widest, std::fabs(p.x), std::fabs(p.y)});
        }
        // The nearest such eye: something reaches the margin (its radius keeps the centre in).
        EXPECT_GT(widest, 0.8f) << "aspect " << aspect << " is framed tight";
    }
}

TEST(ViewFitTest, NothingToFrameOrLittleLeavesTheAuthoredDistance) {
    FramingSet set;
    CameraView untouched = FitView(Authored(), set, 0.5f);
    EXPECT_FLOAT_EQ(untouched.eye.x, 14.0f);
    EXPECT_FLOAT_EQ(untouched.eye.z, -14.0f);
    set.Add({0, 0, 0}, 0.5f);
    CameraView small = FitView(Authored(), set, 0.5f);
    EXPECT_NEAR(Length(small.eye - small.target), Length(Authored().eye), 1e-3f);
    EXPECT_NEAR(Distance(small.eye, Authored().eye), 0.0f, 1e-3f)
        << "one point at the authored target keeps the authored eye";
}

/// Where a set of points lands on the screen: its extent on each axis.
struct Extent {
    float left = 10.0f;
    float right = -10.0f;
    float bottom = 10.0f;
    float top = -10.0f;
};

Extent ExtentOf(const CameraView& view, float aspect, const FramingSet& set) {
    Extent extent;
    for (const FramingSet::Sphere& sphere : set.Spheres()) {
        ScreenPoint p = Project(view, aspect, sphere.center);
        extent.left = std::min(extent.left, p.x);
        extent.right = std::max(extent.right, p.x);
        extent.bottom = std::min(extent.bottom, p.y);
        extent.top = std::max(extent.top, p.y);
    }
    return extent;
}

/// A window clear of a HUD at the top, for a camera that may come as near as fits.
FramingSet::Style CloseStyle() {
    FramingSet::Style style;
    style.left = -0.8f;
    style.right = 0.7f;
    style.bottom = -0.9f;
    style.top = 0.3f;
    style.nearestSpan = 1.0f;
    return style;
}

const float kAspects[] = {9.0f / 16.0f, 390.0f / 844.0f, 9.0f / 20.0f, 3.0f / 4.0f, 16.0f / 9.0f};

TEST(ViewFitTest, AStyledWindowHoldsEverySphereTightlyInsideItsOwnEdges) {
    FramingSet set;
    set.SetStyle(CloseStyle());
    for (Vec3 at : {Vec3{-3, 0, 2}, Vec3{2, 1, -2}, Vec3{0, 2, 0}, Vec3{1, 0, 4}}) {
        set.Add(at, 0.0f);
    }
    for (float aspect : kAspects) {
        CameraView fitted = FitView(Authored(), set, aspect);
        Extent e = ExtentOf(fitted, aspect, set);
        EXPECT_GE(e.left, -0.8f - 1e-3f) << "aspect " << aspect;
        EXPECT_LE(e.right, 0.7f + 1e-3f) << "aspect " << aspect;
        EXPECT_GE(e.bottom, -0.9f - 1e-3f) << "aspect " << aspect;
        EXPECT_LE(e.top, 0.3f + 1e-3f) << "aspect " << aspect;
        // As near as fits: the points reach both edges of one axis.
        bool acrossTight = e.left < -0.79f && e.right > 0.69f;
        bool uprightTight = e.bottom < -0.89f && e.top > 0.29f;
        EXPECT_TRUE(acrossTight || uprightTight) << "aspect " << aspect << " is framed loosely";
        EXPECT_LT(Length(fitted.eye) + 1.0f, Length(Authored().eye))
            << "a style that frames closely comes nearer than the authored eye";
    }
}

TEST(ViewFitTest, AFightHeldAtTheNearestSpanSitsInTheMiddleOfTheWindow) {
    // A fight seen from high behind: nearer points low on the screen, farther ones high. Held
    // farther back than it needs, the view must still centre it, not leave the bottom empty.
    FramingSet set;
    FramingSet::Style style = CloseStyle();
    style.nearestSpan = 12.0f;
    set.SetStyle(style);
    for (Vec3 at : {Vec3{-1, 0, -1.5f}, Vec3{1, 0, -1.5f}, Vec3{0, 0, 1.5f}, Vec3{1, 0, 1}}) {
        set.Add(at, 0.0f);
    }
    for (float aspect : kAspects) {
        CameraView fitted = FitView(Authored(), set, aspect);
        Extent e = ExtentOf(fitted, aspect, set);
        EXPECT_NEAR((e.left + e.right) * 0.5f, (-0.8f + 0.7f) * 0.5f, 0.01f) << "aspect " << aspect;
        EXPECT_NEAR((e.bottom + e.top) * 0.5f, (-0.9f + 0.3f) * 0.5f, 0.01f) << "aspect " << aspect;
        // The narrower axis shows 12 m at the middle of the fight's depth.
        Vec3 forward = Normalize(fitted.target - fitted.eye);
        float nearest = 1e9f;
        float farthest = -1e9f;
        for (const FramingSet::Sphere& sphere : set.Spheres()) {
            nearest = std::min(nearest, Dot(sphere.center - fitted.eye, forward));
            farthest = std::max(farthest, Dot(sphere.center - fitted.eye, forward));
        }
        float middle = (nearest + farthest) * 0.5f;
        float shown =
            2.0f * middle * std::tan(30.0f * 3.14159265f / 180.0f) * std::min(aspect, 1.0f);
        // Landscape, the fight's depth alone keeps the view farther back.
        EXPECT_GE(shown, 11.9f) << "aspect " << aspect;
        if (aspect < 1.0f) {
            EXPECT_NEAR(shown, 12.0f, 0.1f) << "aspect " << aspect;
        }
    }
    style.nearestDistance = 40.0f;
    set.SetStyle(style);
    CameraView far = FitView(Authored(), set, kAspects[0]);
    EXPECT_GT(Length(far.eye - Vec3{0, 0, 0}), 38.0f) << "and no nearer than its nearest distance";
}

TEST(ViewFitTest, KeepInViewPushesBackForFirmSpheresPastTheSlackOnly) {
    CameraView view = Authored();
    FramingSet set;
    FramingSet::Style style;
    style.slack = 0.1f;
    set.SetStyle(style);
    float aspect = 9.0f / 16.0f;
    // A point at 0.97 of the half-screen: past the window's 0.92, inside its slack.
    Vec3 forward = Normalize(view.target - view.eye);
    Vec3 right = Normalize(Cross({0, 1, 0}, forward));
    float distance = Length(view.target - view.eye);
    float halfWidth = distance * std::tan(30.0f * 3.14159265f / 180.0f) * aspect;
    set.Add(view.target + right * (0.97f * halfWidth), 0.0f);
    EXPECT_NEAR(Distance(KeepInView(view, set, aspect).eye, view.eye), 0.0f, 1e-4f);
    // Far outside, but only to be eased toward: no push.
    set.AddEased(view.target + right * (3.0f * halfWidth), 0.0f);
    EXPECT_NEAR(Distance(KeepInView(view, set, aspect).eye, view.eye), 0.0f, 1e-4f);
    // Firm and past the slack: pushed straight back until it is at the slack's edge.
    set.Add(view.target - right * (1.5f * halfWidth), 0.0f);
    CameraView pushed = KeepInView(view, set, aspect);
    EXPECT_GT(Distance(pushed.eye, view.eye), 1.0f);
    EXPECT_NEAR(Dot(Normalize(pushed.target - pushed.eye), forward), 1.0f, 1e-5f);
    EXPECT_NEAR(Project(pushed, aspect, view.target - right * (1.5f * halfWidth)).x, -1.02f, 1e-3f);
}

}  // namespace
}  // namespace hop
