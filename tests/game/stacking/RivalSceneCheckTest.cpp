/*
 * Loads rival scenes that each break one rule of the loader and checks that the refusal names the
 * level and the fault in a single line, then loads the default scene as a control.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"
#include "game/stacking/RivalScene.h"

namespace hop::test {
namespace {

TEST(RivalSceneCheckTest, LoaderRefusesARivalOutsideTheRisingLayoutOrOnAScaledOrTurnedObject) {
    RegisterAllComponents();
    struct Case {
        RivalOptions options;
        const char* fault;
    };
    for (const Case& c : {Case{{.layout = 1}, "stackingDirectionIndex must be 0, not 1"},
                          Case{{.layout = -3}, "stackingDirectionIndex must be 0, not -3"},
                          Case{{.rivalScale = {1, 2, 1}}, "must have unit scale"},
                          Case{{.rivalEuler = {0, 90, 0}}, "must not be rotated"}}) {
        std::string error;
        // Parsing has to succeed, since the altered values are still valid JSON and the refusal is
        // expected from Load.
        std::unique_ptr<SceneFile> file =
            SceneFile::Parse(RivalScene(c.options), "rival.json", error);
        ASSERT_TRUE(file) << error;
        MemoryStore store;
        Runtime runtime(*file, store, 1);
        EXPECT_FALSE(runtime.Load(error)) << c.fault;
        EXPECT_NE(error.find("level /Levels/Level_1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The default options load, so each refusal above comes from its one altered value.
    GameHarness valid(RivalScene({}));
    EXPECT_TRUE(valid.Loaded());
}

}  // namespace
}  // namespace hop::test
