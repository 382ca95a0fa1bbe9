/*
 * Builds the JSON text of a small tower scene from a fixed base and a set of options. The base is
 * parsed into a tree, the options are written into the level template and the manager lists, and
 * the tree is turned back into text. Objects are found by name and components by type, so the
 * edits depend on the names used in the base text.
 */
#include "game/TowerScene.h"

#include "game/SceneJson.h"
#include "game/presentation/PlayedSoundsCatalogue.h"

namespace hop::test {

namespace {

// Paths starting with "#" point into a template and those starting with "/" at an object in the
// scene. The balls, sounds and levels lists are empty here and filled by TowerScene, as are the
// children of Army and Levels. Renaming an object means changing the paths that mention it and the
// lookups below.
constexpr const char* kTower = R"({
  "materials": {"S0": [1, 0, 0], "S1": [0, 1, 0], "S2": [0, 0, 1], "P0": [1, 1, 0],
                "P1": [0, 1, 1], "P2": [1, 0, 1], "P3": [0.5, 0.5, 0.5], "E0": [0.1, 0, 0],
                "E1": [0, 0.1, 0], "E2": [0, 0, 0.1], "Plain": [1, 1, 1]},
  "templates": [
    {"name": "Level", "active": false, "components": [
      {"type": "LevelController", "fields": {
        "ballFallingOffset": 1.5, "rowCount": 2, "columnCount": 2,
        "targetStackBlockCount": 5, "endPlatform": "#Level/EndPlatform"}}],
     "children": [
      {"name": "Player", "components": [{"type": "PlayerController", "fields": {
        "stackingDirectionIndex": 0, "blockMovementSpeed": 0,
        "currentBlock": "#Level/StartBlock"}}]},
      {"name": "StartBlock", "position": [0, 0.5, 0], "scale": [4, 1, 4], "components": [
        {"type": "MeshRenderer", "fields": {"material": "Plain"}}, {"type": "BoxCollider"}]},
      {"name": "EndPlatform", "active": false, "children": [
        {"name": "Flags"},
        {"name": "BattleField", "components": [{"type": "MeshRenderer"}]},
        {"name": "Ground", "components": [{"type": "MeshRenderer"}]}]}
    ]}
  ],
  "objects": [
    {"name": "GameManager", "components": [
      {"type": "GameManager"},
      {"type": "LevelCreator", "fields": {"playerMats": ["P0", "P1", "P2", "P3"],
        "enemyMats": ["E0", "E1", "E2"], "stackMats": ["S0", "S1", "S2"], "levels": []}},
      {"type": "Score"},
      {"type": "BallManager", "fields": {"balls": []}},
      {"type": "UIManager", "fields": {"startScreen": "/StartScreen", "gameScreen": "/GameScreen"}},
      {"type": "AudioManager", "fields": {"sounds": []}},
      {"type": "Vibrations"}]},
    {"name": "StartScreen", "components": [
      {"type": "Button", "fields": {"target": "/GameManager", "operation": "StartGame"}}]},
    {"name": "GameScreen", "active": false},
    {"name": "StackFollower", "position": [0, 1, 0]},
    {"name": "CM_RisingStack", "components": [{"type": "VirtualCamera", "fields": {"priority": 1}}]},
    {"name": "CM_StraightStack", "components": [{"type": "VirtualCamera", "fields": {"priority": 2}}]},
    {"name": "CM_Clash", "components": [{"type": "VirtualCamera"}]},
    {"name": "Army", "children": []},
    {"name": "Levels", "children": []}
  ]})";

/// The fields of the first component of this type on object.
ordered_json& FieldsOf(ordered_json& object, const std::string& type) {
    // Hands out a reference into the tree, so assigning through it edits the scene itself. An
    // object without components gives an empty loop and ends in the throw.
    for (ordered_json& component : object["components"]) {
        if (component["type"] == type) {
            return component["fields"];
        }
    }
    throw std::logic_error("the tower scene has no " + type + " on " + object.value("name", ""));
}

}  // namespace

std::string TowerScene(const TowerOptions& o) {
    ordered_json scene = ordered_json::parse(kTower);
    // The references taken from here on stay valid because the keys assigned through them already
    // exist in kTower. ordered_json keeps an object's members in a vector, so inserting a new key
    // could move its neighbours and leave such references dangling. ByName's result is used
    // unchecked, as the names are fixed in kTower.
    ordered_json& level = *ByName(scene["templates"], "Level");
    // Edits to the template reach each level made below, since those are instances of "#Level".
    FieldsOf(level, "LevelController")["targetStackBlockCount"] = o.target;
    ordered_json& player = FieldsOf(*ByName(level["children"], "Player"), "PlayerController");
    player["stackingDirectionIndex"] = o.layout;
    player["blockMovementSpeed"] = o.speed;
    ordered_json& startBlock = *ByName(level["children"], "StartBlock");
    // The option is JSON text such as "[0, 0.5, 0]" and becomes an array of three numbers;
    // malformed text makes parse throw.
    startBlock["position"] = ordered_json::parse(o.startPosition);
    startBlock["scale"] = ordered_json::parse(o.startScale);

    ordered_json& objects = scene["objects"];
    ordered_json& managers = *ByName(objects, "GameManager");
    FieldsOf(managers, "AudioManager")["sounds"] = ordered_json::parse(PlayedSoundsCatalogue());
    // A unit needs two entries: the object under Army and its path in the balls list. With
    // armyUnits 2 the paths are /Army/Unit_0 and /Army/Unit_1.
    for (int i = 0; i < o.armyUnits; ++i) {
        std::string name = "Unit_" + std::to_string(i);
        (*ByName(objects, "Army"))["children"].push_back(
            {{"name", name},
             {"components", {{{"type", "Ball"}, {"fields", {{"ballTypeIndex", 1}}}}}}});
        FieldsOf(managers, "BallManager")["balls"].push_back("/Army/" + name);
    }
    // Level names count from 1, unlike the units: two levels are Level_1 and Level_2. The path in
    // the levels list must match the child's name.
    for (int i = 0; i < o.levels; ++i) {
        std::string name = "Level_" + std::to_string(i + 1);
        (*ByName(objects, "Levels"))["children"].push_back(
            {{"instance", "#Level"}, {"name", name}});
        FieldsOf(managers, "LevelCreator")["levels"].push_back("/Levels/" + name);
    }
    return scene.dump();
}

}  // namespace hop::test
