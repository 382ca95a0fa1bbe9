#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hop
