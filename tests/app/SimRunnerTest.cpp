#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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
        {"--scene", "/nonexistent/scene.json"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << args[0];
        std::string message = err_.str();
        EXPECT_FALSE(message.empty()) << args[0];
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

TEST_F(SimRunnerTest, BadSceneAndScriptFilesNameWhereTheFaultIs) {
    std::string scene = Write("bad.json", R"({"objects": [{"name": "A", "scale": "big"}]})");
    EXPECT_EQ(Run({"--memory-store", "--scene", scene, "--frames", "1"}), 2);
    EXPECT_NE(err_.str().find("bad.json: objects[0].scale: expected [x, y, z]"), std::string::npos)
        << err_.str();

    std::string script = Write("script.json", R"([{"frame": 3, "press": "here"}])");
    EXPECT_EQ(Run({"--memory-store", "--input", script, "--frames", "1"}), 2);
    EXPECT_NE(err_.str().find("script.json: [0].press: expected [x, y] or true"), std::string::npos)
        << err_.str();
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

    auto recorded = nlohmann::json::parse(Read(PathOf("ra.json")));
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0]["press"], true);
    EXPECT_EQ(recorded[1]["button"], "StartGame");
    EXPECT_EQ(recorded[2]["frame"], 9);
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
