#include "engine/platform/desktop/SqliteCheck.h"

#include <sqlite3.h>

#include <memory>

namespace hop {

namespace {

using TempStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

TempStatement PrepareTemp(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return {raw, &sqlite3_finalize};
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

StoreVerdict Failed(sqlite3* db, int rc, std::string& reason) {
    reason = sqlite3_errmsg(db);
    return VerdictOf(rc);
}

/// Runs the integrity check once: Healthy when it says ok.
StoreVerdict CheckIntegrity(sqlite3* db, std::string& reason) {
    int rc = SQLITE_OK;
    TempStatement check = PrepareTemp(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) {
        return Failed(db, rc, reason);
    }
    rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW && Text(check.get(), 0) != "ok") {
        reason = "it failed the integrity check";
        return StoreVerdict::Damaged;
    }
    if (rc != SQLITE_ROW) {
        return Failed(db, rc, reason);
    }
    return StoreVerdict::Healthy;
}

}  // namespace

StoreVerdict VerdictOf(int resultCode) {
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        return StoreVerdict::Damaged;
    }
    // A WAL lock that stays taken through SQLite's own retries shows as a protocol error.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL) {
        return StoreVerdict::Busy;
    }
    return StoreVerdict::Unusable;
}

StoreVerdict ExamineStore(sqlite3* db, std::string& reason) {
    StoreVerdict verdict = CheckIntegrity(db, reason);
    // A page that failed to read shows in the check as a damaged one, and a damaged store is
    // moved aside: only damage still there at a second look is taken for it.
    if (verdict == StoreVerdict::Damaged) {
        verdict = CheckIntegrity(db, reason);
    }
    if (verdict != StoreVerdict::Healthy) {
        return verdict;
    }
    int rc = SQLITE_OK;
    // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
    TempStatement layout = PrepareTemp(db, "PRAGMA table_info(kv)", rc);
    if (rc != SQLITE_OK) {
        return Failed(db, rc, reason);
    }
    int columns = 0;
    bool matches = true;
    while ((rc = sqlite3_step(layout.get())) == SQLITE_ROW) {
        const std::string name = Text(layout.get(), 1);
        const std::string type = Text(layout.get(), 2);
        if (columns == 0) {
            matches = matches && name == "key" && type == "TEXT" &&
                      sqlite3_column_int(layout.get(), 5) == 1;
        } else if (columns == 1) {
            matches = matches && name == "value" && type == "INTEGER" &&
                      sqlite3_column_int(layout.get(), 3) == 1;
        }
        ++columns;
    }
    if (rc != SQLITE_DONE) {
        return Failed(db, rc, reason);
    }
    // No kv table at all is fine: a new or foreign database gets one.
    if (columns != 0 && (columns != 2 || !matches)) {
        reason = "its kv table has an unexpected layout";
        return StoreVerdict::Damaged;
    }
    return StoreVerdict::Healthy;
}

StoreVerdict ExamineStoreFile(const std::string& path, std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return StoreVerdict::Unusable;
    }
    sqlite3_extended_result_codes(raw, 1);
    return ExamineStore(raw, reason);
}

}  // namespace hop
