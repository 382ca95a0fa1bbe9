#pragma once

#include <string>
#include <vector>

namespace hop {

/// The names between the slashes of a path ("Levels/Level_01" gives two), as reading it with
/// getline on '/' does: an empty path gives none, a trailing slash no empty last step, and a
/// doubled or leading slash an empty step. Kept off string streams, which would bring the
/// locale machinery into the web download.
std::vector<std::string> PathSteps(const std::string& path);

}  // namespace hop
