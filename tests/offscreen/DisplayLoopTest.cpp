#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SceneHarness.h"
#include "engine/EngineComponents.h"
#include "engine/platform/DisplayLoop.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/GlRenderer.h"

namespace hop {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr double kStep = 1.0 / 60.0;

/// A red box that the test moves one unit along X before every game frame, drawn by the loop the
/// window and the page share.
class DisplayLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = SdlWindow::Open(kWidth, kHeight, true, error);
        ASSERT_NE(window_, nullptr) << error;
        ASSERT_TRUE(renderer_.Init(error)) << error;
        ASSERT_TRUE(reference_.Init(error)) << error;
        scene_ = std::make_unique<test::SceneHarness>(RegisterEngineComponents,
                                                      R"({"materials": {"Red": [1, 0, 0]},
            "objects": [{"name": "Box", "position": [-4, 0, 0],
              "components": [{"type": "MeshRenderer", "fields": {"material": "Red"}}]}]})");
        ASSERT_TRUE(scene_->Loaded());
        runtime_ = &scene_->GetRuntime();
        loop_ = std::make_unique<DisplayLoop>(*runtime_, renderer_, kStep);
        loop_->beforeGameFrame = [this](Runtime& runtime) {
            SceneObject* box = runtime.GetScene().Find("Box");
            box->SetPosition(box->Position() + Vec3{1, 0, 0});
            if (reloadNext_) {
                runtime.GetScene().RequestReload(runtime.GetScene().Name());
                reloadNext_ = false;
            }
        };
    }

    /// Runs a display frame of seconds and draws it; the mean column of the red pixels.
    float DisplayFrame(double seconds) {
        std::string error;
        EXPECT_TRUE(loop_->Advance(seconds, error)) << error;
        loop_->Draw(kWidth, kHeight);
        return RedColumn();
    }

    /// The mean column of the red pixels in the framebuffer.
    static float RedColumn() {
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        double sum = 0.0;
        int count = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const unsigned char* p = &pixels[static_cast<size_t>(i) * 4];
            if (p[0] > 120 && p[1] < 60 && p[2] < 60) {
                sum += i % kWidth;
                ++count;
            }
        }
        return count ? static_cast<float>(sum / count) : -1.0f;
    }

    /// Where the box shows when drawn at x by a renderer that keeps no previous state.
    float ColumnWithBoxAt(float x) {
        SceneObject* box = runtime_->GetScene().Find("Box");
        Vec3 kept = box->Position();
        box->SetPosition({x, 0, 0});
        reference_.Draw(runtime_->GetScene(), runtime_->View(), kWidth, kHeight);
        box->SetPosition(kept);
        return RedColumn();
    }

    std::unique_ptr<SdlWindow> window_;
    GlRenderer renderer_;
    GlRenderer reference_;
    std::unique_ptr<test::SceneHarness> scene_;
    Runtime* runtime_ = nullptr;
    std::unique_ptr<DisplayLoop> loop_;
    bool reloadNext_ = false;
};

TEST_F(DisplayLoopTest, DisplayFramesBetweenGameFramesDrawTheBoxInBetween) {
    float first = DisplayFrame(0.0);
    EXPECT_NEAR(first, ColumnWithBoxAt(-3.0f), 0.5f) << "a fresh scene draws where it is";
    DisplayFrame(kStep);
    ASSERT_EQ(loop_->Steps().FramesLastAdvance(), 1);
    // At 120 Hz every other display frame runs no game frame and falls halfway between.
    float halfway = DisplayFrame(kStep / 2.0);
    ASSERT_EQ(loop_->Steps().FramesLastAdvance(), 0);
    float expected = ColumnWithBoxAt(-2.5f);
    EXPECT_NEAR(halfway, expected, 0.5f);
    EXPECT_GT(std::abs(expected - ColumnWithBoxAt(-2.0f)), 2.0f) << "the box moves visibly";
    // Two game frames in one display frame: drawn between the last two, not the first and last.
    float quarter = DisplayFrame(kStep * 1.75);
    ASSERT_EQ(loop_->Steps().FramesLastAdvance(), 2);
    EXPECT_NEAR(quarter, ColumnWithBoxAt(-0.75f), 0.5f);
}

TEST_F(DisplayLoopTest, AfterAReloadEverythingDrawsWhereItIs) {
    DisplayFrame(0.0);
    DisplayFrame(kStep);
    reloadNext_ = true;
    // The reloading frame, then one that falls halfway after it.
    DisplayFrame(kStep);
    EXPECT_NEAR(DisplayFrame(kStep / 2.0), ColumnWithBoxAt(-4.0f), 0.5f)
        << "the rebuilt box, at its loaded place";
    DisplayFrame(kStep / 2.0);
    EXPECT_NEAR(DisplayFrame(kStep / 2.0), ColumnWithBoxAt(-3.0f), 0.5f)
        << "its first played frame: it comes from no state before the reload";
    DisplayFrame(kStep / 2.0);
    EXPECT_NEAR(DisplayFrame(kStep / 2.0), ColumnWithBoxAt(-2.5f), 0.5f) << "then it blends again";
}

}  // namespace
}  // namespace hop
