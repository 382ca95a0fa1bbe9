#pragma once

#include <string>

struct sqlite3;

namespace hop {

/// How far a store file can be trusted. Busy: another connection held it locked past the busy
/// timeout, so nothing could be learnt about it.
enum class StoreVerdict { Healthy, Damaged, Busy, Unusable };

/// Damaged for the SQLite result codes that mean the file itself is broken, Busy for a lock held
/// elsewhere, else Unusable.
StoreVerdict VerdictOf(int resultCode);

/// Checks an open store by reading only. Damaged and Unusable (the check could not run) come with
/// a short reason.
StoreVerdict ExamineStore(sqlite3* db, std::string& reason);

/// Checks the file at path through a read-only connection, which never checkpoints, rolls back or
/// deletes side files, so a damaged store can be moved aside exactly as it was found.
StoreVerdict ExamineStoreFile(const std::string& path, std::string& reason);

}  // namespace hop
