#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hop {

/// The desktop store: one SQLite file in WAL mode with full sync, so every write survives a crash
/// or power loss once SetInt returns. A stored value outside the int32 range (only a hand-edited
/// file has one) reads clamped to the nearest int32 value.
class SqliteStore : public KeyValueStore {
public:
    /// Opens or creates the store at path, creating missing parent folders. A file there that is
    /// not a healthy store is renamed to `<path>.corrupt-<N>` (never deleted), a fresh store takes
    /// its place and notice says so in one line. Returns nullptr with a one-line error naming the
    /// path and the cause when the path cannot be used at all.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error,
                                             std::string& notice);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// The value stored under key, or 0 when the key was never written or the read failed.
    int32_t GetInt(std::string_view key) override;
    /// Stores value under key, first writing again any value an earlier write could not store.
    /// When the file cannot take them (disk full, another process holding the lock past the busy
    /// timeout) they stay in memory, FailedWrites counts one more and WriteError says why.
    void SetInt(std::string_view key, int32_t value) override;
    /// Every stored key and value, sorted by key, including values only kept in memory.
    std::vector<std::pair<std::string, int32_t>> All() override;

    /// How many values are kept in memory because the file refused them.
    size_t UnsavedCount() const override { return unsaved_.size(); }
    /// How many writes have failed since the store opened.
    uint64_t FailedWrites() const override { return failedWrites_; }
    /// One line describing the latest failed write, empty while none failed.
    std::string WriteError() const override { return writeError_; }
    /// Writes the values kept in memory again; true when every one reached the file.
    bool Flush() override;

    /// One line describing the latest failed read or write, empty while nothing failed.
    const std::string& LastError() const { return lastError_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct Attempt;

    SqliteStore() = default;
    static Attempt TryOpen(const std::string& path);
    bool Prepare(const char* sql, Statement& statement);
    bool Write(std::string_view key, int32_t value);
    void NoteFailure(const char* action, std::string_view key);

    Db db_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    // Values the file refused during this run, so the game still reads what it wrote.
    std::map<std::string, int32_t, std::less<>> unsaved_;
    std::string lastError_;
    std::string writeError_;
    uint64_t failedWrites_ = 0;
};

}  // namespace hop
