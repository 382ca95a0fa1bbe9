/*
 * Generates a battle scene as JSON from a set of options and plays it through a game harness. The
 * helpers build the unit templates and the level template, and ArmyScene joins them with the
 * managers, screens and cameras. ArmyGame loads that text, drives frames, clicks and taps, and
 * filters the runtime's events for a test to compare. The parts refer to one another by path, so a
 * name in one place and the paths to it elsewhere must change together.
 */
#include "game/army/ArmyScene.h"

#include "engine/platform/Runtime.h"
#include "game/SceneJson.h"
#include "game/presentation/PlayedSoundsCatalogue.h"

namespace hop::test {

namespace {

// Makes the template for either side's unit. The parameter self is the name of the field that
// points back at the unit, "ball" for Ball and "enemy" for Enemy.
ordered_json UnitTemplate(const ArmyOptions& o, const std::string& name, const std::string& type,
                          const std::string& self, float health, float damage) {
    // A list whose items are all pairs starting with a string becomes a JSON object. The rb path
    // is null without bodies, matching the RigidBody left out below, and both branches are wrapped
    // in ordered_json because the conditional needs one common type.
    ordered_json fields = {{self, "#" + name},
                           {"rb", o.bodies ? ordered_json("#" + name) : ordered_json(nullptr)},
                           {"animator", "#" + name},
                           {"health", health},
                           {"damageAmount", damage},
                           {"ballTypeIndex", o.ballTypeIndex}};
    ordered_json components = ordered_json::array();
    components.push_back({{"type", type}, {"fields", fields}});
    components.push_back({{"type", "BoxCollider"}, {"fields", {{"size", {0.6, 1, 0.6}}}}});
    if (o.bodies) {
        components.push_back(
            {{"type", "RigidBody"},
             {"fields", {{"mass", o.unitMass}, {"useGravity", false}, {"constraints", 112}}}});
    }
    // Becomes a list of objects that hold just a name, such as {"name": "isJumped"}.
    ordered_json parameters = ordered_json::array();
    for (const char* parameter : {"isJumped", "isRunning", "isFighting", "isDead", "isWon"}) {
        parameters.push_back({{"name", parameter}});
    }
    components.push_back({{"type", "Animator"}, {"fields", {{"parameters", parameters}}}});
    ordered_json body = {{"name", "Stickman_04"},
                         {"components", ordered_json::array({{{"type", "SkinnedMeshRenderer"}}})}};
    return {{"name", name}, {"components", components}, {"children", ordered_json::array({body})}};
}

// Puts the name first, then copies the members of extra after it. A "name" inside extra would
// replace the first argument, and without extra the object is just its name.
ordered_json Named(const std::string& name, ordered_json extra = ordered_json::object()) {
    ordered_json object = {{"name", name}};
    for (auto& [key, value] : extra.items()) {
        object[key] = value;
    }
    return object;
}

// Builds the level template from the inside out: squad and wall first, then the platform that
// holds them, then the controllers and the list of children. The template starts inactive.
ordered_json Level(const ArmyOptions& o) {
    ordered_json squad = ordered_json::array();
    // One enemy instance for each position in the options, named Enemy_0, Enemy_1 and so on in
    // that order. An empty list leaves EnemySquad without children.
    for (size_t i = 0; i < o.squad.size(); ++i) {
        squad.push_back({{"instance", "#Enemy"},
                         {"name", "Enemy_" + std::to_string(i)},
                         {"position", Json(o.squad[i])},
                         {"euler", {0, 180, 0}}});
    }
    ordered_json wall = {{"name", "Wall"},
                         {"position", {0, 0, 30}},
                         {"components", ordered_json::array({{{"type", "BoxCollider"}}})}};
    ordered_json platform = {
        {"name", "EndPlatform"},
        {"active", false},
        {"children",
         ordered_json::array({Named("BattleField", {{"components", {{{"type", "MeshRenderer"}}}}}),
                              Named("Ground", {{"components", {{{"type", "MeshRenderer"}}}}}),
                              Named("InvisibleWalls", {{"active", false}, {"children", {wall}}}),
                              Named("Flags", {{"children",
                                               {Named("Flag_1", {{"euler", {0, 180, 0}}}),
                                                Named("Flag_2", {{"euler", {10, 90, 30}}})}}}),
                              Named("EnemySquad", {{"children", squad}})})}};
    // The "#Level/..." paths must match the names given to the platform and to the children below.
    // isAIExist comes from the same option that decides whether the Rival object is added, so the
    // flag and the object agree.
    ordered_json controller = {{"type", "LevelController"},
                               {"fields",
                                {{"isAIExist", o.rival},
                                 {"standartEnemyParent", "#Level/EndPlatform/EnemySquad"},
                                 {"AIArmyInitialPoint", "#Level/AIArmyInitialPoint"},
                                 {"ballFallingOffset", o.fallingOffset},
                                 {"rowCount", o.rows},
                                 {"columnCount", o.columns},
                                 {"targetStackBlockCount", o.target},
                                 {"endPlatform", "#Level/EndPlatform"},
                                 {"battleStartPoint", "#Level/BattleStartPoint"}}}};
    ordered_json player = {{"type", "PlayerController"},
                           {"fields",
                            {{"stackingDirectionIndex", 0},
                             {"blockMovementSpeed", o.blockSpeed},
                             {"initial_y_point", 1.5},
                             {"ballPrefab", "#Ball"},
                             {"currentBlock", "#Level/StartBlock"}}}};
    // AIArmyInitialPoint and AIBattlePoint are present without a rival too, so the controller's
    // path to the first resolves either way.
    ordered_json children = ordered_json::array(
        {Named("Player", {{"components", {player}}}),
         Named("StartBlock",
               {{"position", {-4, 0.5, -4}},
                {"scale", {4, 1, 4}},
                {"components", {{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}}}}}),
         platform, Named("BattleStartPoint", {{"position", Json(o.battlePoint)}}),
         Named("AIArmyInitialPoint", {{"position", {-30, 0, 20}}}),
         Named("AIBattlePoint", {{"position", {-15, 0, 5}}})});
    // Added last, as a child of the level, because its own fields name "#Level/Rival/RivalArmy"
    // and "#Level/Rival/RivalBlock".
    if (o.rival) {
        ordered_json rival = {{"type", "AIController"},
                              {"fields",
                               {{"initial_y_point", 1.5},
                                {"enemyPrefab", "#Enemy"},
                                {"ballsParent", "#Level/Rival/RivalArmy"},
                                {"currentBlock", "#Level/Rival/RivalBlock"},
                                {"AI_BattleStartPoint", "#Level/AIBattlePoint"}}}};
        children.push_back(Named(
            "Rival", {{"components", {rival}},
                      {"children",
                       {Named("RivalArmy"), Named("RivalBlock", {{"position", {-15, 0.5, 15}},
                                                                 {"scale", {10, 1, 10}}})}}}));
    }
    return {{"name", "Level"},
            {"active", false},
            {"components", ordered_json::array({controller})},
            {"children", children}};
}

}  // namespace

