#include "engine/platform/desktop/SqliteStore.h"

#include "engine/platform/desktop/SqliteCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace hop {

namespace {

/// How long a write waits for another process holding the file before it counts as failed.
constexpr int kBusyTimeoutMs = 250;
/// How long opening waits for another process (a second copy of the game) to let go of the file.
constexpr int kOpenBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM kv ORDER BY key";

/// The database file and the side files SQLite keeps next to it; they always move together, so
/// a stale journal of a damaged file is never replayed into the fresh one.
constexpr const char* kFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

int32_t ClampToInt32(sqlite3_int64 value) {
    return static_cast<int32_t>(std::clamp<sqlite3_int64>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    const char* text = key.empty() ? "" : key.data();
    return sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// Ends a use of a kept statement so the next call starts clean and no key text is referenced.
void Finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

bool AnyFileExists(const std::string& base) {
    std::error_code ec;
    return std::any_of(std::begin(kFileSuffixes), std::end(kFileSuffixes), [&](const char* suffix) {
        return std::filesystem::exists(std::filesystem::symlink_status(base + suffix, ec));
    });
}

/// Renames the store file and its side files to the first free `<path>.corrupt-<N>`.
bool MoveAside(const std::string& path, std::string& aside, std::error_code& ec) {
    int n = 1;
    while (AnyFileExists(path + ".corrupt-" + std::to_string(n))) {
        ++n;
    }
    aside = path + ".corrupt-" + std::to_string(n);
    for (const char* suffix : kFileSuffixes) {
        const std::string from = path + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) {
            continue;
        }
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) {
            return false;
        }
    }
    ec.clear();
    return true;
}

}  // namespace

struct SqliteStore::Attempt {
    StoreVerdict verdict = StoreVerdict::Unusable;
    std::string reason;
    std::unique_ptr<SqliteStore> store;
};

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error,
                                               std::string& notice) {
    namespace fs = std::filesystem;
    error.clear();
    notice.clear();
    if (path.empty()) {
        error = "cannot open the progress store: no path given";
        return nullptr;
    }
    const std::string cannotOpen = "cannot open progress store " + path + ": ";
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = cannotOpen + "cannot create folder " + file.parent_path().string() + " (" +
                    ec.message() + ")";
            return nullptr;
        }
    }
    if (fs::is_directory(file, ec)) {
        error = cannotOpen + "it is a folder";
        return nullptr;
    }
    Attempt first = TryOpen(path);
    if (first.verdict == StoreVerdict::Busy) {
        error = cannotOpen + "another program holds it locked (waited " +
                std::to_string(kOpenBusyTimeoutMs / 1000) + " s for it; " + first.reason + ")";
        return nullptr;
    }
    if (first.verdict != StoreVerdict::Damaged) {
        if (first.verdict == StoreVerdict::Unusable) {
            error = cannotOpen + first.reason;
        }
        return std::move(first.store);
    }
    std::string aside;
    if (!MoveAside(path, aside, ec)) {
        error = "cannot move damaged progress store " + path + " aside: " + ec.message();
        return nullptr;
    }
    Attempt fresh = TryOpen(path);
    if (fresh.verdict != StoreVerdict::Healthy) {
        error = cannotOpen + fresh.reason + " (the damaged file was kept as " + aside + ")";
        return nullptr;
    }
    notice = "progress store " + path + " was unreadable (" + first.reason + "); kept it as " +
             aside + " and started a fresh one";
    return std::move(fresh.store);
}

SqliteStore::Attempt SqliteStore::TryOpen(const std::string& path) {
    Attempt attempt;
    std::error_code ec;
    bool examined = false;
    if (std::filesystem::exists(path, ec)) {
        attempt.verdict = ExamineStoreFile(path, attempt.reason);
        if (attempt.verdict == StoreVerdict::Damaged) {
            return attempt;
        }
        // An inconclusive read-only look (a journal to roll back, say) is repeated below.
        examined = attempt.verdict == StoreVerdict::Healthy;
        attempt.verdict = StoreVerdict::Unusable;
        attempt.reason.clear();
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        attempt.reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return attempt;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        attempt.reason = "the file is read-only";
        return attempt;
    }
    if (!examined) {
        attempt.verdict = ExamineStore(raw, attempt.reason);
        if (attempt.verdict != StoreVerdict::Healthy) {
            return attempt;
        }
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            attempt.verdict = VerdictOf(rc);
            attempt.reason = sqlite3_errmsg(raw);
            return attempt;
        }
    }
    // Writes during play wait less: a frame held that long is already a stall the player sees.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->db_ = std::move(db);
    if (!store->Prepare(kSelect, store->select_) || !store->Prepare(kUpsert, store->upsert_) ||
        !store->Prepare(kSelectAll, store->selectAll_)) {
        rc = sqlite3_errcode(raw);
        // A plain SQL error here means a kv that is not a table we can write, e.g. a view.
        attempt.verdict = (rc & 0xff) == SQLITE_ERROR ? StoreVerdict::Damaged : VerdictOf(rc);
        attempt.reason = sqlite3_errmsg(raw);
        return attempt;
    }
    attempt.verdict = StoreVerdict::Healthy;
    attempt.store = std::move(store);
    return attempt;
}

bool SqliteStore::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc == SQLITE_OK;
}

StoredInt SqliteStore::ReadStored(std::string_view key, std::string& error) {
    sqlite3_stmt* statement = select_.get();
    StoredInt stored;
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        stored = {ReadStatus::Found, ClampToInt32(sqlite3_column_int64(statement, 0))};
    } else if (rc == SQLITE_ROW) {
        stored.status = ReadStatus::Failed;
        lastError_ = "could not read " + std::string(key) +
                     " in the progress store: it holds no whole number";
    } else if (rc != SQLITE_DONE) {
        stored.status = ReadStatus::Failed;
        NoteFailure("read", key);
    }
    Finish(statement);
    if (stored.status == ReadStatus::Failed) {
        error = lastError_;
    }
    return stored;
}

bool SqliteStore::WriteStored(std::string_view key, int32_t value, std::string& error) {
    sqlite3_stmt* statement = upsert_.get();
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(statement, 2, value);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        NoteFailure("write", key);
        error = lastError_;
    }
    Finish(statement);
    return rc == SQLITE_DONE;
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::ListStored() {
    std::vector<std::pair<std::string, int32_t>> stored;
    sqlite3_stmt* statement = selectAll_.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
            stored.emplace_back(ColumnText(statement, 0),
                                ClampToInt32(sqlite3_column_int64(statement, 1)));
        }
    }
    if (rc != SQLITE_DONE) {
        NoteFailure("list", "every key");
    }
    Finish(statement);
    return stored;
}

void SqliteStore::NoteFailure(const char* action, std::string_view key) {
    lastError_ = std::string("could not ") + action + " " + std::string(key) +
                 " in the progress store: " + sqlite3_errmsg(db_.get());
}

}  // namespace hop
