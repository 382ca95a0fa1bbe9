/*
 * Checks that input scripts survive the trip through Parse and ToJson and back, and that bad ones
 * are refused with the file name and the key in the error. Parse returns an empty optional on
 * failure and fills error, so the tests assert the result before reading it. A script is either a
 * bare list of events or an object that can add a version, a seed and a scene hash, and both forms
 * are covered.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>

#include "app/sim/InputScript.h"

namespace hop {
namespace {

// The largest float is a point like any other: --record writes it so that it reads back the same.
TEST(InputScriptTest, ThePointAtTheEdgeOfTheFloatRangeReplaysExactly) {
    std::string error;
    std::optional<InputScript> edge =
        InputScript::Parse(R"([{"frame": 1, "up": [-3.4028234663852886e38, 0]}])", "s.json", error);
    ASSERT_TRUE(edge) << error;
    std::optional<InputScript> replayed = InputScript::Parse(edge->ToJson(), "r.json", error);
    ASSERT_TRUE(replayed) << error;
    ASSERT_EQ(replayed->events.size(), 1u);
    EXPECT_EQ(replayed->events[0].x, -FLT_MAX);
}

// A 64-bit seed does not fit a double, so it is written as digits and must come back exactly.
TEST(InputScriptTest, TheVersionSeedAndSceneOfARecordingReadBackExactly) {
    InputScript recorded;
    recorded.version = "1.0.0 (4282a81)";
    // The largest 64-bit value, 18446744073709551615. A double keeps 53 bits and would round it to
    // 18446744073709551616.
    recorded.seed = UINT64_MAX;
    recorded.sceneHash = "fnv1a64:0123456789abcdef";
    // The first event keeps its defaults; only the second is filled in, as a button event.
    recorded.events.resize(2);
    recorded.events[1].frame = 3;
    recorded.events[1].kind = ScriptEvent::Kind::Button;
    recorded.events[1].operation = "StartGame";
    std::string error;
    std::optional<InputScript> replayed = InputScript::Parse(recorded.ToJson(), "r.json", error);
    ASSERT_TRUE(replayed) << error;
    EXPECT_EQ(replayed->version, "1.0.0 (4282a81)");
    EXPECT_EQ(replayed->seed, UINT64_MAX);
    EXPECT_EQ(replayed->sceneHash, "fnv1a64:0123456789abcdef");
    ASSERT_EQ(replayed->events.size(), 2u);
    EXPECT_EQ(replayed->events[1].operation, "StartGame");
    // Looks at the text itself, since reading it back would not show whether the seed was written
    // in quotes.
    EXPECT_NE(recorded.ToJson().find(R"("seed": "18446744073709551615")"), std::string::npos);
}

TEST(InputScriptTest, HeadersReadAsWrittenOrByHandAndABareListStillReads) {
    // An empty scene or version means the header does not carry it; nullopt means the same for the
    // seed.
    struct Case {
        const char* text;
        std::optional<uint64_t> seed;
        const char* scene;
        const char* version;
        size_t events;
    };
    // Recordings made before they carried a version read as they always did.
    const Case cases[] = {
        {R"([{"frame": 0, "press": true}])", std::nullopt, "", "", 1},
        {R"({"events": []})", std::nullopt, "", "", 0},
        {R"({"seed": "7", "events": [{"frame": 1, "press": true}]})", 7, "", "", 1},
        {R"({"seed": 18446744073709551615, "scene": "x", "events": []})", UINT64_MAX, "x", "", 0},
        {R"js({"version": "0.9 (abc1234)", "events": []})js", std::nullopt, "", "0.9 (abc1234)", 0},
    };
    // What the script carries decides the form written back, not the form it was read from:
    // {"events": []} has no header, so it comes back as a bare list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(c.text, "s.json", error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->seed, c.seed);
        EXPECT_EQ(script->sceneHash, c.scene);
        EXPECT_EQ(script->version, c.version);
        EXPECT_EQ(script->events.size(), c.events);
        // Without a header the script writes the bare list it was, so old tools still read it.
        EXPECT_EQ(script->ToJson().front(), c.seed || *c.scene || *c.version ? '{' : '[');
    }
}

TEST(InputScriptTest, BadHeadersAreRefusedNamingTheKey) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The number 18446744073709551616 is 2^64, one more than a seed can hold, and the JSON library
    // reads it as a double when it is not quoted. "12ab" starts with digits, so a parser that
    // stopped at the first letter would take it for 12. The misspelled key sed is an error, not a
    // silently missing seed.
    const Case cases[] = {
        {R"({"seed": "1"})", R"(s.json: expected a list of events or an object with "events")"},
        {R"("events")", R"(s.json: expected a list of events or an object with "events")"},
        {R"({"seed": "-1", "events": []})", "s.json: seed: expected a whole number"},
        {R"({"seed": "18446744073709551616", "events": []})", "s.json: seed: expected"},
        {R"({"seed": 18446744073709551616, "events": []})", "s.json: seed: expected"},
        {R"({"seed": -3, "events": []})", "s.json: seed: expected"},
        {R"({"seed": 1.5, "events": []})", "s.json: seed: expected"},
        {R"({"seed": "12ab", "events": []})", "s.json: seed: expected"},
        {R"({"scene": 5, "events": []})", "s.json: scene: expected the scene file's hash"},
        {R"({"version": "", "events": []})", "s.json: version: expected the version of the game"},
        {R"({"version": 1, "events": []})", "s.json: version: expected the version of the game"},
        {R"({"events": {"frame": 1}})", "s.json: events: expected a list of events"},
        {R"({"events": [{"frame": 1, "press": 3}]})", "s.json: events[0].press: expected"},
        {R"({"sed": "1", "events": []})", "s.json: sed: unknown key (expected version, seed,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.json", error));
        // Compares only the start of the error, so a case may leave off the end of the message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace hop
