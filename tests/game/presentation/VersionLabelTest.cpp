#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/BuildVersion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "game/presentation/VersionLabel.h"

namespace hop::test {
namespace {

std::string GameSceneText() {
    std::ifstream in(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The options screen names the build being played, while the label's text (what a dump and a
// replay see) stays the same for every build.
TEST(VersionLabelTest, TheOptionsScreenShowsTheBuildAndTheLabelsTextStays) {
    GameHarness game(GameSceneText());
    ASSERT_TRUE(game.Loaded());
    game.Frames(1);
    game.Click("OpenOptionsScreen");
    auto* version = game.Find<VersionLabel>();
    ASSERT_NE(version, nullptr) << "the options screen has a version label";
    EXPECT_EQ(version->Object().Path(), "/Canvas/OptionsScreen");
    // The screen's title comes first on the object and stays as it is.
    std::vector<std::string> shown;
    std::vector<std::string> texts;
    for (const auto& component : version->Object().Components()) {
        if (const auto* label = dynamic_cast<const Text*>(component.get())) {
            shown.emplace_back(label->Shown());
            texts.push_back(label->text);
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Options", "hopstack " + std::string(BuildVersion())}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Options", "hopstack"}));
}

}  // namespace
}  // namespace hop::test
