#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/render/EffectBoard.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hop {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;

/// A scene built in code, drawn offscreen: a crowd of figures and boxes in many materials,
/// shadows, a confetti burst and a label over a button.
class DrawCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = SdlWindow::Open(kWidth, kHeight, true, error);
        ASSERT_NE(window_, nullptr) << error;
        ASSERT_TRUE(renderer_.Init(error)) << error;
        Engine().scene = &scene_;
        Engine().clock.deltaTime = 1.0f / 60.0f;
        view_.eye = {0, 12, -16};
        view_.target = {0, 0, 0};
    }
    void TearDown() override {
        Engine().scene = nullptr;
        Engine().effects = nullptr;
        Engine().clock.time = 0.0;
    }

    /// A material of its own for each index: a different colour every time.
    static Material MaterialNumber(int index, float alpha = 1.0f) {
        auto shade = static_cast<float>(index % 97) / 97.0f;
        return {"m" + std::to_string(index), {shade, 1.0f - shade, 0.5f, alpha}};
    }

    void AddBox(Vec3 at, Vec3 size, Material material) {
        SceneObject* box = scene_.CreateObject("Box");
        box->SetPosition(at);
        box->SetLocalScale(size);
        box->AddComponent<MeshRenderer>()->material = std::move(material);
    }

    /// figures stick figures and boxes boxes, each in a material of its own, with a burst and
    /// the UI.
    void Populate(int figures, int boxes) {
        for (int i = 0; i < figures; ++i) {
            SceneObject* unit = scene_.CreateObject("Unit");
            unit->SetPosition({static_cast<float>(i % 40) * 0.7f - 14.0f, 0.5f,
                               static_cast<float>(i / 40) * 0.7f});
            SceneObject* body = scene_.CreateObject("Stickman_04", unit);
            body->AddComponent<SkinnedMeshRenderer>()->material = MaterialNumber(i);
        }
        for (int i = 0; i < boxes; ++i) {
            AddBox({static_cast<float>(i % 10) - 5.0f, -1.0f, static_cast<float>(i / 10)},
                   {0.9f, 0.5f, 0.9f}, MaterialNumber(1000 + i, i % 3 == 0 ? 0.5f : 1.0f));
        }
        SceneObject* confetti = scene_.CreateObject("Confetti");
        auto* burst = confetti->AddComponent<ParticleBurst>();
        for (int i = 0; i < 7; ++i) {
            burst->materials.push_back(MaterialNumber(2000 + i));
        }
        SceneObject* screen = scene_.CreateObject("Screen");
        auto* button = screen->AddComponent<Button>();
        button->x = 0.2f;
        button->y = 0.7f;
        button->width = 0.6f;
        button->height = 0.1f;
        screen->AddComponent<Text>()->text = "Level complete";
    }

    /// The colour of the pixel at x, y counted from the top left.
    static Color PixelAt(int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1.0f};
    }

    /// Every pixel of the last drawing.
    static std::vector<unsigned char> Picture() {
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::unique_ptr<SdlWindow> window_;
    GlRenderer renderer_;
    Scene scene_;
    CameraView view_;
};

TEST_F(DrawCallTest, DrawCallsStayWithinEightHoweverManyMaterialsAndObjects) {
    Populate(10, 3);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    int few = renderer_.DrawCalls();
    // 800 figures and 300 boxes, every one in a material of its own, a third of the boxes
    // translucent: as many draws as the small scene.
    Populate(800, 300);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_EQ(renderer_.DrawCalls(), few);
    EXPECT_LE(renderer_.DrawCalls(), 8);
    EXPECT_GE(renderer_.DrawCalls(), 3) << "sky, boxes, UI at least";
}

TEST_F(DrawCallTest, EffectsAddNoDrawCallAndReducedMotionKeepsTheViewStill) {
    EffectBoard board;
    Engine().effects = &board;
    // Every picture is drawn a few frames after the effects were asked for, when the nudge's
    // push is well under way.
    Engine().clock.time = 0.05;
    Populate(10, 3);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    int plain = renderer_.DrawCalls();
    std::vector<unsigned char> still = Picture();

    Engine().clock.time = 0.0;
    board.Nudge({0, -0.8f, 0});
    Engine().clock.time = 0.05;
    renderer_.SetReducedMotion(true);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_EQ(Picture(), still) << "no nudge for a player who asked for less motion";
    renderer_.SetReducedMotion(false);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_NE(Picture(), still) << "the nudge moves the view";

    board.Clear();
    Engine().clock.time = 0.0;
    board.Ring({0, 0, 0}, {4, 1, 4});
    board.Dust({0, 0, 0}, {4, 1, 4});
    board.Sparks({0, 1, 0}, {1, 0, 0});
    board.Pop(3);
    Engine().clock.time = 0.05;
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_EQ(renderer_.DrawCalls(), plain) << "effects ride the draws already made";
    EXPECT_NE(Picture(), still);
}

