#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/SceneHarness.h"
#include "engine/EngineComponents.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Runtime.h"

namespace hop {
namespace {

constexpr const char* kCameraScene = R"({
  "objects": [
    {"name": "Camera", "components": [
      {"type": "VirtualCamera", "fields": {"followOffset": [0, 0, -10]}}]}
  ]})";

/// Where the view's eye goes, frame by frame, when the camera jumps 60 m sideways.
class CameraBrainTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        scene_ = std::make_unique<test::SceneHarness>(RegisterEngineComponents, kCameraScene);
        ASSERT_TRUE(scene_->Loaded());
        runtime_ = &scene_->GetRuntime();
        SceneObject* camera = runtime_->GetScene().Find("Camera");
        FramingSet::Style style;
        style.springy = GetParam();
        camera->GetComponent<VirtualCamera>()->framing.SetStyle(style);
        ASSERT_TRUE(Frame());
        camera->SetPosition({60, 0, 0});
    }

    bool Frame() { return scene_->Frame(); }

    std::unique_ptr<test::SceneHarness> scene_;
    Runtime* runtime_ = nullptr;
};

TEST_P(CameraBrainTest, ASpringStartsAndStopsGentlyWhereDampingLurches) {
    float last = 0.0f;
    float lastStep = 0.0f;
    float biggestKick = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(Frame());
        float x = runtime_->View().eye.x;
        EXPECT_LE(x, 60.0f + 1e-3f) << "frame " << frame << " swings past";
        biggestKick = std::max(biggestKick, std::fabs((x - last) - lastStep));
        lastStep = x - last;
        last = x;
    }
    EXPECT_NEAR(last, 60.0f, 0.1f) << "settled within two seconds";
    if (GetParam()) {
        EXPECT_LT(biggestKick, 1.5f) << "on a spring the speed builds up over frames";
    } else {
        EXPECT_GT(biggestKick, 5.0f) << "plain damping sets off at once, as the stacking views do";
    }
}

INSTANTIATE_TEST_SUITE_P(Follow, CameraBrainTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Spring") : std::string("Damping");
                         });

}  // namespace
}  // namespace hop
