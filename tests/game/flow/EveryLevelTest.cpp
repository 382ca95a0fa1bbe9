#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

/// The bot's choices and the battle's draws follow the seed; a fixed one keeps a failure
/// reproducible from the command line.
constexpr const char* kSeed = "3";

/// One entry of the level list, in play order.
struct LevelCase {
    /// The stored "LevelCount" that plays it (its place in the list, from 1).
    int number = 0;
    /// Its object path, for the test's name.
    std::string path;
    /// It has a rival (its LevelController's isAIExist is set in its overrides).
    bool rival = false;
};

/// Names the case by its level in test listings.
void PrintTo(const LevelCase& level, std::ostream* os) {
    *os << level.path;
}

/// The play order as the scene file gives it: `levels` of the LevelCreator on the scene's
/// objects. Empty when the file cannot be read, which leaves the table uninstantiated and so
/// fails the run.
std::vector<LevelCase> LevelsOfTheScene() {
    std::ifstream file(kScene);
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    std::vector<LevelCase> levels;
    if (!scene.is_object() || !scene.contains("objects")) {
        return levels;
    }
    std::map<std::string, bool> rivalAt;
    for (const auto& object : scene["objects"]) {
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            nlohmann::json settings = child.value("overrides", nlohmann::json::object())
                                          .value("", nlohmann::json::object())
                                          .value("LevelController", nlohmann::json::object());
            rivalAt["/" + object.value("name", "") + "/" + child.value("name", "")] =
                settings.value("isAIExist", false);
        }
    }
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "LevelCreator") {
                continue;
            }
            for (const auto& path : component["fields"]["levels"]) {
                std::string name = path.get<std::string>();
                levels.push_back({static_cast<int>(levels.size()) + 1, name, rivalAt[name]});
            }
        }
    }
    return levels;
}

/// The rival levels of the play order.
std::vector<LevelCase> RivalLevelsOfTheScene() {
    std::vector<LevelCase> rivals;
    for (const LevelCase& level : LevelsOfTheScene()) {
        if (level.rival) {
            rivals.push_back(level);
        }
    }
    return rivals;
}

/// The one summary line of a whole level played by the bot at this skill.
std::string PlayWithBot(const LevelCase& level, const char* skill, const char* seed = kSeed) {
    std::string count = std::to_string(level.number);
    std::ostringstream out;
    std::ostringstream err;
    int status = RunSim(
        {"--scene", kScene, "--memory-store", "--seed", seed, "--bot", skill, "--set",
         "LevelCount=" + count, "--set", "UI_LevelCount=" + count, "--until-finished", "--summary"},
        out, err);
    EXPECT_EQ(status, 0) << err.str();
    return out.str();
}

class EveryLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevelTest, PerfectBotWinsIt) {
    const LevelCase& level = GetParam();
    std::string summary = PlayWithBot(level, "1");
    EXPECT_NE(summary.find("level " + std::to_string(level.number) + " won"), std::string::npos)
        << level.path << ": " << summary;
}

TEST_P(EveryLevelTest, CarelessBotLosesIt) {
    const LevelCase& level = GetParam();
    std::string summary = PlayWithBot(level, "0");
    EXPECT_NE(summary.find("level " + std::to_string(level.number) + " lost"), std::string::npos)
        << level.path << ": " << summary;
}

// A rival level whose army filled its starting block left the units over a trimmed edge on the
// block below, level with the battlefield and behind the top block, where they pushed against it
// forever: these shaky games never ended. Each must now be decided.
TEST(LevelEndTest, ShakyRivalGamesThatOncePinnedUnitsBehindTheTowerEnd) {
    struct Run {
        const char* skill;
        const char* seed;
    };
    const Run runs[] = {{"0.975", "205"}, {"0.967", "223"}};
    int number = 0;
    for (const LevelCase& level : LevelsOfTheScene()) {
        number = level.path == "/Levels/Level_11" ? level.number : number;
    }
    ASSERT_NE(number, 0) << "Level_11 is in the level list";
    std::string count = std::to_string(number);
    for (const Run& run : runs) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunSim({"--scene", kScene, "--memory-store", "--seed", run.seed, "--bot",
                          run.skill, "--set", "LevelCount=" + count, "--set",
                          "UI_LevelCount=" + count, "--max-seconds", "300", "--summary"},
                         out, err),
                  0)
            << err.str();
        EXPECT_EQ(out.str().find(" none "), std::string::npos)
            << "skill " << run.skill << ", seed " << run.seed << ": " << out.str();
    }
}

class RivalLevelTest : public ::testing::TestWithParam<LevelCase> {};

// A quick player used to finish while the rival was still stacking: the rival's last taps then
// raised its falling-off threshold over units left on trimmed edges, and they fell after its
// army had become the enemy side (8 units in each of these games). The rival levels let the
// rival finish first, so no rival unit may fall from the end of the player's stacking to the
// battle, whoever plays.
TEST_P(RivalLevelTest, NoRivalUnitFallsAfterThePlayersStacking) {
    struct Run {
        const char* skill;
        const char* seed;
    };
    const Run runs[] = {{"0.9", "44"}, {"0.9", "77"}, {"0.95", "66"}, {"0.95", "75"}};
    const LevelCase& level = GetParam();
    for (const Run& run : runs) {
        std::string summary = PlayWithBot(level, run.skill, run.seed);
        EXPECT_NE(summary.find(" rival-fallen 0 "), std::string::npos)
            << level.path << ", skill " << run.skill << ", seed " << run.seed << ": " << summary;
    }
}

std::string LevelName(const ::testing::TestParamInfo<LevelCase>& info) {
    const std::string& path = info.param.path;
    return path.substr(path.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(SceneLevels, EveryLevelTest, ::testing::ValuesIn(LevelsOfTheScene()),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(SceneRivalLevels, RivalLevelTest,
                         ::testing::ValuesIn(RivalLevelsOfTheScene()), LevelName);

}  // namespace
}  // namespace hop
