#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/InputScript.h"
#include "app/sim/SimRunner.h"
#include "engine/scene/Scene.h"
#include "engine/serial/SceneFile.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

// Found by the scene and input-script fuzzers: a number too large for a double ended the program
// with an uncaught exception instead of being a bad file.
TEST(BadFileMessageTest, NumberBeyondDoubleRangeIsABadFileNamedInOneLine) {
    struct Case {
        const char* flag;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"--scene", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
        {"--scene", R"({"objects": [{"name": "A", "scale": [1, -1e999, 1]}]})"},
        {"--input", R"([{"frame": 1, "press": [1e400, 2]}])"},
        {"--input", R"([{"frame": 1, "dt": 12e345}])"},
    };
    fs::path folder =
        fs::temp_directory_path() /
        ("hopstack-overflow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        std::string path = (folder / "file.json").string();
        std::ofstream(path) << c.text;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSim({"--memory-store", "--frames", "1", c.flag, path}, out, err), 2) << c.text;
        std::string message = err.str();
        EXPECT_EQ(message.rfind(path + ": malformed JSON: ", 0), 0u) << message;
        EXPECT_NE(message.find("number overflow"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
    fs::remove_all(folder);
}

// Found by the input-script fuzzer: a point beyond the float range was read as infinity, which
// --record wrote as null, so the recording could not be replayed.
TEST(BadFileMessageTest, ScriptPointBeyondFloatRangeIsRefusedAndTheLargestFloatReplays) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 1, "down": [10.5, 1e308]}])", "s.json", error));
    EXPECT_EQ(error, "s.json: [0].down[1]: number out of range");

    std::optional<InputScript> edge =
        InputScript::Parse(R"([{"frame": 1, "up": [-3.4028234663852886e38, 0]}])", "s.json", error);
    ASSERT_TRUE(edge) << error;
    std::optional<InputScript> replayed = InputScript::Parse(edge->ToJson(), "r.json", error);
    ASSERT_TRUE(replayed) << error;
    ASSERT_EQ(replayed->events.size(), 1u);
    EXPECT_EQ(replayed->events[0].x, -FLT_MAX);
}

// Found by both fuzzers: a key or name with a control character in it (a newline) was quoted as
// it was, and the one-line message became two.
TEST(BadFileMessageTest, ControlCharactersOfKeysAndNamesAreEscapedInTheOneLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> scenes = {
        {R"({"objects": [{"name": "A", "comp\nents": []}]})",
         R"(s.json: objects[0].comp\nents: unknown key)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Box\u001b\t"}]}]})",
         R"(s.json: objects[0].components[0].type: unknown component "Box\x1b\t")"},
    };
    for (const Case& c : scenes) {
        std::string error;
        std::unique_ptr<SceneFile> file = SceneFile::Parse(c.text, "s.json", error);
        ASSERT_TRUE(file) << error;
        Scene scene;
        EXPECT_FALSE(file->Build(scene, error));
        EXPECT_EQ(error, c.expected);
    }
    std::string error;
    EXPECT_FALSE(InputScript::Parse(R"([{"frame": 1, "\nown": [1, 2]}])", "i.json", error));
    EXPECT_EQ(error, R"(i.json: [0].\nown: unknown key (expected press, down, up, button or dt))");
}

}  // namespace
}  // namespace hop