// Columns run along x and rows along z, one unit apart, so indices 0 to 9 are centred on the
// origin. Row 2, column 7 gives {2.5, 1.5, -2.5}. The height equals the initial_y_point set for
// the player and the rival. Indices are not checked.
Vec3 GridPoint(int row, int column) {
    return {static_cast<float>(column) - 4.5f, 1.5f, static_cast<float>(row) - 4.5f};
}

std::string ArmyScene(const ArmyOptions& o) {
    ordered_json sounds = ordered_json::parse(PlayedSoundsCatalogue("[]", "Click"));
    // The depth of the braces decides the shape: pairs that start with a string become an object,
    // while {"P0", "P1", "P2", "P3"} stays an array. Dropping or adding one level changes the JSON
    // without a compile error. The single level must be called Level_1, since both the levels list
    // and SquadUnit look for that name.
    ordered_json scene = {
        {"clips", {{"Click", {{{"wave", "square"}, {"from", 2000}, {"seconds", 0.03}}}}}},
        {"materials",
         {{"P0", {1, 1, 0}},
          {"P1", {0, 1, 1}},
          {"P2", {1, 0, 1}},
          {"P3", {0.5, 0.5, 0.5}},
          {"E0", {0.1, 0, 0}},
          {"E1", {0, 0.1, 0}},
          {"E2", {0, 0, 0.1}},
          {"S0", {1, 0, 0}},
          {"S1", {0, 1, 0}},
          {"S2", {0, 0, 1}}}},
        {"templates",
         {UnitTemplate(o, "Ball", "Ball", "ball", o.armyHealth, o.armyDamage),
          UnitTemplate(o, "Enemy", "Enemy", "enemy", o.enemyHealth, o.enemyDamage),
          Named("Confetti"), Level(o)}},
        {"objects",
         {Named("GameManager",
                {{"components",
                  {{{"type", "GameManager"},
                    {"fields", {{"confettiEffectPrefab", "#Confetti"}, {"skyLine", "/SkyLine"}}}},
                   {{"type", "LevelCreator"},
                    {"fields",
                     {{"playerMats", {"P0", "P1", "P2", "P3"}},
                      {"enemyMats", {"E0", "E1", "E2"}},
                      {"stackMats", {"S0", "S1", "S2"}},
                      {"levels", {"/Levels/Level_1"}}}}},
                   {{"type", "Score"}},
                   {{"type", "BallManager"}, {"fields", {{"ballsParent", "/Army"}}}},
                   {{"type", "UIManager"},
                    {"fields", {{"startScreen", "/StartScreen"}, {"gameScreen", "/GameScreen"}}}},
                   {{"type", "Vibrations"}}}}}),
          Named("AudioManager",
                {{"components", {{{"type", "AudioManager"}, {"fields", {{"sounds", sounds}}}}}}}),
          Named("StartScreen",
                {{"components",
                  {{{"type", "Button"},
                    {"fields", {{"target", "/GameManager"}, {"operation", "StartGame"}}}}}}}),
          Named("GameScreen", {{"active", false}}),
          Named("StackFollower", {{"position", {0, 1, 0}}}),
          Named("CM_RisingStack", {{"components", {{{"type", "VirtualCamera"}}}}}),
          Named("CM_StraightStack", {{"components", {{{"type", "VirtualCamera"}}}}}),
          Named("CM_Clash", {{"components", {{{"type", "VirtualCamera"}}}}}), Named("Army"),
          Named("SkyLine", {{"active", false}}),
          Named("Levels", {{"children", {{{"instance", "#Level"}, {"name", "Level_1"}}}}})}}};
    return scene.dump();
}

