/*
 * Checks the scene's stored check record from both sides. The scene is first parsed from its text
 * and loaded, and the record that comes out must equal the stored file; then the scene is read by
 * path and loaded again, which must leave the content of all levels but one deferred.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";

std::string ReadText(const std::string& path) {
    // Binary mode leaves line endings untranslated, so the record is compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every load of the game's scene trusts its record to skip checking the levels it does not
// play: the record must be the one a whole check of today's scene makes.
TEST(SceneCheckRecordTest, TheGamesSceneCarriesTheRecordOfItsWholeCheck) {
    RegisterAllComponents();
    std::string error;
    std::unique_ptr<SceneFile> checked = SceneFile::Parse(ReadText(kScene), kScene, error);
    ASSERT_TRUE(checked) << error;
    MemoryStore store;
    Runtime whole(*checked, store, 0);
    ASSERT_TRUE(whole.Load(error)) << error;
    const std::string recordPath = SceneFile::CheckRecordPath(kScene);
    ASSERT_EQ(checked->CheckRecord(), ReadText(recordPath))
        << recordPath << " is not the record of the scene as it is: run scripts/check-scene";

    std::unique_ptr<SceneFile> read = SceneFile::Read(kScene, error);
    ASSERT_TRUE(read) << error;
    Runtime recorded(*read, store, 0);
    ASSERT_TRUE(recorded.Load(error)) << error;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(recorded.LoadWarnings().empty()) << recorded.LoadWarnings().front();
    const SceneObject* levels = recorded.GetScene().Find("Levels");
    ASSERT_TRUE(levels);
    int left = 0;
    for (const SceneObject* level : levels->Children()) {
        left += level->HasDeferredContent() ? 1 : 0;
    }
    // With no levels at all this would expect -1 and fail against 0.
    EXPECT_EQ(left, static_cast<int>(levels->Children().size()) - 1) << "all but the one played";
}

}  // namespace
}  // namespace hop
