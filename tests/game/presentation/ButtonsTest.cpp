/*
 * Loads the game's scene file and, for each button outside a template, invokes the button's
 * operation on its target's components until one accepts it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "game/GameHarness.h"

namespace hop::test {
namespace {

// A button whose operation no component of its target has does nothing when pressed, silently.
TEST(ButtonsTest, EveryButtonOfTheGameSceneReachesAnOperationOfItsTarget) {
    std::ifstream in(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    GameHarness game(text.str());
    ASSERT_TRUE(game.Loaded());
    Scene& scene = game.GetScene();
    int buttons = 0;
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        SceneObject* object = scene.Get(id);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button || object->IsTemplate()) {
            continue;
        }
        ++buttons;
        SceneObject* target = button->target.Get();
        ASSERT_NE(target, nullptr) << object->Path();
        bool reached = false;
        for (const auto& component : target->Components()) {
            // Once reached is true the || skips Invoke, so no further component receives the
            // operation.
            reached = reached || component->Invoke(button->operation);
        }
        EXPECT_TRUE(reached) << object->Path() << " " << button->operation;
    }
    // A scene in which no button was found would otherwise pass without checking anything.
    EXPECT_GT(buttons, 0);
}

}  // namespace
}  // namespace hop::test