TEST_F(DrawCallTest, EachBoxKeepsItsOwnMaterialsColour) {
    // Looking along +Z, +X is on the right: a red box there and a blue one on the left, drawn
    // in one draw.
    AddBox({6, 0, 0}, {6, 6, 6}, {"Red", {0.9f, 0.1f, 0.1f, 1.0f}});
    AddBox({-6, 0, 0}, {6, 6, 6}, {"Blue", {0.1f, 0.1f, 0.9f, 1.0f}});
    view_.eye = {0, 0, -30};
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    Color left = PixelAt(kWidth / 4, kHeight / 2);
    Color right = PixelAt(kWidth * 3 / 4, kHeight / 2);
    EXPECT_GT(left.b, 2.0f * left.r) << "the box at -X shows on the left, blue";
    EXPECT_GT(right.r, 2.0f * right.b) << "the box at +X shows on the right, red";
}

TEST_F(DrawCallTest, BoxesPastTheRoomMadeAtTheStartKeepTheirColours) {
    // Thousands of boxes behind the camera first, so the two that show and the translucent one
    // come after the room the renderer makes at the start, in rows of their own.
    for (int i = 0; i < 3000; ++i) {
        AddBox({static_cast<float>(i % 50), 0, -100.0f - static_cast<float>(i / 50)}, {1, 1, 1},
               {"Hidden", {0.5f, 0.5f, 0.5f, 1.0f}});
    }
    AddBox({6, -4, 0}, {6, 6, 6}, {"Red", {0.9f, 0.1f, 0.1f, 1.0f}});
    AddBox({-6, -4, 0}, {6, 6, 6}, {"Blue", {0.1f, 0.1f, 0.9f, 1.0f}});
    AddBox({0, 8, 0}, {20, 4, 1}, {"Glass", {0.1f, 0.9f, 0.1f, 0.7f}});
    view_.eye = {0, 0, -30};
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_EQ(renderer_.DrawCalls(), 3) << "the sky, the opaque boxes, the translucent one";
    Color left = PixelAt(kWidth / 4, kHeight * 3 / 5);
    Color right = PixelAt(kWidth * 3 / 4, kHeight * 3 / 5);
    Color top = PixelAt(kWidth / 2, kHeight / 4);
    EXPECT_GT(left.b, 2.0f * left.r) << "the blue box shows on the left";
    EXPECT_GT(right.r, 2.0f * right.b) << "the red box shows on the right";
    EXPECT_GT(top.g, top.b) << "the translucent green box shows over the sky";
    EXPECT_GT(top.g, top.r);
}

TEST_F(DrawCallTest, MultisamplingOffDrawsOtherEdgesAndOnAgainTheSameAsBefore) {
    // The offscreen window has no samples of its own, so the renderer multisamples itself.
    SceneObject* box = scene_.CreateObject("Box");
    box->SetLocalScale({6, 6, 6});
    box->SetRotation(Quat::FromEuler({20.0f, 40.0f, 0.0f}));
    box->AddComponent<MeshRenderer>()->material = {"Red", {0.9f, 0.1f, 0.1f, 1.0f}};
    view_.eye = {0, 0, -30};
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    const std::vector<unsigned char> smooth = Picture();
    renderer_.SetMultisampling(false);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_NE(Picture(), smooth) << "edges drawn without samples";
    renderer_.SetMultisampling(true);
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    EXPECT_EQ(Picture(), smooth);
}

TEST_F(DrawCallTest, AHeldButtonIsDrawnDarker) {
    SceneObject* object = scene_.CreateObject("Button");
    auto* button = object->AddComponent<Button>();
    button->width = 1.0f;
    button->height = 1.0f;
    button->color = {0.2f, 0.8f, 0.4f, 1.0f};
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    Color up = PixelAt(kWidth / 2, kHeight / 2);
    button->held = true;
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    Color held = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(up.g, 0.8f, 0.02f);
    EXPECT_LT(held.g, 0.9f * up.g);
    EXPECT_GT(held.g, 0.6f * up.g) << "darker, not dark";
    EXPECT_GT(held.g, 2.0f * held.r) << "still its own colour";
}

TEST_F(DrawCallTest, TheNoticeStripCoversTheTopUntilItIsCleared) {
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    const Color sky = PixelAt(1, 1);
    const int withoutNotice = renderer_.DrawCalls();
    renderer_.SetNotice("Progress not saved - retrying at the next save");
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    const Color strip = PixelAt(1, 1);
    EXPECT_GT(strip.r, 2.0f * strip.b) << "dark red over the sky";
    EXPECT_GT(strip.r, 2.0f * strip.g);
    EXPECT_EQ(renderer_.DrawCalls(), withoutNotice + 1) << "the strip and its line in one draw";
    const Color below = PixelAt(1, kHeight / 2);
    EXPECT_LT(below.r, 2.0f * below.b) << "only the top is covered";
    renderer_.SetNotice("");
    renderer_.Draw(scene_, view_, kWidth, kHeight);
    const Color cleared = PixelAt(1, 1);
    EXPECT_NEAR(cleared.r, sky.r, 0.01f);
    EXPECT_NEAR(cleared.b, sky.b, 0.01f);
}

}  // namespace
}  // namespace hop
