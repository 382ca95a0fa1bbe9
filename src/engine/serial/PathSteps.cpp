#include "engine/serial/PathSteps.h"

namespace hop {

std::vector<std::string> PathSteps(const std::string& path) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            steps.push_back(path.substr(start));
            break;
        }
        steps.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return steps;
}

}  // namespace hop
