#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/ContentHash.h"
#include "app/sim/SimRunner.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

class SimRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("hopstack-sim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return RunSim(args, out_, err_);
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name)) << text;
        return PathOf(name);
    }
    static std::string Read(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SimRunnerTest, BadArgumentsExitTwoWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--dt", "0"},
        {"--dt", "abc"},
        {"--dt", "5"},
        {"--frames", "-1"},
        {"--set", "LevelCount"},
        {"--set", "LevelCount=99999999999"},
        {"--seed"},
        {"--store", "x.db", "--memory-store"},
        {"--frames", "10", "--until-finished"},
        {"--levels", "0"},
        {"--size", "540"},
        {"--size", "8x960"},
        {"--size", "540x960px"},
        {"--scene", "/nonexistent/scene.json"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << args[0];
        std::string message = err_.str();
        EXPECT_FALSE(message.empty()) << args[0];
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

TEST_F(SimRunnerTest, BadSceneAndScriptFilesExitTwoNamingWhereInOneLine) {
    struct Case {
        const char* name;
        const char* flag;
        const char* text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"scene value of the wrong kind",
         "--scene",
         R"({"objects": [{"name": "A", "scale": "big"}]})",
         {": objects[0].scale: expected [x, y, z]"}},
        {"script value of the wrong kind",
         "--input",
         R"([{"frame": 3, "press": "here"}])",
         {": [0].press: expected [x, y] or true"}},
        // Found by the fuzzers: a number too large for a double ended the program with an
        // uncaught exception instead of being a bad file.
        {"scene number beyond a double",
         "--scene",
         R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         {": malformed JSON: ", "number overflow"}},
        {"scene number beyond a double, negative",
         "--scene",
         R"({"objects": [{"name": "A", "scale": [1, -1e999, 1]}]})",
         {": malformed JSON: ", "number overflow"}},
        {"script number beyond a double",
         "--input",
         R"([{"frame": 1, "press": [1e400, 2]}])",
         {": malformed JSON: ", "number overflow"}},
        {"script frame time beyond a double",
         "--input",
         R"([{"frame": 1, "dt": 12e345}])",
         {": malformed JSON: ", "number overflow"}},
        // Found by the input-script fuzzer: a point beyond the float range was read as infinity,
        // which --record wrote as null, so the recording could not be replayed.
        {"script point beyond a float",
         "--input",
         R"([{"frame": 1, "down": [10.5, 1e308]}])",
         {": [0].down[1]: number out of range"}},
        // Found by both fuzzers: a key or name with a control character in it (a newline) was
        // quoted as it was, and the one-line message became two.
        {"scene key with a newline",
         "--scene",
         R"({"objects": [{"name": "A", "comp\nents": []}]})",
         {R"(: objects[0].comp\nents: unknown key)"}},
        {"scene name with control characters",
         "--scene",
         R"({"objects": [{"name": "A", "components": [{"type": "Box\u001b\t"}]}]})",
         {R"(: objects[0].components[0].type: unknown component "Box\x1b\t")"}},
        {"script key with a newline",
         "--input",
         R"([{"frame": 1, "\nown": [1, 2]}])",
         {R"(: [0].\nown: unknown key (expected press, down, up, button or dt))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("file.json", c.text);
        EXPECT_EQ(Run({"--memory-store", "--frames", "1", c.flag, path}), 2);
        std::string message = err_.str();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        for (const std::string& part : c.expected) {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

TEST_F(SimRunnerTest, SameSeedAndInputGiveTheSameDump) {
    std::string script = Write("input.json", R"([{"frame": 2, "press": true},
        {"frame": 5, "button": "StartGame"}, {"frame": 9, "press": [10, 20]},
        {"frame": 112, "press": true}])");
    auto runOnce = [&](const std::string& dump, const std::string& record) {
        return Run({"--scene", kScene, "--memory-store", "--seed", "7", "--frames", "150",
                    "--input", script, "--dump", dump, "--record", record, "--set",
                    "LevelCount=2"});
    };
    ASSERT_EQ(runOnce(PathOf("a.json"), PathOf("ra.json")), 0) << err_.str();
    ASSERT_EQ(runOnce(PathOf("b.json"), PathOf("rb.json")), 0) << err_.str();
    std::string first = Read(PathOf("a.json"));
    EXPECT_EQ(first, Read(PathOf("b.json")));

    auto dump = nlohmann::json::parse(first);
    EXPECT_EQ(dump["frame"], 150);
    EXPECT_NEAR(dump["time"].get<double>(), 2.5, 1e-9);
    EXPECT_EQ(dump["store"]["LevelCount"], 2);
    int fallingPieces = 0;
    for (const auto& object : dump["objects"]) {
        // Fighter units have bodies too; a falling piece is a block with one.
        bool isUnit = false;
        for (const auto& component : object["components"]) {
            isUnit |= component["type"] == "Ball" || component["type"] == "Enemy";
        }
        for (const auto& component : object["components"]) {
            if (component["type"] == "RigidBody" && !isUnit) {
                ++fallingPieces;
                EXPECT_LT(object["position"][1].get<double>(), 0.5) << "the piece fell";
            }
            if (component["type"] == "PlayerController" && object["activeInHierarchy"] == true) {
                EXPECT_EQ(component["fields"]["stackCounter"], 2) << "two taps after the start";
            }
        }
    }
    EXPECT_EQ(fallingPieces, 1);

    auto recorded = nlohmann::json::parse(Read(PathOf("ra.json")))["events"];
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0]["press"], true);
    EXPECT_EQ(recorded[1]["button"], "StartGame");
    EXPECT_EQ(recorded[2]["frame"], 9);
}

TEST_F(SimRunnerTest, DumpEndsWithTheCameraFramedForTheSizeAndNothingElseChanges) {
    auto dumpAt = [&](const std::vector<std::string>& size, const std::string& name) {
        std::vector<std::string> args = {"--scene",  kScene, "--memory-store", "--bot",     "1",
                                         "--frames", "200",  "--dump",         PathOf(name)};
        args.insert(args.end(), size.begin(), size.end());
        EXPECT_EQ(Run(args), 0) << err_.str();
        return nlohmann::ordered_json::parse(Read(PathOf(name)));
    };
    nlohmann::ordered_json tall = dumpAt({"--size", "390x844"}, "tall.json");
    nlohmann::ordered_json usual = dumpAt({}, "usual.json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : tall.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"frame", "time", "objects", "store", "events", "camera"}));
    const auto& camera = tall["camera"];
    EXPECT_NEAR(camera["aspect"].get<double>(), 390.0 / 844.0, 1e-6);
    EXPECT_NEAR(usual["camera"]["aspect"].get<double>(), 540.0 / 960.0, 1e-6);
    EXPECT_EQ(camera["fieldOfView"], 60.0);
    double length = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        double part = camera["rotation"][i].get<double>();
        length += part * part;
        EXPECT_NEAR(part, usual["camera"]["rotation"][i].get<double>(), 1e-4)
            << "the angle is the camera's own";
    }
    EXPECT_NEAR(length, 1.0, 1e-5) << "a unit quaternion";
    EXPECT_NE(camera["position"], usual["camera"]["position"]) << "a narrower picture moves it";
    tall.erase("camera");
    usual.erase("camera");
    EXPECT_EQ(tall.dump(), usual.dump()) << "the size changes the picture, never the game";
}

TEST_F(SimRunnerTest, UntilFinishedStopsAtMaxSecondsWithoutAnOutcome) {
    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--until-finished", "--max-seconds", "1",
                   "--summary", "--dump", PathOf("d.json")}),
              0)
        << err_.str();
    auto dump = nlohmann::json::parse(Read(PathOf("d.json")));
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_NE(out_.str().find("none"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("frames 60 "), std::string::npos) << out_.str();
    EXPECT_NE(err_.str().find("reached --max-seconds 1 of game time"), std::string::npos);
}

// A recording holds its seed: replayed with another one, a won game could play out as lost.
TEST_F(SimRunnerTest, ARecordingReplaysWithItsOwnSeedUnlessOneIsGiven) {
    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--bot", "0.97", "--seed", "11", "--record",
                   PathOf("r.json"), "--dump", PathOf("played.json")}),
              0)
        << err_.str();
    auto recorded = nlohmann::json::parse(Read(PathOf("r.json")));
    EXPECT_EQ(recorded["seed"], "11");
    EXPECT_EQ(recorded["scene"], HashFileContents(kScene));
    std::string bareList = Write("bare.json", recorded["events"].dump());
    auto replay = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--scene", kScene, "--memory-store", "--dump", PathOf("d.json")});
        EXPECT_EQ(Run(args), 0) << err_.str();
        EXPECT_EQ(err_.str(), "") << "the scene is the one recorded";
        return Read(PathOf("d.json"));
    };
    std::string played = Read(PathOf("played.json"));
    // Dumps are compared whole: a failing EXPECT_EQ would diff megabytes line by line.
    EXPECT_TRUE(replay({"--input", PathOf("r.json")}) == played) << "replayed as recorded";
    std::string seed12 = replay({"--input", PathOf("r.json"), "--seed", "12"});
    EXPECT_FALSE(seed12 == played) << "the seed changes the game";
    EXPECT_TRUE(replay({"--input", bareList, "--seed", "12"}) == seed12) << "--seed was used";
}

