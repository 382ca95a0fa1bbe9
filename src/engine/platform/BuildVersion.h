#pragma once

#include <string_view>

namespace hop {

/// The release number of this build, e.g. "1.0.0".
std::string_view BuildRelease();
/// The commit this build was made from (git's short hash), or "unknown" outside a checkout.
std::string_view BuildCommit();
/// The release and the commit, as shown to players and written into recordings:
/// "1.0.0 (4282a81)".
std::string_view BuildVersion();

}  // namespace hop
