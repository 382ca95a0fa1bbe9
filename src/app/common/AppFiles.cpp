#include "app/common/AppFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/desktop/SqliteStore.h"
#include "engine/platform/desktop/StorePath.h"

namespace hop {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSceneFile = "scene.json";

bool IsInside(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

/// Whether the executable in folder runs from the tree it was built in.
bool RunFromBuildTree(const fs::path& folder) {
    std::error_code fault;
    fs::path buildTree = fs::canonical(HOPSTACK_BUILD_TREE, fault);
    return !fault && IsInside(folder, buildTree);
}

/// Where the scene may be, in the order looked.
std::vector<fs::path> SceneCandidates() {
    std::vector<fs::path> candidates;
    fs::path folder = ExecutableFolder();
    if (!folder.empty()) {
        candidates.push_back((folder / HOPSTACK_DATA_FROM_BINARY / kSceneFile).lexically_normal());
        if (RunFromBuildTree(folder)) {
            candidates.push_back(fs::path(HOPSTACK_CHECKOUT_ASSETS) / kSceneFile);
        }
    }
    candidates.push_back(fs::path(HOPSTACK_INSTALLED_DATA) / kSceneFile);
    return candidates;
}

}  // namespace

fs::path ExecutableFolder() {
    std::error_code fault;
    fs::path executable = fs::canonical("/proc/self/exe", fault);
    return fault ? fs::path() : executable.parent_path();
}

std::string UserGuidePath() {
    std::vector<fs::path> candidates;
    fs::path folder = ExecutableFolder();
    if (!folder.empty()) {
        candidates.push_back((folder / HOPSTACK_GUIDE_FROM_BINARY).lexically_normal());
        if (RunFromBuildTree(folder)) {
            candidates.push_back(HOPSTACK_CHECKOUT_GUIDE);
        }
    }
    candidates.push_back(HOPSTACK_INSTALLED_GUIDE);
    for (const fs::path& candidate : candidates) {
        std::error_code fault;
        if (fs::is_regular_file(candidate, fault)) {
            return candidate.string();
        }
    }
    return {};
}

std::string DefaultScenePath() {
    std::vector<fs::path> candidates = SceneCandidates();
    for (const fs::path& candidate : candidates) {
        std::error_code fault;
        if (fs::is_regular_file(candidate, fault)) {
            return candidate.string();
        }
    }
    return candidates.front().string();
}

std::unique_ptr<SqliteStore> OpenProgressStore(const std::string& path, std::ostream& err) {
    std::string error;
    std::string notice;
    std::unique_ptr<SqliteStore> store =
        SqliteStore::Open(path.empty() ? DefaultStorePath() : path, error, notice);
    if (!notice.empty()) {
        err << notice << "\n";
    }
    if (!store) {
        err << error << "\n";
    }
    return store;
}

}  // namespace hop
