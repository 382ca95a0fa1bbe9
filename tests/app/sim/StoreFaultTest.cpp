#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "engine/platform/desktop/FaultVfs.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/TempFolder.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

const std::string kScene = std::string(HOPSTACK_SOURCE_DIR) + "/assets/scene.json";
constexpr const char* kNotSaved = "hopstack: progress not saved: ";
constexpr const char* kSavedAgain = "hopstack: progress saved again";
constexpr const char* kSavedOnRetry = "hopstack: progress saved on a second try";
constexpr const char* kLost = "hopstack: progress lost: ";
constexpr int kLostProgress = 3;
constexpr int kBadInput = 2;

using Entries = std::map<std::string, int32_t>;

struct SimRun {
    int status = 0;
    std::string err;
};

/// One won level played on the store at path, as a player would between launches.
SimRun PlayOneLevel(const std::string& path) {
    std::ostringstream out;
    std::ostringstream err;
    SimRun run;
    run.status =
        RunSim({"--scene", kScene, "--store", path, "--bot", "1", "--seed", "3"}, out, err);
    run.err = err.str();
    return run;
}

/// What the store file at path holds, read with nothing failing.
Entries Stored(const std::string& path) {
    std::string error;
    std::string notice;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, notice);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(notice, "") << "the store was damaged";
    if (!store) {
        return {};
    }
    std::vector<std::pair<std::string, int32_t>> all = store->All();
    return {all.begin(), all.end()};
}

void CopyStore(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal"}) {
        if (fs::exists(from + suffix)) {
            fs::copy_file(from + suffix, to + suffix, fs::copy_options::overwrite_existing);
        }
    }
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

int64_t CallsOf(Fault fault, const FaultCounts& counts) {
    switch (fault) {
        case Fault::Write:
        case Fault::DiskFull:
            return counts.writes;
        case Fault::Sync:
            return counts.syncs;
        case Fault::Open:
            return counts.opens;
        case Fault::Lock:
            return counts.locks;
        case Fault::Read:
            return counts.reads;
        case Fault::None:
            break;
    }
    return 0;
}

class StoreFaultTest : public ::testing::TestWithParam<Fault> {};

// A second launch plays a level on the store the first left: every call of the fault's kind that
// launch makes (opening, the reads at the start, the level's writes at its end) fails in turn.
// Whatever fails, nothing the store took is lost in silence: the run saves all (written again at
// the next save) or says which values never reached the file and exits 3, or cannot open the
// store and says so; and the file always opens undamaged with every value either the one before
// the launch or the one the level wrote.
TEST_P(StoreFaultTest, EveryCallOfALevelFailedInTurnLosesNothingInSilence) {
    TempFolder folder;
    const std::string before = folder.Path("before.db");
    ASSERT_EQ(PlayOneLevel(before).status, 0);
    const Entries start = Stored(before);

    FaultVfs vfs;
    const std::string clean = folder.Path("clean.db");
    CopyStore(before, clean);
    vfs.Arm(Fault::None, 0);
    SimRun reference = PlayOneLevel(clean);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const int64_t calls = CallsOf(GetParam(), vfs.Counts());
    const Entries won = Stored(clean);
    ASSERT_NE(won, start);
    ASSERT_GT(calls, 0);

    std::map<int, int> statuses;
    for (int64_t nth = 1; nth <= calls; ++nth) {
        const std::string path = folder.Path("fault-" + std::to_string(nth) + ".db");
        CopyStore(before, path);
        vfs.Arm(GetParam(), nth);
        SimRun run = PlayOneLevel(path);
        const bool fired = vfs.Fired();
        vfs.Lift();
        const std::string where = std::string(NameOf(GetParam())) + " call " + std::to_string(nth) +
                                  " of " + std::to_string(calls) + ":\n" + run.err;
        ++statuses[run.status];
        std::cout << NameOf(GetParam()) << " #" << nth << ": exit " << run.status << ", "
                  << Count(run.err, kNotSaved)
                  << " not-saved lines, first: " << run.err.substr(0, run.err.find('\n')) << "\n";
        const Entries after = Stored(path);
        EXPECT_TRUE(fired) << where;
        EXPECT_EQ(run.err.find("was unreadable"), std::string::npos) << where;
        if (run.status == 0) {
            EXPECT_EQ(after, won) << where;
            // Each failed write was told, and so was the save that made up for it.
            const size_t notSaved = run.err.rfind(kNotSaved);
            EXPECT_TRUE(notSaved == std::string::npos ||
                        run.err.find(kSavedAgain, notSaved) != std::string::npos)
                << where;
            EXPECT_EQ(Count(run.err, kLost), 0u) << where;
        } else if (run.status == kLostProgress) {
            EXPECT_GT(Count(run.err, kNotSaved), 0u) << where;
            EXPECT_EQ(Count(run.err, kLost), 1u) << where;
            for (const auto& [key, value] : after) {
                const bool known = (won.count(key) && won.at(key) == value) ||
                                   (start.count(key) && start.at(key) == value);
                EXPECT_TRUE(known) << where << key << " = " << value;
            }
        } else {
            EXPECT_EQ(run.status, kBadInput) << where;
            EXPECT_NE(run.err.find("cannot open progress store"), std::string::npos) << where;
            EXPECT_EQ(after, start) << where;
        }
    }
    std::ostringstream summary;
    for (const auto& [status, count] : statuses) {
        summary << " exit " << status << ": " << count;
    }
    RecordProperty("outcomes", summary.str());
    std::cout << NameOf(GetParam()) << ": " << calls << " calls;" << summary.str() << "\n";
}

// A hand-edited value that is no number may still be the player's: a level played on it leaves it
// as it was, saves the rest, says which value it kept and exits 3.
TEST(StoredValueTest, ALevelPlayedOnAValueThatIsNoNumberLeavesItAndSaysSo) {
    TempFolder folder;
    const std::string path = folder.Path("progress.db");
    ASSERT_EQ(PlayOneLevel(path).status, 0);
    const Entries start = Stored(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 'lots' WHERE key = 'DiamondCount'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SimRun run = PlayOneLevel(path);
    EXPECT_EQ(run.status, kLostProgress) << run.err;
    EXPECT_NE(run.err.find("hopstack: progress not read: could not read DiamondCount"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Count(run.err, kLost), 1u) << run.err;
    const Entries after = Stored(path);
    EXPECT_EQ(after.count("DiamondCount"), 0u) << "it is listed only when it holds a number";
    EXPECT_EQ(after.at("LevelCount"), start.at("LevelCount") + 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest,
                         ::testing::Values(Fault::Write, Fault::Sync, Fault::Open, Fault::DiskFull,
                                           Fault::Lock, Fault::Read),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace
}  // namespace hop
