/*
 * Plays whole games and looks at which events are left in the runtime's log. The first and last
 * tests go through RunSim with the bot at 1 for two levels, without and then with --dump; the
 * middle one steps a Runtime by hand. Without a dump the log may hold the events of the last frame
 * alone; with one it must still hold those of the first level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

// Found by the soak: 10,000 levels in one run grew from 18 MB to 248 MB, all of it the event
// log, which kept every sound (each unit's hop is one) although nothing would read it again.
TEST(LongRunTest, WithoutADumpTheEventLogHoldsOnlyTheFrameJustRun) {
    size_t most = 0;
    bool onlyThisFrame = true;
    // Frames are numbered from 0, so when FramesRun() is 1 the events at hand must carry frame 0.
    // The result is gathered in one flag, so a log that grows gives one failure and not thousands.
    FrameObserver observer = [&](Runtime& runtime, std::string&) {
        const auto& events = runtime.Events().All();
        most = std::max(most, events.size());
        for (const Event& event : events) {
            onlyThisFrame &= event.frame == runtime.FramesRun() - 1;
        }
        return true;
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        RunSim({"--scene", kScene, "--memory-store", "--bot", "1", "--levels", "2", "--summary"},
               out, err, observer),
        0)
        << err.str();
    EXPECT_TRUE(onlyThisFrame);
    // An empty log would leave onlyThisFrame true, so this proves that there were events to check.
    EXPECT_GT(most, 0u) << "the run reported something";
    EXPECT_NE(out.str().find("level 2 won"), std::string::npos) << out.str();
}

// The window and the page read no reports: a runtime told not to keep them holds only the last
// frame's, however long the game runs.
TEST(LongRunTest, ARuntimeNotKeepingEventsHoldsOnlyTheLastFramesReports) {
    RegisterAllComponents();
    std::string error;
    std::unique_ptr<SceneFile> file = SceneFile::Read(kScene, error);
    ASSERT_TRUE(file) << error;
    MemoryStore store;
    Runtime runtime(*file, store, 1);
    runtime.SetKeepEvents(false);
    ASSERT_TRUE(runtime.Load(error)) << error;
    runtime.GetInput().QueueButtonClick("StartGame");
    size_t sounds = 0;
    // At 1/60 s a frame this is 20 s of play, with a tap at frames 45, 135 and so on to 1125, 13
    // in all.
    for (int frame = 0; frame < 1200; ++frame) {
        if (frame % 90 == 45) {
            runtime.GetInput().QueuePointerDown({270, 480});
            runtime.GetInput().QueuePointerUp({270, 480});
        }
        ASSERT_TRUE(runtime.Frame(1.0 / 60.0, error)) << error;
        for (const Event& event : runtime.Events().All()) {
            ASSERT_EQ(event.frame, runtime.FramesRun() - 1);
            sounds += event.kind == EventKind::Sound ? 1 : 0;
        }
    }
    EXPECT_GT(sounds, 20u) << "taps and hops were heard";
}

TEST(LongRunTest, WithADumpEveryLevelsEventsAreKept) {
    std::string dump =
        (std::filesystem::temp_directory_path() /
         ("hopstack-long-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
          ".json"))
            .string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        RunSim({"--scene", kScene, "--memory-store", "--bot", "1", "--levels", "2", "--dump", dump},
               out, err),
        0)
        << err.str();
    std::stringstream text;
    text << std::ifstream(dump).rdbuf();
    std::filesystem::remove(dump);
    int outcomes = 0;
    int reloads = 0;
    nlohmann::json parsed = nlohmann::json::parse(text.str());
    for (const auto& event : parsed["events"]) {
        outcomes += event["kind"] == "outcome" ? 1 : 0;
        reloads += event["kind"] == "reload" ? 1 : 0;
    }
    // One outcome for each level and one reload between them: a log cut back to its last frame
    // could not show both outcomes.
    EXPECT_EQ(outcomes, 2);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace hop
