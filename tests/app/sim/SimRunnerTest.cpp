/*
 * Runs the simulator through RunSim with the arguments of a command line, and judges it by its
 * exit status, its two output streams and the files it writes. The fixture gives each test a
 * temporary folder and keeps the output of the latest run. Tests of refusals expect status 2 and a
 * single line on the error stream; the others play the game's scene and read back dumps,
 * recordings and summary lines. Free functions between the tests build scene and script texts of
 * an exact size or depth for the test of the limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/ContentHash.h"
#include "app/sim/SimRunner.h"
#include "engine/platform/BuildVersion.h"
#include "engine/platform/Runtime.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

class SimRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests running side by side do not
        // delete each other's files.
        folder_ =
            fs::temp_directory_path() /
            ("hopstack-sim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so out_ and err_ hold the latest run's output alone. A
        // test that compares two runs must copy the text before the next call.
        out_.str("");
        err_.str("");
        return RunSim(args, out_, err_);
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the path is handed to a run. Writing to the same name again replaces the old
        // content.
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
    // Arguments are refused here for several reasons: an unknown flag, a missing value, a value
    // that is no number or is out of range (99999999999 does not fit in 32 bits), or two flags
    // that exclude each other, such as --store with --memory-store. HOPSTACK_SOURCE_DIR serves as
    // a path that exists but is a folder.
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
        {"--set", "Level\nCount"},
        {"--scene", HOPSTACK_SOURCE_DIR},
        {"--input", HOPSTACK_SOURCE_DIR},
        {"--dump", HOPSTACK_SOURCE_DIR},
        {"--record", HOPSTACK_SOURCE_DIR},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << args[0];
        std::string message = err_.str();
        // Needed beside the next check, which wants the first line break to be the last character:
        // in an empty message find gives npos and size() - 1 wraps to the same value, so silence
        // would pass as one line.
        EXPECT_FALSE(message.empty()) << args[0];
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
    Run({"--scene", HOPSTACK_SOURCE_DIR});
    EXPECT_NE(err_.str().find(": the scene file is a folder, not a file"), std::string::npos)
        << err_.str();
    // Refused before the run, not after it has played the level (which --summary would show).
    EXPECT_EQ(Run({"--memory-store", "--bot", "1", "--summary", "--dump", HOPSTACK_SOURCE_DIR}), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("is a folder, not a file to write"), std::string::npos) << err_.str();
    // In the raw string below, \n is a backslash and an n: the break in the argument must come out
    // escaped, or the message would take two lines.
    Run({"--set", "Level\nCount"});
    EXPECT_NE(err_.str().find(R"(--set Level\nCount: expected KEY=INT)"), std::string::npos)
        << err_.str();
}

TEST_F(SimRunnerTest, BadSceneAndScriptFilesExitTwoNamingWhereInOneLine) {
    // One bad file: text is written to disk and passed with flag, and each part in expected must
    // occur in the message.
    struct Case {
        const char* name;
        const char* flag;
        std::string text;
        std::vector<std::string> expected;
    };
    // The large numbers test two different bounds. 1e400 is beyond a double, whose largest value
    // is about 1.8e308, and fails as malformed JSON; 1e308 fits a double but not a float, which
    // ends near 3.4e38, and is refused with its place, [0].down[1]. Where a case lists two parts,
    // the text between them is left open.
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
        // The JSON library's own message named no place for these.
        {"placed template with a name that is not a string",
         "--scene",
         R"({"templates": [{"name": "T"}], "objects": [{"instance": "#T", "name": 5}]})",
         {": objects[0].name: expected a non-empty name"}},
        {"child added by an override with a name that is not a string",
         "--scene",
         R"({"templates": [{"name": "T"}], "objects": [{"instance": "#T", "name": "A",
             "overrides": {"": {"children": [{"name": ["x"]}]}}}]})",
         {": objects[0].children[0].name: expected a non-empty name"}},
        {"list where an object is expected, in a template's children",
         "--scene",
         R"({"templates": [{"name": "T", "children": [[1]]}], "objects": [
             {"instance": "#T", "name": "A", "overrides": {"X": {}}}]})",
         {": templates[0].children[0]: expected an object"}},
        {"list where an object is expected, in an override's children",
         "--scene",
         R"({"templates": [{"name": "T"}], "objects": [{"instance": "#T", "name": "A",
             "overrides": {"": {"children": [[]]}}}]})",
         {": objects[0].children[0]: expected an object"}},
        {"template that places itself",
         "--scene",
         R"({"templates": [{"name": "Flag", "children": [{"instance": "#Flag", "name": "Again"}]}],
             "objects": [{"instance": "#Flag", "name": "F"}]})",
         {": templates[0].children[0].instance: template \"Flag\" places a copy of itself"}},
        {"reference with a trailing slash",
         "--scene",
         R"({"objects": [{"name": "Levels", "children": [{"name": "Level_01"}]}, {"name": "B",
             "components": [{"type": "PlayerController",
                             "fields": {"currentBlock": "/Levels/Level_01/"}}]}]})",
         {R"(: objects[1].components[0].fields.currentBlock: reference "/Levels/Level_01/" ends)"}},
        {"empty scene", "--scene", "{}", {": objects: the scene has no objects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("file.json", c.text);
        EXPECT_EQ(Run({"--memory-store", "--frames", "1", c.flag, path}), 2);
        std::string message = err_.str();
        // rfind from position 0 can match only at the start, so this is a starts-with test. It
        // also rules out an empty message, which the line check after it would let through.
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        for (const std::string& part : c.expected) {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

/// value inside depth lists: "[[[0]]]".
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + "0" +
           std::string(static_cast<size_t>(depth), ']');
}

/// A scene of count objects, each the child of the one before, the last with an empty list of
/// children.
std::string NestedObjects(int count) {
    // The depth is 2 + 2 * count: the outer object and its list, then an object and a list of
    // children for each turn. So 31 gives 64 and 32 gives 66.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        text += R"({"name": "A", "children": [)";
    }
    // Closes one pair more than the loop above opened, for the outer object and its list.
    for (int i = 0; i <= count; ++i) {
        text += "]}";
    }
    return text;
}

/// entry repeated count times, comma-separated.
std::string Repeated(const std::string& entry, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + entry;
    }
    return text;
}

/// A scene of count root objects.
std::string RootObjects(int count) {
    return R"({"objects": [)" + Repeated(R"({"name": "A"})", count) + "]}";
}

/// A scene of two objects holding count components between them.
std::string Components(int count) {
    auto object = [](int components) {
        return R"({"name": "A", "components": [)" + Repeated(R"({"type": "Text"})", components) +
               "]}";
    };
    // An odd count puts the extra component in the second object: 40001 becomes 20000 and 20001.
    // Neither object is over 40000 alone, so the limit trips only if components are added up
    // across objects.
    return R"({"objects": [)" + object(count / 2) + "," + object(count - count / 2) + "]}";
}

/// copies placed copies of a template whose one component's fields hold 10,002 values (the
/// template's own count too).
std::string CopiesOfLargeFields(int copies) {
    // With the template counted too, 198 copies make 199 * 10,002 = 1,990,398 values and 199
    // copies make 200 * 10,002 = 2,000,400, on either side of the limit of 2,000,000. The file
    // stays small because the values are written once.
    return R"({"templates": [{"name": "Big", "components": [{"type": "Text", "fields": {"x": [)" +
           Repeated("0", 10000) + R"(]}}]}], "objects": [)" +
           Repeated(R"({"instance": "#Big"})", copies) + "]}";
}

/// A scene whose one clip has count notes.
std::string ClipOfNotes(int count) {
    return R"({"clips": {"Tick": [)" +
           Repeated(R"({"wave": "sine", "from": 440, "seconds": 0.001})", count) +
           R"(]}, "objects": [{"name": "A"}]})";
}

/// text followed by spaces up to bytes.
std::string PaddedTo(std::string text, size_t bytes) {
    // JSON allows white space after the value, so the padding changes the size and not the
    // meaning. resize would cut a longer text, so text must not exceed bytes.
    text.resize(bytes, ' ');
    return text;
}

/// A script of count presses.
std::string Presses(int count) {
    // An entry is 27 characters, 28 with its comma, so 500,000 of them take about 14.0 million
    // bytes. That is below the 16 MiB file limit, so one more event is refused for the count and
    // not for the size.
    return "[" + Repeated(R"({"frame": 0, "press": true})", count) + "]";
}

// Each limit at its edge (the file loads, or fails on something else) and one past it (refused
// naming the limit); far past it, where the parse and the builder used to run out of stack or
// memory, it is refused the same way.
TEST_F(SimRunnerTest, FilesAtTheirLimitsLoadAndPastThemAreRefusedNamingTheLimit) {
    struct Case {
        const char* name;
        const char* flag;
        std::string text;
        std::vector<std::string> expected;  // empty: loads and runs
    };
    const std::string deep = "nested deeper than 64 lists and objects, the limit for the scene";
    const std::string deepScript =
        "nested deeper than 16 lists and objects, the limit for the input script";
    // The texts around Nested already open three levels in a scene (object, list, object) and two
    // in a script (list, object), so 61 and 14 reach 64 and 16 exactly. The column is that of the
    // first bracket too many: 39 characters come before the brackets in the scene, so the 62nd
    // stands in column 101; 23 come before them in the script, so the 15th stands in column 38.
    // The placed copies come to 1 + 200 + 200 * 200 = 40,201 objects from a short file.
    const std::vector<Case> cases = {
        {"scene nested to the limit",
         "--scene",
         R"({"objects": [{"name": "A", "position": )" + Nested(61) + "}]}",
         {": objects[0].position: expected [x, y, z]"}},
        {"scene nested past the limit",
         "--scene",
         R"({"objects": [{"name": "A", "position": )" + Nested(62) + "}]}",
         {": line 1, column 101: " + deep}},
        {"scene nested 100000 deep",
         "--scene",
         R"({"objects": [{"name": "A", "position": )" + Nested(100000) + "}]}",
         {deep}},
        {"objects nested to the limit", "--scene", NestedObjects(31), {}},
        {"objects nested past the limit", "--scene", NestedObjects(32), {deep}},
        {"10000 nested objects", "--scene", NestedObjects(10000), {deep}},
        {"objects at the limit", "--scene", RootObjects(20000), {}},
        {"objects past the limit",
         "--scene",
         RootObjects(20001),
         {": objects[20000]: more than 20000 objects, the limit for a scene file"}},
        {"placed copies past the limit",
         "--scene",
         R"({"templates": [{"name": "Row", "children": [)" + Repeated(R"({"name": "C"})", 200) +
             R"(]}, {"name": "Grid", "children": [)" + Repeated(R"({"instance": "#Row"})", 200) +
             R"(]}], "objects": [{"instance": "#Grid"}]})",
         {"more than 20000 objects, the limit for a scene file"}},
        {"components at the limit", "--scene", Components(40000), {}},
        {"components past the limit",
         "--scene",
         Components(40001),
         {": objects[1].components[20000]: more than 40000 components, the limit"}},
        {"field values of copies to the limit",
         "--scene",
         CopiesOfLargeFields(198),
         {": templates[0].components[0].fields.x: expected a number"}},
        {"field values of copies past the limit",
         "--scene",
         CopiesOfLargeFields(199),
         {": objects[198].components[0].fields: more than 2000000 field values, the limit"}},
        {"clip notes at the limit", "--scene", ClipOfNotes(256), {}},
        {"clip notes past the limit",
         "--scene",
         ClipOfNotes(257),
         {": clips.Tick: 257 notes is over the limit of 256 for a clip"}},
        {"scene file at the size limit", "--scene", PaddedTo(RootObjects(1), 4u << 20), {}},
        {"scene file past the size limit",
         "--scene",
         PaddedTo(RootObjects(1), (4u << 20) + 1),
         {": 4194305 bytes is over the limit of 4 MiB for the scene file"}},
        {"script nested to the limit",
         "--input",
         R"([{"frame": 1, "press": )" + Nested(14) + "}]",
         {": [0].press: expected [x, y] or true"}},
        {"script nested past the limit",
         "--input",
         R"([{"frame": 1, "press": )" + Nested(15) + "}]",
         {": line 1, column 38: " + deepScript}},
        {"script nested 100000 deep", "--input", Nested(100000), {deepScript}},
        {"script events at the limit", "--input", Presses(500000), {}},
        {"script events past the limit",
         "--input",
         Presses(500001),
         {": 500001 events is over the limit of 500000 for an input script"}},
        {"script file at the size limit", "--input", PaddedTo(Presses(1), 16u << 20), {}},
        {"script file past the size limit",
         "--input",
         PaddedTo(Presses(1), (16u << 20) + 1),
         {": 16777217 bytes is over the limit of 16 MiB for the input script"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("file.json", c.text);
        int status = Run({"--memory-store", "--frames", "1", c.flag, path});
        // Some cases at a limit still expect a message, since a deep list is no position or press.
        // They go on to the checks below and must fail for that reason, not for the depth.
        if (c.expected.empty()) {
            EXPECT_EQ(status, 0) << err_.str();
            continue;
        }
        EXPECT_EQ(status, 2);
        std::string message = err_.str();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message.substr(0, 300);
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message.substr(0, 300);
        for (const std::string& part : c.expected) {
            EXPECT_NE(message.find(part), std::string::npos) << message.substr(0, 300);
        }
    }
}

TEST_F(SimRunnerTest, SameSeedAndInputGiveTheSameDump) {
    // The press in frame 2 comes before the StartGame button in frame 5 and must not count as a
    // tap; those in frames 9 and 112 do, hence the stackCounter of 2 checked below.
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
    // Compared as text, so the order and format of the dump have to match too, not just the
    // values.
    EXPECT_EQ(first, Read(PathOf("b.json")));

    auto dump = nlohmann::json::parse(first);
    EXPECT_EQ(dump["frame"], 150);
    // 150 frames of 1/60 s, the step used when no --dt is given.
    EXPECT_NEAR(dump["time"].get<double>(), 2.5, 1e-9);
    EXPECT_EQ(dump["store"]["LevelCount"], 2);
    int fallingPieces = 0;
    for (const auto& object : dump["objects"]) {
        // Fighter units have bodies too; a falling piece is a block with one.
        bool isUnit = false;
        for (const auto& component : object["components"]) {
            isUnit |= component["type"] == "Ball" || component["type"] == "Enemy";
        }
        // A second pass, because the component that marks a unit may stand after its RigidBody in
        // the list.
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

    // The early press is recorded although it stacked nothing: the recording holds the input, not
    // its effect.
    auto recorded = nlohmann::json::parse(Read(PathOf("ra.json")))["events"];
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0]["press"], true);
    EXPECT_EQ(recorded[1]["button"], "StartGame");
    EXPECT_EQ(recorded[2]["frame"], 9);
}

TEST_F(SimRunnerTest, DumpEndsWithTheCameraFramedForTheSizeAndNothingElseChanges) {
    // The size flags are appended to a fixed command, so the two runs differ in nothing else but
    // the dump's name. ordered_json keeps the keys in file order, where nlohmann::json would sort
    // them and hide a camera that is not last.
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
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "stateHash", "objects", "store",
                                              "events", "camera"}));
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
    // With the camera taken out, the rest has to be the same text, stateHash and events included.
    tall.erase("camera");
    usual.erase("camera");
    EXPECT_EQ(tall.dump(), usual.dump()) << "the size changes the picture, never the game";
}

// A shot draws from an observer: the view has to follow the game there, as in a dump.
TEST_F(SimRunnerTest, AnObserverSeesTheViewFollowTheTower) {
    std::vector<float> eyeHeights;
    const FrameObserver observer = [&](Runtime& runtime, std::string&) {
        eyeHeights.push_back(runtime.View().eye.y);
        return true;
    };
    // Calls RunSim directly, since Run takes no observer. The streams are still empty because each
    // test gets a fixture of its own.
    ASSERT_EQ(RunSim({"--scene", kScene, "--memory-store", "--bot", "1", "--frames", "600"}, out_,
                     err_, observer),
              0)
        << err_.str();
    // Ends the test when no frame was seen, before front() and back() are called on an empty
    // vector.
    ASSERT_EQ(eyeHeights.size(), 600u);
    EXPECT_GT(eyeHeights.back(), eyeHeights.front() + 1.0f) << "rose with the tower";
}

TEST_F(SimRunnerTest, UntilFinishedStopsAtMaxSecondsWithoutAnOutcome) {
    // There is no bot and no script, so nobody starts the game and the time bound has to end the
    // run: 1 s at 1/60 s a frame is 60 frames. The status is still 0, with the reason on the error
    // stream.
    ASSERT_EQ(Run({"--scene", kScene, "--memory-store", "--until-finished", "--max-seconds", "1",
                   "--summary", "--dump", PathOf("d.json")}),
              0)
        << err_.str();
    auto dump = nlohmann::json::parse(Read(PathOf("d.json")));
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_NE(out_.str().find("none"), std::string::npos) << out_.str();
    // The space after 60 keeps 600 from matching.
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
    EXPECT_EQ(recorded["version"], std::string(BuildVersion()));
    EXPECT_EQ(recorded["seed"], "11");
    EXPECT_EQ(recorded["scene"], HashFileContents(kScene));
    // Just the events, without seed, version or scene: --input takes this form as well as the
    // whole recording.
    std::string bareList = Write("bare.json", recorded["events"].dump());
    // The input and seed come in through args and the rest is fixed. Each replay writes d.json
    // again, so its text is returned before the next one replaces it.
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
    // The bare list has no seed of its own, so equal dumps show that --seed 12 took the place of
    // the recorded 11.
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
    // The hash expected here is that of the scene the recording was made with, not of the one now
    // played.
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
    // 30 s is more than either level takes but less than the 51.0 s of both, so two wins show that
    // the bound starts anew with the second level. 20 s is too short for the first, which ends the
    // whole run: one outcome, none, and no line for level 2. 600 frames, or 10 s, also end without
    // an outcome, but that is the length asked for, so there is no note.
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
        // Takes the first three words of a line, such as level 1 won, and getline drops the rest.
        // Without that the next turn would read on in the middle of the line.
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
    // Words are compared whole, so asking for seconds does not stop at outcome-seconds or
    // stacked-seconds.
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
    // stod throws on the "-" that stands for a missing time, so a won run without these times
    // fails the test.
    double seconds = std::stod(FieldAfter(won, "seconds"));
    double outcome = std::stod(FieldAfter(won, "outcome-seconds"));
    double stacked = std::stod(FieldAfter(won, "stacked-seconds"));
    EXPECT_NEAR(outcome, seconds - 4.0, 1e-3) << "the run goes on 4 s after the outcome";
    // Eight taps at one approach each, then the 2 s pause and the march before any battle.
    EXPECT_GT(stacked, 8.0) << won;
    EXPECT_GT(outcome, stacked + 2.0) << won;
    // The last space stands before the value of wall-ms and the one before it in front of the
    // word, so find has to hit the second-last space. In "a 1 wall-ms 5" both sides give 3.
    EXPECT_EQ(won.find(" wall-ms "), won.rfind(' ', won.rfind(' ') - 1)) << "wall-ms stays last";

    // With the bot at 0 the level is lost without the stacking having ended, so its time and the
    // count on the field are "-", while the outcome still has a time.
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
    // This run sets the value and must have it in the file when it returns. The next one is given
    // no --set, so the 40 in its dump comes from the file.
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
