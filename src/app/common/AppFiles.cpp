#include "app/common/AppFiles.h"

#include "engine/platform/desktop/SqliteStore.h"
#include "engine/platform/desktop/StorePath.h"

#ifndef HOPSTACK_DEFAULT_SCENE
#define HOPSTACK_DEFAULT_SCENE "assets/scene.json"
#endif

namespace hop {

const char* DefaultScenePath() {
    return HOPSTACK_DEFAULT_SCENE;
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
