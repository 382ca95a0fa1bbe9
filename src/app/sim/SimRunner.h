#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hop {

/// Runs `hopstack sim` with the arguments after "sim"; returns the exit status (0 a completed
/// run, 2 bad arguments or a bad scene, store or script file, reported in one line on err).
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace hop
