// The game's own scene with its one level turned into a battle of rows × columns units a side: the
// player's grid on a starting block wide enough to hold it, the tower done in one tap, and an
// enemy squad of the same size across a battlefield sized to fit both. Units, materials, sounds
// and screens are the ones of assets/scene.json.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace hop::bench {

/// Path of a file in the source tree.
inline std::string SourcePath(const std::string& relative) {
    return std::string(HOPSTACK_SOURCE_DIR) + "/" + relative;
}

namespace detail {

using nlohmann::ordered_json;

/// The Army group's place in the scene and the grid corner BallManager lays units from.
constexpr float kArmyX = -2.0f;
constexpr float kArmyZ = -2.0f;
constexpr float kGridCorner = -4.5f;
/// Where the level template's march ends (BattleStartPoint).
constexpr float kBattlePointZ = 10.0f;
/// Free ground between the two sides on arrival, and around them.
constexpr float kGap = 8.0f;
constexpr float kMargin = 6.0f;

inline ordered_json* ChildNamed(ordered_json& node, const std::string& name) {
    for (ordered_json& child : node["children"]) {
        if (child.value("name", "") == name) {
            return &child;
        }
    }
    return nullptr;
}

inline ordered_json& Fields(ordered_json& node, const std::string& type) {
    for (ordered_json& component : node["components"]) {
        if (component.value("type", "") == type) {
            return component["fields"];
        }
    }
    throw std::runtime_error("assets/scene.json: no " + type + " where expected");
}

inline ordered_json Vec(float x, float y, float z) {
    return ordered_json::array({x, y, z});
}

/// Rows run along Z (toward the enemy), columns along X, as ArmyGrid lays them.
inline void Rebuild(ordered_json& level, int rows, int columns) {
    const float spanX = static_cast<float>(columns - 1);
    const float spanZ = static_cast<float>(rows - 1);
    Fields(level, "LevelController")["rowCount"] = rows;
    Fields(level, "LevelController")["columnCount"] = columns;
    Fields(level, "LevelController")["targetStackBlockCount"] = 1;

    const float left = kArmyX + kGridCorner;
    const float back = kArmyZ + kGridCorner;
    ordered_json* start = ChildNamed(level, "StartBlock");
    (*start)["position"] = Vec(left + spanX / 2.0f, 0.5f, back + spanZ / 2.0f);
    (*start)["scale"] = Vec(spanX + 2.0f, 1.0f, spanZ + 2.0f);

    // On arrival the army's grid starts here along Z; the squad stands kGap beyond its front.
    const float armyFront = kBattlePointZ + kGridCorner + spanZ;
    const float squadBack = armyFront + kGap;
    const float minX = left - kMargin;
    const float maxX = left + spanX + kMargin;
    const float minZ = back - kMargin;
    const float maxZ = squadBack + spanZ + kMargin;
    const float width = maxX - minX;
    const float depth = maxZ - minZ;
    const float centreX = (minX + maxX) / 2.0f;
    const float centreZ = (minZ + maxZ) / 2.0f;

    // The tower is one block high: the battlefield's top is the starting block's top.
    ordered_json* platform = ChildNamed(level, "EndPlatform");
    (*platform)["position"] = Vec(centreX, 0.5f, centreZ);
    (*ChildNamed(*platform, "BattleField"))["scale"] = Vec(width, 1.0f, depth);
    ordered_json* ground = ChildNamed(*platform, "Ground");
    (*ground)["position"] = Vec(0.0f, -1.0f, 0.0f);
    (*ground)["scale"] = Vec(width + 80.0f, 1.0f, depth + 80.0f);
    ordered_json* walls = ChildNamed(*platform, "InvisibleWalls");
    const float halfW = width / 2.0f + 0.5f;
    const float halfD = depth / 2.0f + 0.5f;
    (*ChildNamed(*walls, "North"))["position"] = Vec(0.0f, 2.5f, halfD);
    (*ChildNamed(*walls, "North"))["scale"] = Vec(width, 4.0f, 1.0f);
    (*ChildNamed(*walls, "South"))["position"] = Vec(0.0f, 2.5f, -halfD);
    (*ChildNamed(*walls, "South"))["scale"] = Vec(width, 4.0f, 1.0f);
    (*ChildNamed(*walls, "East"))["position"] = Vec(halfW, 2.5f, 0.0f);
    (*ChildNamed(*walls, "East"))["scale"] = Vec(1.0f, 4.0f, depth);
    (*ChildNamed(*walls, "West"))["position"] = Vec(-halfW, 2.5f, 0.0f);
    (*ChildNamed(*walls, "West"))["scale"] = Vec(1.0f, 4.0f, depth);
    ordered_json* flags = ChildNamed(*platform, "Flags");
    (*flags)["children"][0]["position"] = Vec(-width / 2.0f + 3.0f, 0.5f, depth / 2.0f - 2.0f);
    (*flags)["children"][1]["position"] = Vec(width / 2.0f - 3.0f, 0.5f, depth / 2.0f - 2.0f);

    // The squad's units stand on the field (their centres half a unit above it), facing -Z.
    ordered_json* squad = ChildNamed(*platform, "EnemySquad");
    (*squad)["position"] = Vec(0.0f, 1.0f, 0.0f);
    ordered_json units = ordered_json::array();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            float x = left + static_cast<float>(column) - centreX;
            float z = squadBack + static_cast<float>(row) - centreZ;
            units.push_back({{"instance", "#Enemy"},
                             {"name", "Enemy_" + std::to_string(row * columns + column + 1)},
                             {"position", Vec(x, 0.0f, z)},
                             {"euler", Vec(0.0f, 180.0f, 0.0f)}});
        }
    }
    (*squad)["children"] = units;
}

}  // namespace detail

/// How many levels assets/scene.json plays (its LevelCreator's list); 0 when it cannot tell.
inline int SceneLevelCount() {
    using detail::ordered_json;
    std::ifstream in(SourcePath("assets/scene.json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ordered_json scene = ordered_json::parse(text.str(), nullptr, false);
    if (scene.is_discarded()) {
        return 0;
    }
    for (ordered_json& object : scene["objects"]) {
        if (object.value("name", "") == "GameManager") {
            return static_cast<int>(detail::Fields(object, "LevelCreator")["levels"].size());
        }
    }
    return 0;
}

/// The scene JSON of a battle of rows × columns units a side, built from assets/scene.json.
inline std::string BattleSceneJson(int rows, int columns) {
    using detail::ordered_json;
    std::ifstream in(SourcePath("assets/scene.json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ordered_json scene = ordered_json::parse(text.str());
    for (ordered_json& entry : scene["templates"]) {
        if (entry.value("name", "") == "Level") {
            detail::Rebuild(entry, rows, columns);
        }
    }
    for (ordered_json& object : scene["objects"]) {
        if (object.value("name", "") == "Levels") {
            object["children"] =
                ordered_json::array({{{"instance", "#Level"}, {"name", "Level_01"}}});
        }
        if (object.value("name", "") == "GameManager") {
            detail::Fields(object, "LevelCreator")["levels"] =
                ordered_json::array({"/Levels/Level_01"});
        }
    }
    return scene.dump();
}

/// The scene JSON of a battle of k × k units a side.
inline std::string BattleSceneJson(int k) {
    return BattleSceneJson(k, k);
}

}  // namespace hop::bench
