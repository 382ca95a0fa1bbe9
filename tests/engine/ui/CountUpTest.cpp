/*
 * Steps a counting label by hand and compares the text it draws with the text it stores. The
 * fixture puts a Text and a CountUp on one object, with the global clock fixed at 0.1 s a frame
 * and a count of 0.6 s. Run calls Update and then reads Shown, so an entry is what one update left
 * on the label.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CountUp.h"
#include "engine/ui/Text.h"

namespace hop {
namespace {

class CountUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = scene.CreateObject("Earned");
        label = object->AddComponent<Text>();
        label->text = "40";
        count = object->AddComponent<CountUp>();
        count->seconds = 0.6f;
        Engine().clock.deltaTime = 0.1f;
    }
    void TearDown() override { Engine() = EngineContext{}; }

    /// What the label draws over each of frames frames.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> drawn;
        for (int i = 0; i < frames; ++i) {
            count->Update();
            drawn.emplace_back(label->Shown());
        }
        return drawn;
    }

    Scene scene;
    SceneObject* object = nullptr;
    Text* label = nullptr;
    CountUp* count = nullptr;
};

TEST_F(CountUpTest, TheDrawnNumberRunsUpToTheTextWhichItselfNeverChanges) {
    // The first update draws 0, then six steps of 40/6 follow with fractions cut off: 6.67 gives
    // 6, 13.33 gives 13. The eighth frame stays at 40.
    EXPECT_EQ(Run(8), (std::vector<std::string>{"0", "6", "13", "20", "26", "33", "40", "40"}));
    EXPECT_EQ(label->text, "40");

    count->OnDisable();  // the screen was hidden: the next showing counts again
    EXPECT_EQ(label->Shown(), "40");
    EXPECT_EQ(Run(2), (std::vector<std::string>{"0", "6"}));
    EXPECT_EQ(label->text, "40");
}

TEST_F(CountUpTest, ALabelThatIsNoNumberIsDrawnAsItIs) {
    label->text = "Diamonds";
    EXPECT_EQ(Run(2), (std::vector<std::string>{"Diamonds", "Diamonds"}));
}

}  // namespace
}  // namespace hop