TEST_F(SimRunnerTest, AReplayOnAnotherSceneFileSaysSoInOneLineAndStillPlays) {
    std::string script = Write("input.json", R"([{"frame": 5, "button": "StartGame"}])");
    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--frames", "90", "--input", script,
                   "--record", PathOf("r.json"), "--dump", PathOf("played.json")}),
              0)
        << err_.str();
    // The same objects in other bytes: the hash tells files apart, not what they build.
    std::string otherScene = Write("scene.json", Read(kScene) + "\n");
    ASSERT_EQ(Run({"--scene", otherScene, "--memory-store", "--frames", "90", "--input",
                   PathOf("r.json"), "--dump", PathOf("replayed.json")}),
              0)
        << err_.str();
    std::string note = err_.str();
    EXPECT_EQ(note.rfind("hopstack sim: " + PathOf("r.json") +
                             " was recorded with another scene file (" + HashFileContents(kScene),
                         0),
              0u)
        << note;
    EXPECT_EQ(note.find('\n'), note.size() - 1) << note;
    EXPECT_TRUE(Read(PathOf("replayed.json")) == Read(PathOf("played.json"))) << "it still played";
}

// With the bot at 1 the first two levels take 26.7 and 24.3 s of game time: a bound of 30 s on
// the whole run stopped the second level short.
TEST_F(SimRunnerTest, MaxSecondsBoundsEachLevelAndSaysWhenItStoppedTheRun) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> outcomes;
        std::string note;
    };
    const std::vector<Case> cases = {
        {{"--levels", "2", "--max-seconds", "30"}, {"won", "won"}, ""},
        {{"--levels", "2", "--max-seconds", "20"},
         {"none"},
         "hopstack sim: stopped in the run's level 1 of 2: it reached --max-seconds 20 of game "
         "time\n"},
        {{"--levels", "2"}, {"won", "won"}, ""},
        {{"--frames", "600"}, {"none"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"--scene", kScene, "--memory-store",
                                         "--bot",   "1",    "--summary"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(args), 0) << err_.str();
        std::vector<std::string> outcomes;
        std::istringstream lines(out_.str());
        for (std::string level, number, outcome, rest; lines >> level >> number >> outcome;) {
            outcomes.push_back(outcome);
            std::getline(lines, rest);
        }
        EXPECT_EQ(outcomes, c.outcomes) << out_.str();
        EXPECT_EQ(err_.str(), c.note);
    }
}

