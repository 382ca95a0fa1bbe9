#include "game/TowerScene.h"

#include "game/presentation/PlayedSoundsCatalogue.h"

namespace hop::test {

std::string TowerScene(const TowerOptions& o) {
    std::string units;
    std::string unitRefs;
    for (int i = 0; i < o.armyUnits; ++i) {
        std::string name = "Unit_" + std::to_string(i);
        units += std::string(i ? "," : "") + R"({"name": ")" + name +
                 R"(", "components": [{"type": "Ball", "fields": {"ballTypeIndex": 1}}]})";
        unitRefs += std::string(i ? "," : "") + "\"/Army/" + name + "\"";
    }
    std::string levels;
    std::string levelRefs;
    for (int i = 0; i < o.levels; ++i) {
        std::string name = "Level_" + std::to_string(i + 1);
        levels += std::string(i ? "," : "") + R"({"instance": "#Level", "name": ")" + name + "\"}";
        levelRefs += std::string(i ? "," : "") + "\"/Levels/" + name + "\"";
    }
    return R"({
      "materials": {"S0": [1, 0, 0], "S1": [0, 1, 0], "S2": [0, 0, 1], "P0": [1, 1, 0],
                    "P1": [0, 1, 1], "P2": [1, 0, 1], "P3": [0.5, 0.5, 0.5], "E0": [0.1, 0, 0],
                    "E1": [0, 0.1, 0], "E2": [0, 0, 0.1], "Plain": [1, 1, 1]},
      "templates": [
        {"name": "Level", "active": false, "components": [
          {"type": "LevelController", "fields": {
            "ballFallingOffset": 1.5, "rowCount": 2, "columnCount": 2,
            "targetStackBlockCount": )" +
           std::to_string(o.target) + R"(, "endPlatform": "#Level/EndPlatform"}}],
         "children": [
          {"name": "Player", "components": [{"type": "PlayerController", "fields": {
            "stackingDirectionIndex": )" +
           std::to_string(o.layout) + R"(, "blockMovementSpeed": )" + std::to_string(o.speed) +
           R"(, "currentBlock": "#Level/StartBlock"}}]},
          {"name": "StartBlock", "position": )" +
           o.startPosition + R"(, "scale": )" + o.startScale + R"(, "components": [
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
            "enemyMats": ["E0", "E1", "E2"], "stackMats": ["S0", "S1", "S2"],
            "levels": [)" +
           levelRefs + R"(]}},
          {"type": "Score"},
          {"type": "BallManager", "fields": {"balls": [)" +
           unitRefs + R"(]}},
          {"type": "UIManager", "fields": {"startScreen": "/StartScreen", "gameScreen": "/GameScreen"}},
          {"type": "AudioManager", "fields": {"sounds": )" +
           PlayedSoundsCatalogue() + R"(}},
          {"type": "Vibrations"}]},
        {"name": "StartScreen", "components": [
          {"type": "Button", "fields": {"target": "/GameManager", "operation": "StartGame"}}]},
        {"name": "GameScreen", "active": false},
        {"name": "StackFollower", "position": [0, 1, 0]},
        {"name": "CM_RisingStack", "components": [{"type": "VirtualCamera", "fields": {"priority": 1}}]},
        {"name": "CM_StraightStack", "components": [{"type": "VirtualCamera", "fields": {"priority": 2}}]},
        {"name": "CM_Clash", "components": [{"type": "VirtualCamera"}]},
        {"name": "Army", "children": [)" +
           units + R"(]},
        {"name": "Levels", "children": [)" +
           levels + R"(]}
      ]})";
}

}  // namespace hop::test
