#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace hop {

class SqliteStore;

/// The folder of the running executable (/proc/self/exe); empty when it cannot be read.
std::filesystem::path ExecutableFolder();

/// The scene file the game plays when none is named. An installed game reads its own data
/// folder, found from where the executable is (../share/hopstack beside its bin folder) or, if
/// it was moved away from it, the data folder it was built to install into; a build run from its
/// build tree reads the checkout's assets. When none has it, the first place looked, so that the
/// error names it.
std::string DefaultScenePath();

/// The player's guide: the installed game's (beside its bin folder, or where the build installs
/// it), else the checkout's for a build run from its build tree; empty when none is there.
std::string UserGuidePath();

/// Opens the progress store at path (empty: the user's data folder), printing any notice (a
/// damaged file kept aside) or error as one line on err; nullptr when it cannot be opened.
std::unique_ptr<SqliteStore> OpenProgressStore(const std::string& path, std::ostream& err);

}  // namespace hop
