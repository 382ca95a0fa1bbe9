#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace hop {

class SqliteStore;

/// The scene file the game plays when none is named.
const char* DefaultScenePath();

/// Opens the progress store at path (empty: the user's data folder), printing any notice (a
/// damaged file kept aside) or error as one line on err; nullptr when it cannot be opened.
std::unique_ptr<SqliteStore> OpenProgressStore(const std::string& path, std::ostream& err);

}  // namespace hop
