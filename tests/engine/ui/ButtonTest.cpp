/*
 * Checks how pointer and scripted input reach buttons: which one takes a press, when its operation
 * runs, and how long it counts as held. The fixture points the global engine context at its own
 * scene and input, and gives its buttons one shared target that records the operations run on it.
 * A test queues input, calls Poll, then DispatchButtonClicks, and reads the record. Button
 * rectangles are fractions of the 100 by 200 screen, while pointer positions are in screen units.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

namespace hop {
namespace {

/// Notes every operation a button runs on it.
class Clicks final : public Component {
    HOP_COMPONENT(Clicks)
public:
    std::vector<std::string> ran;
    bool Invoke(std::string_view operation) override {
        // Makes an owned string, since the view may not outlive the call.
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
    // Clears the context before GoogleTest destroys the fixture, so the global is not left
    // pointing at a dead scene and input.
    void TearDown() override { Engine() = EngineContext{}; }

    // Operation doubles as the object's name. With y 0.5 and height 0.5 the button covers 100 to
    // 200 on the 200-high screen.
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
    // Plays one frame with a press and release at the same point. With alsoDown false it sends the
    // release alone, which the tests expect to run a button just the same.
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
    Button* under = Add("Under", 0.25f, 0.0f, 0.5f, 0.25f);
    // Over has the same rectangle as Under, x 25 to 75 and y 0 to 50, so the point {50, 25} lies
    // in both and creation order alone separates them.
    Button* over = Add("Over", 0.25f, 0.0f, 0.5f, 0.25f);
    // Zero width and height leave no area for a pointer to hit, so this button is reached by a
    // scripted click.
    Add("ScriptOnly", 0.0f, 0.0f, 0.0f, 0.0f);

    Release({50, 25});
    Release({50, 150});
    Release({5, 25});  // outside every sized button
    EXPECT_EQ(target->ran, (std::vector<std::string>{"Over", "Lower"}))
        << "of two overlapping buttons the one drawn later, on top, takes the release";

    over->Object().SetActive(false);
    Release({50, 25}, false);
    EXPECT_EQ(target->ran.back(), "Under") << "an inactive button takes no release";

    under->Object().SetActive(false);
    target->ran.clear();
    input.QueueButtonClick("ScriptOnly");
    // Under is inactive by now, so this click must vanish and leave ScriptOnly as the sole entry.
    input.QueueButtonClick("Under");
    input.Poll();
    DispatchButtonClicks();
    EXPECT_EQ(target->ran, (std::vector<std::string>{"ScriptOnly"}))
        << "scripted clicks go to active buttons by operation";
}

TEST_F(ButtonTest, ABackdropThatCatchesPressesTakesThemFromEverythingBeneath) {
    Add("Beneath", 0.0f, 0.5f, 1.0f, 0.5f);
    SceneObject* screen = scene.CreateObject("Modal");
    auto* backdrop = screen->AddComponent<Panel>();
    backdrop->width = 1.0f;
    backdrop->height = 1.0f;
    Button* onTop = Add("OnTop", 0.25f, 0.25f, 0.5f, 0.2f);
    onTop->Object().SetParent(screen);
    // With Beneath at y 100 to 200 and OnTop at x 25 to 75, y 50 to 90, {10, 190} hits Beneath
    // alone and {10, 10} hits neither.
    constexpr ScreenPoint kOnBeneath{10, 190};
    constexpr ScreenPoint kOnNothing{10, 10};

    Release(kOnNothing);
    EXPECT_TRUE(input.TapWentDown()) << "a panel that only shows does not catch presses";
    Release(kOnBeneath);
    EXPECT_EQ(target->ran, (std::vector<std::string>{"Beneath"}));

    backdrop->catchesPresses = true;
    // Cleared once for the whole block, so the later comparison with OnTop alone also proves that
    // neither backdrop press ran Beneath.
    target->ran.clear();
    for (ScreenPoint at : {kOnNothing, kOnBeneath}) {
        Release(at);
        EXPECT_FALSE(input.TapWentDown()) << "a press on the backdrop is no tap";
        EXPECT_TRUE(input.PressOnUi());
    }
    Release({50, 75});
    input.QueueButtonClick("Beneath");
    input.Poll();
    DispatchButtonClicks();
    EXPECT_EQ(target->ran, (std::vector<std::string>{"OnTop"}))
        << "the backdrop's own button still works; beneath it nothing reacts, scripted or not";

    screen->SetActive(false);
    Release(kOnBeneath);
    EXPECT_EQ(target->ran.back(), "Beneath") << "a hidden screen catches nothing";
}

TEST_F(ButtonTest, APressHoldsTheButtonOnTopUnderItUntilThePointerGoesUp) {
    Button* under = Add("Under", 0.0f, 0.0f, 1.0f, 0.5f);
    Button* over = Add("Over", 0.25f, 0.0f, 0.5f, 0.25f);
    // Plays one frame with any mix of press and release. The press is queued first, so a frame
    // with both is a complete click, and with neither flag set the point is unused.
    auto frame = [&](bool down, bool up, ScreenPoint at) {
        if (down) {
            input.QueuePointerDown(at);
        }
        if (up) {
            input.QueuePointerUp(at);
        }
        input.Poll();
        DispatchButtonClicks();
    };
    frame(true, false, {50, 25});
    EXPECT_TRUE(over->held);
    EXPECT_FALSE(under->held) << "only the button that takes the press";
    frame(false, false, {50, 25});
    EXPECT_TRUE(over->held) << "held for as long as the finger stays down";
    // {5, 150} is outside Under too, which ends at y 100, so no other button could take this
    // release.
    frame(false, true, {5, 150});
    EXPECT_FALSE(over->held) << "a release anywhere lets go";
    EXPECT_EQ(target->ran, std::vector<std::string>{}) << "released off it: no click";

    frame(true, false, {50, 150});
    EXPECT_FALSE(under->held || over->held) << "a press on no button holds none";
    frame(false, true, {50, 150});
    // The click still counts although held never shows after the frame, as the Over entry below
    // confirms.
    frame(true, true, {50, 25});
    EXPECT_FALSE(over->held) << "a press and its release in one frame leave nothing held";
    EXPECT_EQ(target->ran, (std::vector<std::string>{"Over"}));
}

}  // namespace
}  // namespace hop
