#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hop {

/// The 64-bit FNV-1a hash of bytes: plain integer arithmetic, so every build and platform agrees.
uint64_t Fnv1a64(std::string_view bytes);

/// A file's bytes as "fnv1a64:" and 16 lowercase hex digits; "" when the file cannot be read.
std::string HashFileContents(const std::string& path);

}  // namespace hop
