#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/SceneHarness.h"
#include "engine/EngineComponents.h"
#include "engine/platform/Runtime.h"

namespace hop {
namespace {

/// One camera at the origin, looking at itself from its own position.
constexpr const char* kCameraScene = R"({
  "objects": [
    {"name": "Camera", "components": [
      {"type": "VirtualCamera", "fields": {"followOffset": [0, 0, 0]}}]}
  ]})";

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = std::make_unique<test::SceneHarness>(RegisterEngineComponents, kCameraScene);
        ASSERT_TRUE(scene_->Loaded());
        runtime_ = &scene_->GetRuntime();
    }

    bool Frame() { return scene_->Frame(); }

    std::unique_ptr<test::SceneHarness> scene_;
    Runtime* runtime_ = nullptr;
};

TEST_F(RuntimeTest, CameraBrainFollowsThePlayedSceneInTheFrameThatReloadsIt) {
    ASSERT_TRUE(Frame());
    EXPECT_FLOAT_EQ(runtime_->View().eye.x, 0.0f) << "the first frame places the view";
    // The played scene's camera moves away, and the same frame asks for a fresh scene whose
    // camera is back at the origin.
    runtime_->GetScene().Find("Camera")->SetPosition({60, 0, 0});
    runtime_->GetScene().RequestReload(runtime_->GetScene().Name());
    ASSERT_TRUE(Frame());
    ASSERT_FLOAT_EQ(runtime_->GetScene().Find("Camera")->Position().x, 0.0f) << "rebuilt";
    EXPECT_GT(runtime_->View().eye.x, 1.0f) << "the view went after the camera that was played";
    EXPECT_LT(runtime_->View().eye.x, 60.0f) << "damped, not snapped";
    ASSERT_TRUE(Frame());
    EXPECT_FLOAT_EQ(runtime_->View().eye.x, 0.0f)
        << "the new scene's first frame is at rest on its camera, not on its way from the old one";
}

TEST_F(RuntimeTest, CameraBrainStillSeesACameraRemovedInTheSameFrame) {
    ASSERT_TRUE(Frame());
    SceneObject* camera = runtime_->GetScene().Find("Camera");
    camera->SetPosition({60, 0, 0});
    runtime_->GetScene().Destroy(camera);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(runtime_->GetScene().Find("Camera"), nullptr) << "removed at the end of the frame";
    EXPECT_GT(runtime_->View().eye.x, 1.0f) << "but the view followed it in that frame";
}

}  // namespace
}  // namespace hop
