#pragma once

#include <memory>

#include "engine/store/GuardedStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hop {

/// The desktop store: one SQLite file in WAL mode with full sync, so every write survives a crash
/// or power loss once SetInt returns. A stored value outside the int32 range (only a hand-edited
/// file has one) reads clamped to the nearest int32 value; one that is no whole number at all
/// reads as failed and is left out of All. A write the file cannot take (disk full, another process
/// holding the lock past the busy timeout) is kept in memory as GuardedStore keeps it.
class SqliteStore : public GuardedStore {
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

    StoredInt ReadStored(std::string_view key, std::string& error) override;
    bool WriteStored(std::string_view key, int32_t value, std::string& error) override;
    std::vector<std::pair<std::string, int32_t>> ListStored() override;

    SqliteStore() = default;
    static Attempt TryOpen(const std::string& path);
    bool Prepare(const char* sql, Statement& statement);
    void NoteFailure(const char* action, std::string_view key);

    Db db_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    std::string lastError_;
};

}  // namespace hop
