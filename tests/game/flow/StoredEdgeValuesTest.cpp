#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimRunner.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/TempFolder.h"
#include "game/flow/StoreKeys.h"

namespace hop {
namespace {

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";
constexpr int32_t kThemes = 3;
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

const char* const kKeys[] = {
    kLevelCountKey,   kUILevelCountKey,       kMaterialCountKey,         kGradientCountKey,
    kDiamondCountKey, kSoundEffectsStatusKey, kVibrationEffectsStatusKey};

// The 32-bit edges, and past them what only a hand-edited or foreign file holds.
const int64_t kEdges[] = {0,
                          1,
                          -1,
                          kMin32,
                          kMax32,
                          kMin32 - 1,
                          kMax32 + 1,
                          std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max()};

using Entries = std::map<std::string, int64_t>;

int64_t Clamped(int64_t value) {
    return std::clamp(value, kMin32, kMax32);
}

/// The number of levels in the scene's list, which a won last level wraps around.
int64_t LevelTotal() {
    std::ifstream file(kScene);
    nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    for (const auto& object : scene.value("objects", nlohmann::json::array())) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "LevelCreator") {
                return static_cast<int64_t>(component["fields"]["levels"].size());
            }
        }
    }
    return 0;
}

/// A store file holding value under key, written as raw SQL: values past 32 bits included.
void WriteRaw(const std::string& path, const std::string& key, int64_t value) {
    std::string error;
    std::string notice;
    ASSERT_NE(SqliteStore::Open(path, error, notice), nullptr) << error;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO kv VALUES('" + key + "', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

Entries Stored(const std::string& path) {
    std::string error;
    std::string notice;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, notice);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(notice, "");
    Entries entries;
    if (store) {
        for (const auto& [key, value] : store->All()) {
            entries[key] = value;
        }
    }
    return entries;
}

int64_t ValueOf(const Entries& entries, const char* key) {
    auto it = entries.find(key);
    return it == entries.end() ? 0 : it->second;
}

/// One level on the store at path by a bot of this skill; its summary line.
std::string PlayLevel(const std::string& path, const char* skill) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSim(
        {"--scene", kScene, "--store", path, "--bot", skill, "--seed", "3", "--summary"}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out.str();
}

class StoredEdgeValuesTest : public ::testing::TestWithParam<const char*> {};

// Every stored counter at every edge value, a win and a loss played on it: the game plays a level
// (an unplayable level number starts the first), reads what is past 32 bits clamped, and what it
// writes never wraps past an edge. Under the sanitizers this also shows no overflow or bad index.
TEST_P(StoredEdgeValuesTest, AWinAndALossOnEveryEdgeValueKeepTheCountersInRange) {
    const std::string key = GetParam();
    const int64_t levels = LevelTotal();
    ASSERT_GT(levels, 1);
    for (int64_t edge : kEdges) {
        for (const bool win : {true, false}) {
            TempFolder folder;
            const std::string path = folder.Path("progress.db");
            WriteRaw(path, key, edge);
            const Entries before = Stored(path);
            const std::string summary = PlayLevel(path, win ? "1" : "0");
            const std::string where =
                key + " = " + std::to_string(edge) + (win ? ", won" : ", lost");
            ASSERT_EQ(ValueOf(before, key.c_str()), Clamped(edge)) << where;
            ASSERT_NE(summary.find(win ? " won blocks" : " lost blocks"), std::string::npos)
                << where << ": " << summary;
            const Entries after = Stored(path);

            // The level played is the stored one when it names a level, else the first.
            const int64_t stored = Clamped(ValueOf(before, kLevelCountKey));
            const int64_t played = stored >= 1 && stored <= levels ? stored : 1;
            const int64_t next = played < levels ? played + 1 : 0;
            EXPECT_EQ(ValueOf(after, kLevelCountKey), win ? next : played) << where;

            // The shown level number: 0 is read as the first level, anything else as it is.
            const int64_t storedShown = ValueOf(before, kUILevelCountKey);
            const int64_t shown = storedShown == 0 ? 1 : storedShown;
            EXPECT_EQ(ValueOf(after, kUILevelCountKey), win ? std::min(shown + 1, kMax32) : shown)
                << where;

            const int64_t diamonds = ValueOf(before, kDiamondCountKey);
            const int64_t diamondsAfter = ValueOf(after, kDiamondCountKey);
            // A win earns ten per shown level number (less than nothing for the negative number
            // of an edited file), saturating at the edges; a loss earns nothing.
            const int64_t saturated = shown > 0 ? kMax32 : kMin32;
            const bool moved = diamonds == saturated ? diamondsAfter == saturated
                                                     : (diamondsAfter > diamonds) == (shown > 0);
            EXPECT_TRUE(win ? moved : diamondsAfter == diamonds) << where << ": " << diamondsAfter;

            const int64_t themeAfter = ValueOf(after, kMaterialCountKey);
            const int64_t gradientAfter = ValueOf(after, kGradientCountKey);
            if (win) {
                EXPECT_TRUE(themeAfter >= 0 && themeAfter < kThemes) << where << ": " << themeAfter;
                // A new theme cycle starts the sky again; else it moves on without wrapping.
                EXPECT_TRUE(gradientAfter == 0 ||
                            gradientAfter > ValueOf(before, kGradientCountKey) ||
                            gradientAfter == kMax32)
                    << where << ": " << gradientAfter;
            } else {
                EXPECT_EQ(themeAfter, ValueOf(before, kMaterialCountKey)) << where;
                EXPECT_EQ(gradientAfter, ValueOf(before, kGradientCountKey)) << where;
            }
            // The options are only written when the player changes them.
            for (const char* option : {kSoundEffectsStatusKey, kVibrationEffectsStatusKey}) {
                EXPECT_EQ(ValueOf(after, option), ValueOf(before, option))
                    << where << " " << option;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoreKeys, StoredEdgeValuesTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace hop
