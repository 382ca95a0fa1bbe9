#pragma once

#include <ostream>
#include <string>

namespace hop {

/// The executable beside hopstack that runs the commands needing a window, GL or an audio
/// device (play, shot, sounds), so that hopstack itself loads none of their libraries.
inline constexpr const char* kWindowExecutable = "hopstack-window";

/// Where hopstack looks for the window executable: in the folder of its own; empty when that
/// folder cannot be read.
std::string WindowExecutablePath();

/// Runs the window executable in place of this process with the arguments after argv[0] as they
/// came, so it keeps this process's id, streams and signals. Returns only when it could not be
/// run: the exit status, after one line on err naming the command and the path looked for.
int RunWindowCommand(const char* command, char** argv, std::ostream& err);

}  // namespace hop
