#include "app/common/ContentHash.h"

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
    return Fnv1a64Text(Fnv1a64(bytes.str()));
}

}  // namespace hop
