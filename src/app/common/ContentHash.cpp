#include "app/common/ContentHash.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/Fnv1a.h"

namespace hop {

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
