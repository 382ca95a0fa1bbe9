#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hop {

/// Runs `hopstack play [--scene FILE] [--store FILE] [--record FILE]`: the game in a portrait
/// window, a click, a touch or Space for a tap, Esc to quit. Returns the exit status.
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hop
