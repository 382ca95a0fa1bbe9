#pragma once

#include <string>

namespace hop {

/// Where the desktop game keeps the player's progress: `$XDG_DATA_HOME/hopstack/progress.db`,
/// else `$HOME/.local/share/hopstack/progress.db`, else `./hopstack-progress.db`. Unset, empty or
/// relative variables are skipped, as the XDG rules ask.
std::string DefaultStorePath();

}  // namespace hop