/// The value after a word of a summary line ("" when the word is missing).
std::string FieldAfter(const std::string& line, const std::string& word) {
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        if (w == word) {
            words >> w;
            return w;
        }
    }
    return "";
}

TEST_F(SimRunnerTest, SummaryTellsWhenTheStackingEndedAndHowManyReachedTheField) {
    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--bot", "1", "--seed", "3", "--summary"}),
              0);
    std::string won = out_.str();
    EXPECT_EQ(won.rfind("level 1 won ", 0), 0u) << won;
    EXPECT_EQ(FieldAfter(won, "army"), "25") << won;
    // Nobody falls from a perfect tower, so the whole army reaches the field.
    EXPECT_EQ(FieldAfter(won, "field"), "25") << won;
    EXPECT_EQ(FieldAfter(won, "rival-fallen"), "0") << won;
    double seconds = std::stod(FieldAfter(won, "seconds"));
    double outcome = std::stod(FieldAfter(won, "outcome-seconds"));
    double stacked = std::stod(FieldAfter(won, "stacked-seconds"));
    EXPECT_NEAR(outcome, seconds - 4.0, 1e-3) << "the run goes on 4 s after the outcome";
    // Eight taps at one approach each, then the 2 s pause and the march before any battle.
    EXPECT_GT(stacked, 8.0) << won;
    EXPECT_GT(outcome, stacked + 2.0) << won;
    EXPECT_EQ(won.find(" wall-ms "), won.rfind(' ', won.rfind(' ') - 1)) << "wall-ms stays last";

    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--bot", "0", "--seed", "3", "--summary"}),
              0);
    std::string lost = out_.str();
    EXPECT_EQ(lost.rfind("level 1 lost ", 0), 0u) << lost;
    EXPECT_EQ(FieldAfter(lost, "stacked-seconds"), "-") << lost;
    EXPECT_EQ(FieldAfter(lost, "field"), "-") << lost;
    EXPECT_NE(FieldAfter(lost, "outcome-seconds"), "-") << lost;
}

TEST_F(SimRunnerTest, StoreFilePersistsBetweenRuns) {
    std::string store = PathOf("progress.db");
    ASSERT_EQ(
        Run({"--scene", kScene, "--store", store, "--frames", "1", "--set", "DiamondCount=40"}), 0)
        << err_.str();
    ASSERT_EQ(
        Run({"--scene", kScene, "--store", store, "--frames", "1", "--dump", PathOf("d.json")}), 0)
        << err_.str();
    auto dump = nlohmann::json::parse(Read(PathOf("d.json")));
    EXPECT_EQ(dump["store"]["DiamondCount"], 40);
}

}  // namespace
}  // namespace hop
