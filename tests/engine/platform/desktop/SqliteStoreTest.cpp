#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>

#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/TempFolder.h"

namespace hop {
namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

/// A second, plain connection to a store file, as another process or a hand edit would use.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message != nullptr ? message : "");
        sqlite3_free(message);
    }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    /// Opens the store at path, expecting success.
    std::unique_ptr<SqliteStore> OpenStore(const std::string& path) {
        auto store = SqliteStore::Open(path, error, notice);
        EXPECT_NE(store, nullptr) << error;
        EXPECT_EQ(error, "");
        return store;
    }

    TempFolder folder;
    std::string path = folder.Path("progress.db");
    std::string error;
    std::string notice;
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopeningInNewFolders) {
    path = folder.Path("data/hopstack/progress.db");
    const Entries expected = {{"LevelCount", 12},
                              {"Music", 0},
                              {"high", std::numeric_limits<int32_t>::max()},
                              {"low", std::numeric_limits<int32_t>::min()}};
    {
        auto store = OpenStore(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("LevelCount", 3);
        for (const auto& [key, value] : expected) {
            store->SetInt(key, value);
        }
    }
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->All(), expected);
    EXPECT_EQ(store->GetInt("LevelCount"), 12);
    EXPECT_EQ(RawConnection(path).Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, OutOfRangeValuesInAHandEditedFileReadClamped) {
    OpenStore(path);
    RawConnection(path).Exec(
        "INSERT INTO kv VALUES ('big', 5000000000), ('small', -5000000000), ('edge', 2147483647)");
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("big"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetInt("small"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("edge"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->All(), (Entries{{"big", std::numeric_limits<int32_t>::max()},
                                     {"edge", std::numeric_limits<int32_t>::max()},
                                     {"small", std::numeric_limits<int32_t>::min()}}));
}

// A value that is no whole number (only a hand edit makes one) is no "never written": it reads
// as failed and stays in the file as it was, whatever the game writes there.
TEST_F(SqliteStoreTest, AValueThatIsNoWholeNumberReadsAsFailedAndIsNotWrittenOver) {
    OpenStore(path);
    RawConnection(path).Exec("INSERT INTO kv VALUES ('LevelCount', 'lots'), ('Ratio', 2.5)");
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    for (const char* key : {"LevelCount", "Ratio"}) {
        EXPECT_EQ(store->Read(key).status, ReadStatus::Failed) << key;
        EXPECT_NE(store->ReadError().find(key), std::string::npos) << store->ReadError();
    }
    store->SetInt("LevelCount", 1);
    EXPECT_EQ(store->GetInt("LevelCount"), 1);
    EXPECT_EQ(store->UnsavedCount(), 1u);
    store.reset();
    EXPECT_EQ(RawConnection(path).Text("SELECT value FROM kv WHERE key = 'LevelCount'"), "lots");
}

/// Writes a real database of many rows so a damaged page lies in the middle of its data.
void WriteBigDatabase(const std::string& path) {
    RawConnection raw(path);
    raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID");
    raw.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO kv SELECT 'key' || i, i FROM n");
}

struct DamageCase {
    const char* name;
    void (*write)(const std::string& path);
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideWithItsBytesAndReplacedByAnEmptyStore) {
    GetParam().write(path);
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    const std::string aside = path + ".corrupt-1";
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_NE(notice.find(path), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
    EXPECT_EQ(store->All(), Entries{});

    store->SetInt("LevelCount", 2);
    store.reset();
    store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("LevelCount"), 2);
    EXPECT_EQ(ReadBytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const std::string& path) { WriteBytes(path, std::string(5000, '\x9c')); }},
        DamageCase{"GarbageAfterTheHeader",
                   [](const std::string& path) {
                       WriteBytes(path,
                                  std::string("SQLite format 3\0", 16) + std::string(5000, '\x5a'));
                   }},
        DamageCase{"OverwrittenPage",
                   [](const std::string& path) {
                       WriteBigDatabase(path);
                       std::string bytes = ReadBytes(path);
                       ASSERT_GT(bytes.size(), 4096u * 4);
                       bytes.replace(4096 * 3, 200, 200, '\xab');
                       WriteBytes(path, bytes);
                   }},
        DamageCase{"TableOfAnotherLayout",
                   [](const std::string& path) {
                       RawConnection(path).Exec("CREATE TABLE kv(name TEXT, amount REAL)");
                   }},
        DamageCase{"ViewInPlaceOfTheTable",
                   [](const std::string& path) {
                       RawConnection(path).Exec("CREATE VIEW kv AS SELECT 'a' AS key, 1 AS value");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqliteStoreTest, DamagedStoreTakesTheNextFreeNameAlongWithItsSideFiles) {
    WriteBytes(path + ".corrupt-1", "first");
    WriteBytes(path + ".corrupt-2-wal", "wal of the second");
    const std::string garbage =
        "not a database, but long enough for a header: " + std::string(200, 'x');
    WriteBytes(path, garbage);
    WriteBytes(path + "-wal", "stale wal");
    WriteBytes(path + "-shm", "stale shm");

    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(notice.find(path + ".corrupt-3"), std::string::npos) << notice;
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "first");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2-wal"), "wal of the second");
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-2"));
    EXPECT_EQ(ReadBytes(path + ".corrupt-3"), garbage);
    EXPECT_EQ(ReadBytes(path + ".corrupt-3-wal"), "stale wal");
    // SQLite rebuilds the shared-memory index whenever it looks, so only its move is checked.
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-3-shm"));
    EXPECT_EQ(store->All(), Entries{});
}

TEST_F(SqliteStoreTest, UnopenablePathGivesOneLineErrorNamingIt) {
    const std::string folderPath = folder.Path("a-folder");
    std::filesystem::create_directory(folderPath);
    const std::string filePath = folder.Path("a-file");
    WriteBytes(filePath, "plain file");

    for (const std::string& bad : {folderPath, filePath + "/progress.db"}) {
        auto store = SqliteStore::Open(bad, error, notice);
        EXPECT_EQ(store, nullptr) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(notice, "");
    }
    // Neither is mistaken for a damaged store and moved away.
    EXPECT_TRUE(std::filesystem::is_directory(folderPath));
    EXPECT_EQ(ReadBytes(filePath), "plain file");
    EXPECT_FALSE(std::filesystem::exists(folderPath + ".corrupt-1"));
}

TEST_F(SqliteStoreTest, FailedWriteIsKeptForTheRunAndTheNextWriteSavesIt) {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Sound", 1);
    {
        // Another process holding the write lock makes every write fail.
        RawConnection other(path);
        other.Exec("BEGIN IMMEDIATE");
        store->SetInt("LevelCount", 4);
        EXPECT_NE(store->LastError().find("LevelCount"), std::string::npos) << store->LastError();
        store->SetInt("Sound", 0);
        EXPECT_EQ(store->GetInt("LevelCount"), 4);
        EXPECT_EQ(store->GetInt("Sound"), 0);
        EXPECT_EQ(store->All(), (Entries{{"LevelCount", 4}, {"Sound", 0}}));
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(store->UnsavedCount(), 2u);
    EXPECT_EQ(store->FailedWrites(), 2u);
    EXPECT_NE(store->WriteError().find("database is locked"), std::string::npos);
    store->SetInt("LevelCount", 5);
    EXPECT_EQ(store->UnsavedCount(), 0u);
    store.reset();

    store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    // The next write saved both: the one written again and the one kept from before.
    EXPECT_EQ(store->All(), (Entries{{"LevelCount", 5}, {"Sound", 0}}));
}

TEST_F(SqliteStoreTest, OpeningAStoreAnotherProgramHoldsWaitsThenSaysSoInOneLine) {
    OpenStore(path).reset();
    RawConnection other(path);
    other.Exec("PRAGMA locking_mode=EXCLUSIVE");
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("INSERT OR REPLACE INTO kv VALUES('x', 1)");
    other.Exec("COMMIT");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SqliteStore::Open(path, error, notice), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_NE(error.find("another program holds it locked"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Held is not damaged: the file stays where it is.
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

}  // namespace
}  // namespace hop
