#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hop {

class Runtime;

/// Called after every frame of a run; false with a one-line error stops it.
using FrameObserver = std::function<bool(Runtime& runtime, std::string& error)>;

/// Runs `hopstack sim` with the arguments after "sim"; returns the exit status (0 a completed
/// run, 2 bad arguments or a bad scene, store or script file, reported in one line on err, 3 a
/// completed run some of whose progress never reached the store, said in one line on err).
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const FrameObserver& observer = {});

}  // namespace hop
