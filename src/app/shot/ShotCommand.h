#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hop {

/// Runs `hopstack shot`: the sim's run with a renderer on SDL's offscreen driver, writing the
/// chosen frames as PNG pictures. Returns the exit status as RunSim does.
int RunShot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hop
