/*
 * Feeds the simulator damaged scenes and impossible frame times and checks that it exits with 2
 * and an error saying what is wrong and where, or plays on with finite state. Scene edits are
 * functions that return functions, so a table of cases can hold them and apply them later to a
 * parsed copy of the game's scene. The result is written to the test's own folder and its path
 * passed to RunSim, which runs in this process and fills two string streams. The last test leaves
 * out the command line and calls Runtime::Frame itself, since it can hand over values like NaN
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

/// A change to the game's own scene.
using SceneEdit = std::function<void(ordered_json& scene)>;

// Returns a reference into scene, so writing through it changes the document itself. It throws
// when the template is missing, because an edit that silently changed nothing would turn a case
// into a test of the untouched scene.
ordered_json& LevelTemplate(ordered_json& scene) {
    for (ordered_json& entry : scene["templates"]) {
        if (entry.value("name", "") == "Level") {
            return entry;
        }
    }
    throw std::runtime_error("assets/scene.json has no Level template");
}

// Sets the army grid in the Level template only. An override of rowCount or columnCount in a
// placed level is not touched; LevelField is the edit that rewrites overrides too. Rows and
// columns are captured by value, since the edit runs after this call has returned.
SceneEdit Grid(int rows, int columns) {
    return [rows, columns](ordered_json& scene) {
        for (ordered_json& component : LevelTemplate(scene)["components"]) {
            if (component["type"] == "LevelController") {
                component["fields"]["rowCount"] = rows;
                component["fields"]["columnCount"] = columns;
            }
        }
    };
}

// Replaces the whole scale list of the StartBlock child, in the order x, y, z. Negative and zero
// values go in as given, since they are what the cases test.
SceneEdit StartBlockScale(float x, float y, float z) {
    return [x, y, z](ordered_json& scene) {
        for (ordered_json& child : LevelTemplate(scene)["children"]) {
            if (child["name"] == "StartBlock") {
                child["scale"] = {x, y, z};
            }
        }
    };
}

/// The game's catalogue without the entries named in dropped, and with one the game never plays.
SceneEdit CatalogueWithout(std::vector<std::string> dropped) {
    // The list is captured by copy, since the edit outlives the argument it was made from.
    return [dropped](ordered_json& scene) {
        for (ordered_json& object : scene["objects"]) {
            if (object.value("name", "") != "AudioManager") {
                continue;
            }
            // Takes the catalogue from the object's first component, so the one with the sounds
            // must stay at index 0.
            ordered_json& sounds = object["components"][0]["fields"]["sounds"];
            // The innermost braces make a name and value pair, the next make an object of it, and
            // the outer ones a list holding that object: [{"name": "Unplayed"}]. The extra entry
            // shows that a name the game does not play is accepted.
            ordered_json kept = {{{"name", "Unplayed"}}};
            for (const ordered_json& entry : sounds) {
                if (std::ranges::find(dropped, entry["name"].get<std::string>()) == dropped.end()) {
                    kept.push_back(entry);
                }
            }
            // Replaced only after the loop, which is still reading the old list.
            sounds = kept;
        }
    };
}

/// The fields of the first component of class type on object.
ordered_json& FieldsOf(ordered_json& object, const std::string& type) {
    // The result points into object, so adding or removing components afterwards would leave it
    // dangling.
    for (ordered_json& component : object["components"]) {
        if (component["type"] == type) {
            return component["fields"];
        }
    }
    throw std::runtime_error("no " + type + " on " + object.value("name", ""));
}

/// The first entry of list with this name.
ordered_json& Named(ordered_json& list, const std::string& name) {
    // value gives an empty name to entries without one, so unnamed entries are passed over instead
    // of causing an error.
    for (ordered_json& entry : list) {
        if (entry.value("name", "") == name) {
            return entry;
        }
    }
    throw std::runtime_error("nothing named " + name);
}

/// Sets a field of a component on a child of the Level template ("" is the template itself), in
/// the template and in every placed level that sets it otherwise, so every level plays it.
SceneEdit LevelField(std::string child, std::string type, std::string field, ordered_json value) {
    // Copies all four arguments into the edit, as the strings and the JSON value must live until a
    // case runs.
    return [=](ordered_json& scene) {
        ordered_json& level = LevelTemplate(scene);
        ordered_json& object = child.empty() ? level : Named(level["children"], child);
        // Indexing a mutable JSON object adds a missing key, so this also sets a field that the
        // template leaves out.
        FieldsOf(object, type)[field] = value;
        // The placed levels are the children of the root object Levels. An override there would
        // otherwise hide the template's new value.
        for (ordered_json& placed : Named(scene["objects"], "Levels")["children"]) {
            ordered_json& overrides = placed["overrides"];
            // contains is asked before each step down because indexing would create the missing
            // keys and give the level an override it did not have. A level without one is left to
            // take the template's value.
            if (overrides.contains(child) && overrides[child].contains(type) &&
                overrides[child][type].contains(field)) {
                overrides[child][type][field] = value;
            }
        }
    };
}

/// Sets a field of a component on a root object.
SceneEdit RootField(std::string object, std::string type, std::string field, ordered_json value) {
    return [=](ordered_json& scene) {
        FieldsOf(Named(scene["objects"], object), type)[field] = value;
    };
}

/// Renames a root object.
SceneEdit RenameRoot(std::string from, std::string to) {
    // Only the name changes; references that spell the old path are not rewritten.
    return [=](ordered_json& scene) { Named(scene["objects"], from)["name"] = to; };
}

/// Switches a root object off: it stays a legal reference but the game's lookup misses it.
SceneEdit SwitchOffRoot(std::string name) {
    return [=](ordered_json& scene) { Named(scene["objects"], name)["active"] = false; };
}

/// Whether every object of a dump stands at, turns by and is scaled by real numbers.
bool EveryPoseIsANumber(const ordered_json& dump, std::string& first) {
    // Stops at the first bad value and leaves the object's path and the key in first, such as
    // "/Levels/Level_01 position", for the caller's failure message. On success first is not
    // touched.
    for (const ordered_json& object : dump["objects"]) {
        for (const char* key : {"position", "localPosition", "euler", "localScale"}) {
            for (const ordered_json& value : object[key]) {
                // The JSON library writes NaN and infinity as null, so a null here is a broken
                // pose too. is_number comes first because get<double> throws on null.
                if (!value.is_number() || !std::isfinite(value.get<double>())) {
                    first = object["path"].get<std::string>() + " " + key;
                    return false;
                }
            }
        }
    }
    return true;
}

// Gives each test a folder of its own and runs the simulator in this process. out_ and err_ hold
// the text of the last Run only, so a test must check them before it runs again.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests apart when they run at the same time in separate
        // processes.
        folder_ = fs::temp_directory_path() /
                  ("hopstack-bad-input-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    // Runs even after a failed ASSERT in the test body, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(folder_); }

    int Run(const std::vector<std::string>& args) {
        // The streams live as long as the test, so without clearing them the one-line checks would
        // also see the errors of earlier runs.
        out_.str("");
        err_.str("");
        return RunSim(args, out_, err_);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = (folder_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is returned. An earlier file with the same name is replaced.
        std::ofstream(path) << text;
        return path;
    }
    // Parses the file anew on each call, so one case's edit cannot carry over into the next.
    static ordered_json GameScene() {
        std::ifstream in(kScene);
        return ordered_json::parse(in);
    }
    /// The error printed by the last run, which must be one line.
    std::string OneLineError() const {
        std::string message = err_.str();
        // The first newline must also be the last character, so a second line fails, and so does
        // text with no newline.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        return message;
    }

    fs::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// Runs each scene for two frames. A bad one must exit with 2 and print a single line that starts
// with the scene's path and holds the expected parts; a legal one needs only status 0. Some legal
// cases sit right beside the bad ones, so a check that grows too strict fails here as well.
TEST_F(BadInputTest, BadSceneFileExitsTwoNamingWhatAndWhereAndLegalEdgesLoad) {
    struct Case {
        const char* name;
        std::string text;  // a scene of its own, or empty for the game's scene changed by edit
        SceneEdit edit;
        std::vector<std::string> expected;  // empty: the scene is legal and loads
    };
    // Column 27 in the syntax error is the brace after the trailing comma, where the parser wanted
    // another name. The grid limit counts rows times columns: 20 x 20 = 400 passes and 21 x 20 =
    // 420 does not. 100000 x 100000 is 10000000000, which a 32-bit product would wrap to
    // 1410065408, so the full number in the message shows that the product was taken in a wider
    // type. A grid with no rows or with negative columns is legal.
    const std::vector<Case> cases = {
        {"syntax error",
         R"({"objects": [{"name": "A",}]})",
         {},
         {": malformed JSON: ", "column 27"}},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [
             {"type": "RigidBody", "fields": {"mass": "heavy"}}]}]})",
         {},
         {": objects[0].components[0].fields.mass: expected a number"}},
        {"missing reference",
         R"({"objects": [{"name": "A", "components": [
             {"type": "PlayerController", "fields": {"currentBlock": "/Nowhere/Block"}}]}]})",
         {},
         {": objects[0].components[0].fields.currentBlock: reference \"/Nowhere/Block\" names "
          "no object"}},
        {"dangling reference into a template",
         R"({"templates": [{"name": "Ball"}], "objects": [{"name": "A", "components": [
             {"type": "PlayerController", "fields": {"ballPrefab": "#Ball/Body"}}]}]})",
         {},
         {": objects[0].components[0].fields.ballPrefab: reference \"#Ball/Body\" names no "
          "object"}},
        {"reference to an object without the component",
         R"({"objects": [{"name": "A", "components": [
             {"type": "PlayerController", "fields": {"levelController": "/A"}}]}]})",
         {},
         {": objects[0].components[0].fields.levelController: \"/A\" has no LevelController "
          "component"}},
        {"negative block size",
         "",
         StartBlockScale(-3.0f, 1.0f, 3.0f),
         {"the starting block /Levels/Level_01/StartBlock must have a size above 0 along every "
          "axis, not [-3, 1, 3]"}},
        {"flat block", "", StartBlockScale(3.0f, 0.0f, 3.0f), {"/StartBlock must have a size"}},
        {"grid over the limit",
         "",
         Grid(21, 20),
         {"level /Levels/Level_01: an army grid of 21 x 20 = 420 units is over the limit of 400 "
          "a side"}},
        {"grid far over the limit, past 32 bits",
         "",
         Grid(100000, 100000),
         {"= 10000000000 units is over the limit"}},
        {"catalogue without a name the game plays",
         "",
         CatalogueWithout({"Jump"}),
         {": objects[9].components[0]: sounds has no entry named \"Jump\", which the game "
          "plays"}},
        {"catalogue without two",
         "",
         CatalogueWithout({"Stacking_1", "Defeat"}),
         {"no entry named \"Stacking_1\", \"Defeat\", which"}},
        {"catalogue with every played name and one more", "", CatalogueWithout({}), {}},
        {"grid at the limit", "", Grid(20, 20), {}},
        {"no rows", "", Grid(0, 30), {}},
        {"negative columns", "", Grid(30, -2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // An empty text means the case edits the game's scene instead, so a case must fill in one
        // of the two; calling an empty edit would throw.
        if (text.empty()) {
            ordered_json scene = GameScene();
            c.edit(scene);
            text = scene.dump();
        }
        std::string path = Write("scene.json", text);
        int status = Run({"--memory-store", "--frames", "2", "--scene", path});
        // For a legal scene the error text is shown on failure but not checked, so a warning would
        // not fail the case.
        if (c.expected.empty()) {
            EXPECT_EQ(status, 0) << err_.str();
            continue;
        }
        EXPECT_EQ(status, 2);
        std::string message = OneLineError();
        // rfind from position 0 can only match at 0, so this tests how the message starts.
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        // Each part is looked for separately, so the wording between them, such as the JSON
        // library's own text, is not pinned down.
        for (const std::string& part : c.expected) {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

// Every scene that loads can end: a mutation of the game's scene is refused at load (one line
// naming the object and the field), loads with a warning line naming the level and the field
// (the value plays as it stands, so the level may run to the bound), or a perfect bot's level
// ends within the bound.
TEST_F(BadInputTest, EveryMutatedSceneIsRefusedWarnedAboutOrEndsInTime) {
    // Picks the checks for a case: Refused wants status 2 and one line, Warned wants status 0 and
    // a warning, Ends wants status 0, an empty error stream and a summary line for level 1.
    enum class Ending { Refused, Warned, Ends };
    struct Case {
        const char* name;
        SceneEdit edit;
        Ending ending;
        std::string expected;  // part of the refusal or the warning
    };
    const std::string player = "PlayerController";
    const std::string level = "LevelController";
    // The refused prefabs lead back to the component that copies them, so each copy would bring
    // another copier. The targets sit around the warning's edges: 0 is below 1 and 1001 is over
    // 1000, while 1 and 20 load without a warning. Block speeds are warned about at 0 and below; 4
    // is merely slow. The player's speed is looked for under Level_01 and the rival's under
    // Level_03.
    const std::vector<Case> cases = {
        {"unit prefab is the player itself",
         LevelField("Player", player, "ballPrefab", "#Level/Player"), Ending::Refused,
         "#Level/Player: PlayerController.ballPrefab copies #Level/Player, which holds this "
         "PlayerController again"},
        {"unit prefab is the player's own level",
         LevelField("Player", player, "ballPrefab", "#Level"), Ending::Refused,
         "#Level/Player: PlayerController.ballPrefab copies #Level, which holds this "
         "PlayerController"},
        {"starting block is the player",
         LevelField("Player", player, "currentBlock", "#Level/Player"), Ending::Refused,
         "PlayerController.currentBlock copies #Level/Player"},
        {"rival's unit prefab is the rival's level",
         LevelField("Rival", "AIController", "enemyPrefab", "#Level"), Ending::Refused,
         "AIController.enemyPrefab copies"},
        {"confetti is the game manager",
         RootField("GameManager", "GameManager", "confettiEffectPrefab", "/GameManager"),
         Ending::Refused, "/GameManager: GameManager.confettiEffectPrefab copies /GameManager"},
        {"unit prefab whose units copy the player",
         [](ordered_json& scene) {
             // Builds a loop through two prefabs: the player in Level copies Spectator, and the
             // GameManager added to Spectator copies Level. Neither reference leads straight back
             // to its own holder, so the check has to follow references from one prefab into the
             // next.
             LevelField("Player", "PlayerController", "ballPrefab", "#Spectator")(scene);
             Named(scene["templates"], "Spectator")["components"].push_back(
                 {{"type", "GameManager"}, {"fields", {{"confettiEffectPrefab", "#Level"}}}});
         },
         Ending::Refused,
         "#Spectator: GameManager.confettiEffectPrefab copies #Level, which holds #Level/Player "
         "whose PlayerController.ballPrefab copies #Spectator, which holds this GameManager"},
        {"empty level list",
         RootField("GameManager", "LevelCreator", "levels", ordered_json::array()), Ending::Refused,
         ": LevelCreator.levels is empty: there is no level to play"},
        {"no camera of the clash", RenameRoot("CM_Clash", "CM_Clsah"), Ending::Refused,
         ": no active object named \"CM_Clash\" with a VirtualCamera"},
        {"rising camera switched off", SwitchOffRoot("CM_RisingStack"), Ending::Refused,
         ": no active object named \"CM_RisingStack\" with a VirtualCamera"},
        {"no stack follower", SwitchOffRoot("StackFollower"), Ending::Refused,
         ": no active object named \"StackFollower\""},
        {"no level creator",
         [](ordered_json& scene) {
             ordered_json& components = Named(scene["objects"], "GameManager")["components"];
             // Drops the object's second component by position, which must be the LevelCreator for
             // the expected message to appear.
             components.erase(components.begin() + 1);
         },
         Ending::Refused, ": no active LevelCreator"},
        {"target of 0", LevelField("", level, "targetStackBlockCount", 0), Ending::Warned,
         "warning: level /Levels/Level_01: LevelController.targetStackBlockCount 0 is below 1"},
        {"target of -5", LevelField("", level, "targetStackBlockCount", -5), Ending::Warned,
         "targetStackBlockCount -5 is below 1"},
        {"target of 2147483647", LevelField("", level, "targetStackBlockCount", 2147483647),
         Ending::Warned, "LevelController.targetStackBlockCount 2147483647 is over 1000 taps"},
        {"target just past the warning's edge",
         LevelField("", level, "targetStackBlockCount", 1001), Ending::Warned,
         "targetStackBlockCount 1001 is over 1000 taps"},
        {"block speed of 0", LevelField("Player", player, "blockMovementSpeed", 0), Ending::Warned,
         "level /Levels/Level_01: PlayerController.blockMovementSpeed 0 is not above 0"},
        {"block speed below 0", LevelField("Player", player, "blockMovementSpeed", -3),
         Ending::Warned, "PlayerController.blockMovementSpeed -3 is not above 0"},
        {"layout 2", LevelField("Player", player, "stackingDirectionIndex", 2), Ending::Warned,
         "level /Levels/Level_01: PlayerController.stackingDirectionIndex 2 is neither 0"},
        {"rival's block speed of 0", LevelField("Rival", "AIController", "blockMovementSpeed", 0),
         Ending::Warned,
         "level /Levels/Level_03: AIController.blockMovementSpeed 0 is not above 0"},
        {"layout -1", LevelField("Player", player, "stackingDirectionIndex", -1), Ending::Warned,
         "stackingDirectionIndex -1 is neither"},
        {"the game's own scene", [](ordered_json&) {}, Ending::Ends, ""},
        {"target of 1", LevelField("", level, "targetStackBlockCount", 1), Ending::Ends, ""},
        {"target of 20", LevelField("", level, "targetStackBlockCount", 20), Ending::Ends, ""},
        {"slow block", LevelField("Player", player, "blockMovementSpeed", 4), Ending::Ends, ""},
        {"no army", Grid(0, 0), Ending::Ends, ""},
        {"largest army", Grid(20, 20), Ending::Ends, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ordered_json scene = GameScene();
        c.edit(scene);
        std::string path = Write("scene.json", scene.dump());
        // The run goes on until the level is finished, so --max-seconds is what stops a level that
        // cannot be won.
        int status = Run({"--memory-store", "--scene", path, "--bot", "1", "--until-finished",
                          "--max-seconds", "60", "--summary"});
        std::string message = err_.str();
        // A refusal must be the only line, so its newline is checked; the number of warning lines
        // further down is left open.
        if (c.ending == Ending::Refused) {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            continue;
        }
        // A warning does not change the exit status, even for a level that runs to the bound.
        EXPECT_EQ(status, 0) << message;
        if (c.ending == Ending::Warned) {
            // The first line must place the trouble at an object index; the expected part may
            // stand in a later line.
            EXPECT_EQ(message.rfind(path + ": objects[", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            continue;
        }
        // Stopping at the bound also writes to the error stream, so an empty one shows that the
        // level ended by itself.
        EXPECT_EQ(message, "") << "no warning, and no stop at the bound";
        EXPECT_NE(out_.str().find("level 1 "), std::string::npos) << out_.str();
    }
}

// Covers both ends of the range. Frame times that are not above 0, not finite or not numbers are
// refused with status 2; huge but finite ones are accepted and shortened.
TEST_F(BadInputTest, AbsurdFrameTimesAreRefusedWithOneLineOrClampedLeavingRealPoses) {
    struct Refused {
        std::vector<std::string> args;
        const char* expected;
    };
    // The three scripts differ only in dt. The last one uses a string, since JSON has no number
    // for NaN.
    const std::string zero = Write("zero.json", R"([{"frame": 3, "dt": 0}])");
    const std::string negative = Write("negative.json", R"([{"frame": 3, "dt": -0.5}])");
    const std::string text = Write("text.json", R"([{"frame": 3, "dt": "NaN"}])");
    // nan and inf matter because C's number parsing accepts those words, so turning away
    // unreadable text is not enough. Script errors name the file and the entry's index, as in
    // [0].dt.
    const std::vector<Refused> refused = {
        {{"--dt", "-0.016"}, "hopstack sim: --dt -0.016: expected seconds above 0"},
        {{"--dt", "nan"}, "hopstack sim: --dt nan: expected seconds"},
        {{"--dt", "inf"}, "hopstack sim: --dt inf: expected seconds"},
        {{"--frame-time", "0.016"}, "hopstack sim: unknown option --frame-time"},
        {{"--input", zero}, "zero.json: [0].dt: expected a frame time above 0 seconds"},
        {{"--input", negative}, "negative.json: [0].dt: expected a frame time above 0 seconds"},
        {{"--input", text}, "text.json: [0].dt: expected a frame time above 0 seconds"},
    };
    for (const Refused& c : refused) {
        // The shared options are valid by themselves, so the status of 2 comes from the case's own
        // option.
        std::vector<std::string> args = {"--memory-store", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2) << c.args[0];
        EXPECT_NE(OneLineError().find(c.expected), std::string::npos) << err_.str();
    }

    // A script may ask for any frame time above 0: ten seconds, or more than a float holds, are
    // each one longest frame of 1/3 s, through stacking, march and battle.
    constexpr int kFrames = 900;
    ordered_json script = ordered_json::array();
    for (int frame = 0; frame < kFrames; ++frame) {
        // Odd frames ask for ten seconds and even ones for 1e300, which a double holds but a
        // float, whose largest value is near 3.4e38, does not. The limit must therefore be applied
        // before the time is narrowed to a float.
        script.push_back({{"frame", frame}, {"dt", frame % 2 ? 10.0 : 1e300}});
    }
    const std::string dump = (folder_ / "dump.json").string();
    // ASSERT ends the test here on failure, since the code below parses the dump this run writes.
    ASSERT_EQ(Run({"--memory-store", "--bot", "1", "--frames", std::to_string(kFrames), "--input",
                   Write("long.json", script.dump()), "--dump", dump}),
              0)
        << err_.str();
    std::ifstream in(dump);
    ordered_json state = ordered_json::parse(in);
    // 900 frames of 1/3 s come to 300 s. The tolerance leaves room for rounding over that many
    // additions.
    EXPECT_NEAR(state["time"].get<double>(), kFrames / 3.0, 1e-6);
    std::string first;
    EXPECT_TRUE(EveryPoseIsANumber(state, first)) << first;
}

// The runtime under the desktop and web loops takes the measured frame time as it comes.
TEST_F(BadInputTest, RuntimeTakesNoTimeFromAFrameTimeBelowZeroOrNotANumber) {
    // Without RunSim the test takes the steps to a first frame itself: register the component
    // types, read the scene file, then load it.
    RegisterAllComponents();
    std::string error;
    std::unique_ptr<SceneFile> file = SceneFile::Read(kScene, error);
    ASSERT_TRUE(file) << error;
    MemoryStore store;
    // Declared after file and store, so it is destroyed before them and cannot outlive what it was
    // given.
    Runtime runtime(*file, store, 1);
    ASSERT_TRUE(runtime.Load(error)) << error;
    // Queued before the first frame, so the start click is already waiting when the odd frame
    // times begin.
    runtime.GetInput().QueueButtonClick("StartGame");
    // advance is how far the game clock must move in one call with frameTime.
    struct Case {
        double frameTime;
        double advance;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity advances nothing, unlike a long finite frame, which is cut to 1/3 s.
    const std::vector<Case> cases = {
        {0.0, 0.0}, {-1.0, 0.0}, {nan, 0.0}, {-inf, 0.0}, {inf, 0.0}, {10.0, 1.0 / 3.0},
    };
    // The cases are interleaved so that the bad times fall between real steps. Of the 180 frames
    // only the 30 with 10.0 move the clock, 10 s in all.
    for (int round = 0; round < 30; ++round) {
        for (const Case& c : cases) {
            double before = runtime.Time();
            ASSERT_TRUE(runtime.Frame(c.frameTime, error)) << error;
            // A NaN difference fails this too, so a clock spoiled by one call is caught at that
            // call.
            ASSERT_NEAR(runtime.Time() - before, c.advance, 1e-9) << c.frameTime;
        }
    }
    for (ObjectId id : runtime.GetScene().ObjectsInCreationOrder()) {
        const SceneObject* object = runtime.GetScene().Get(id);
        // An id without an object counts as the zero vector and passes. That also keeps the
        // message below from using a null pointer, as it is built only when the check fails.
        Vec3 at = object ? object->Position() : Vec3{};
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
            << object->Path();
    }
}

}  // namespace
}  // namespace hop
