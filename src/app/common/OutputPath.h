#pragma once

#include <ostream>
#include <string>

namespace hop {

/// Checks, before a run, a file the run writes only at its end (a dump, a recording), so the
/// run is not lost to a path that can only fail; false after one line on err naming command,
/// flag and path. An empty path is not written and passes.
bool CanWriteAtEnd(const char* command, const char* flag, const std::string& path,
                   std::ostream& err);

}  // namespace hop
