#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop::test {
namespace {

/// The game's scene with one override added to one level: where a side stands at the battle.
std::string SceneWith(const std::string& level, const std::string& path,
                      const nlohmann::ordered_json& override) {
    std::ifstream file(std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(file);
    for (auto& object : scene["objects"]) {
        if (object.value("name", "") != "Levels") {
            continue;
        }
        for (auto& entry : object["children"]) {
            if (entry.value("name", "") == level) {
                entry["overrides"][path] = override;
            }
        }
    }
    return scene.dump();
}

bool Loads(const std::string& text, std::string& error) {
    std::unique_ptr<SceneFile> file = SceneFile::Parse(text, "scene.json", error);
    if (!file) {
        return false;
    }
    MemoryStore store;
    Runtime runtime(*file, store, 1);
    return runtime.Load(error);
}

TEST(BattlefieldReachTest, LoaderRefusesALevelWhoseSidesCouldNotMeetInsideTheWalls) {
    RegisterAllComponents();
    struct Case {
        const char* level;
        const char* path;
        nlohmann::ordered_json override;
        const char* fault;
    };
    const Case cases[] = {
        {"Level_03",
         "AIBattleStartPoint",
         {{"position", {40, 0, 7}}},
         "the rival's army at its battle point /Levels/Level_03/AIBattleStartPoint"},
        {"Level_05",
         "AIBattleStartPoint",
         {{"position", {20, 0, -20}}},
         "the rival's army at its battle point"},
        {"Level_01",
         "BattleStartPoint",
         {{"position", {-2, 0, 40}}},
         "the army at its battle point /Levels/Level_01/BattleStartPoint"},
        {"Level_02", "BattleStartPoint", {{"position", {-30, 0, -14}}}, "the army at its battle"},
        {"Level_04", "EndPlatform/Squad_Band", {{"position", {0, 1, 40}}}, "the squad's unit"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Loads(SceneWith(c.level, c.path, c.override), error)) << c.level;
        EXPECT_NE(error.find(std::string("level /Levels/") + c.level + ":"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find("outside the battlefield's walls"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(
        Loads(SceneWith("Level_03", "AIBattleStartPoint", {{"position", {20, 0, 7}}}), error))
        << error;
}

}  // namespace
}  // namespace hop::test
