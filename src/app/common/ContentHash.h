#pragma once

#include <string>

namespace hop {

/// A file's bytes as "fnv1a64:" and 16 lowercase hex digits; "" when the file cannot be read.
std::string HashFileContents(const std::string& path);

}  // namespace hop
