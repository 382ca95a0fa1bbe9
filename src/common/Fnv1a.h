#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace hop {

/// 64-bit FNV-1a: plain integer arithmetic, so every build and platform agrees on a hash.
inline constexpr uint64_t kFnv1aOffsetBasis = 14695981039346656037ull;
inline constexpr uint64_t kFnv1aPrime = 1099511628211ull;

/// Goes on hashing bytes from hash (a hash so far, or the offset basis to begin with).
inline uint64_t Fnv1a64(const void* data, size_t size, uint64_t hash = kFnv1aOffsetBasis) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * kFnv1aPrime;
    }
    return hash;
}

inline uint64_t Fnv1a64(std::string_view bytes) {
    return Fnv1a64(bytes.data(), bytes.size());
}

/// A hash as "fnv1a64:" and 16 lowercase hex digits: how files and records name contents.
inline std::string Fnv1a64Text(uint64_t hash) {
    char text[25];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace hop
