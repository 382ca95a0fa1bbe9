#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hop {

/// `hopstack sounds`: renders the sounds the game plays through the desktop backend into wave
/// files and prints how loud each is. Returns the exit status.
int RunSounds(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hop
