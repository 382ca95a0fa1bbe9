#include "app/common/ContentHash.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hop {

namespace {

constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

uint64_t Fnv1a64(std::string_view bytes) {
    uint64_t hash = kFnvOffsetBasis;
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string HashFileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(Fnv1a64(bytes.str())));
    return std::string("fnv1a64:") + hex;
}

}  // namespace hop
