#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace hop {
namespace {

/// Notes every operation a button runs on it.
class Clicks final : public Component {
    HOP_COMPONENT(Clicks)
public:
    std::vector<std::string> ran;
    bool Invoke(std::string_view operation) override {
        ran.emplace_back(operation);
        return true;
    }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine().scene = &scene;
        Engine().input = &input;
        input.SetScreenSize({100, 200});
        target = scene.CreateObject("Target")->AddComponent<Clicks>();
    }
    void TearDown() override { Engine() = EngineContext{}; }

    Button* Add(const char* operation, float x, float y, float width, float height) {
        auto* button = scene.CreateObject(operation)->AddComponent<Button>();
        button->target = &target->Object();
        button->operation = operation;
        button->x = x;
        button->y = y;
        button->width = width;
        button->height = height;
        return button;
    }
    void Release(ScreenPoint at, bool alsoDown = true) {
        if (alsoDown) {
            input.QueuePointerDown(at);
        }
        input.QueuePointerUp(at);
        input.Poll();
        DispatchButtonClicks();
    }

    Scene scene;
    Input input;
    Clicks* target = nullptr;
};

TEST_F(ButtonTest, PointerReleaseInsideAnActiveButtonRunsItsOperationOnce) {
    Add("Lower", 0.0f, 0.5f, 1.0f, 0.5f);
    Button* upper = Add("Upper", 0.25f, 0.0f, 0.5f, 0.25f);
    Button* overlap = Add("Overlap", 0.25f, 0.0f, 0.5f, 0.25f);
    Add("ScriptOnly", 0.0f, 0.0f, 0.0f, 0.0f);

    Release({50, 25});
    Release({50, 150});
    Release({5, 25});  // outside every sized button
    EXPECT_EQ(target->ran, (std::vector<std::string>{"Upper", "Lower"}));

    upper->Object().SetActive(false);
    Release({50, 25}, false);
    EXPECT_EQ(target->ran.back(), "Overlap") << "an inactive button takes no release";

    overlap->Object().SetActive(false);
    target->ran.clear();
    input.QueueButtonClick("ScriptOnly");
    input.QueueButtonClick("Upper");
    input.Poll();
    DispatchButtonClicks();
    EXPECT_EQ(target->ran, (std::vector<std::string>{"ScriptOnly"}))
        << "scripted clicks go to active buttons by operation";
}

}  // namespace
}  // namespace hop