ArmyGame::ArmyGame(const ArmyOptions& options)
    : game_(std::make_unique<GameHarness>(ArmyScene(options))) {}

// Calls the runtime directly instead of the harness's Frames, which lets a test choose the frame
// time. A failed frame prints its error and ends this call early, but the assertion returns from
// this method alone and the calling test goes on.
void ArmyGame::Frames(int count, double frameTime) {
    std::string error;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(game_->GetRuntime().Frame(frameTime, error)) << error;
    }
}

// Advances three frames: a plain one, one with the StartGame click and one with the tap. The click
// is matched to the StartScreen button by its operation, so the two strings must stay equal.
void ArmyGame::StartAndTap() {
    Frames(1);
    game_->Click("StartGame");
    game_->Tap();
}

// Returns copies in the order the runtime lists them, so the result stays usable while the game
// plays on. Without a match it is empty.
std::vector<Event> ArmyGame::EventsOf(EventKind kind) const {
    std::vector<Event> found;
    for (const Event& event : game_->GetRuntime().Events().All()) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

// Works like the overload by kind, but leaves the match to the event's own Is.
std::vector<Event> ArmyGame::EventsOf(std::string_view report) const {
    std::vector<Event> found;
    for (const Event& event : game_->GetRuntime().Events().All()) {
        if (event.Is(report)) {
            found.push_back(event);
        }
    }
    return found;
}

// Takes the names from the sound events in order. A sound reported twice appears twice, so tests
// can compare counts as well as order.
std::vector<std::string> ArmyGame::Sounds() const {
    std::vector<std::string> names;
    for (const Event& event : EventsOf(EventKind::Sound)) {
        names.push_back(event.name);
    }
    return names;
}

// Walks from Level_1 through EndPlatform to EnemySquad. A step that finds nothing passes null on
// to the next, so a missing parent gives nullptr instead of a crash. With the children in their
// starting order, index 0 is Enemy_0.
SceneObject* ArmyGame::SquadUnit(size_t index) {
    SceneObject* squad = game_->GetScene().Find("Level_1");
    squad = squad ? squad->FindChild("EndPlatform") : nullptr;
    squad = squad ? squad->FindChild("EnemySquad") : nullptr;
    return squad ? squad->Child(index) : nullptr;
}

}  // namespace hop::test
