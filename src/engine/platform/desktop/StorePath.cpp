#include "engine/platform/desktop/StorePath.h"

#include <cstdlib>
#include <filesystem>

namespace hop {

namespace {

/// The variable's value when it holds an absolute path; the XDG rules say to ignore relative ones.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string DefaultStorePath() {
    if (const char* dataHome = AbsoluteEnv("XDG_DATA_HOME")) {
        return (std::filesystem::path(dataHome) / "hopstack" / "progress.db").string();
    }
    if (const char* home = AbsoluteEnv("HOME")) {
        return (std::filesystem::path(home) / ".local" / "share" / "hopstack" / "progress.db")
            .string();
    }
    return "./hopstack-progress.db";
}

}  // namespace hop
