#pragma once

#include <string>

namespace hop {

/// What `hopstack --help` prints: every command and flag with a line on each, whole without the
/// source's docs, and where the player's guide is when one is found beside the game.
std::string UsageText();

}  // namespace hop
