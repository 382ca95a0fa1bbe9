// Checks a scene file whole, as the first load of a file without a record does, and writes
// what it found beside it (scene.json gets scene.check.txt): every later load then builds
// only the level it plays at once. scripts/check-scene runs it on the game's own scene.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/Runtime.h"
#include "engine/serial/FileLimits.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: hopstack-scene-check SCENE.json\n", stderr);
        return 2;
    }
    std::string scenePath = argv[1];
    std::string text;
    std::string error;
    if (!hop::ReadLimitedFile(scenePath, hop::kSceneFileLimits, text, error)) {
        std::fprintf(stderr, "hopstack-scene-check: %s\n", error.c_str());
        return 2;
    }
    hop::RegisterAllComponents();
    // Parsed, not read: a record already beside it must not stand in for the check.
    std::unique_ptr<hop::SceneFile> file = hop::SceneFile::Parse(text, scenePath, error);
    hop::MemoryStore store;
    std::unique_ptr<hop::Runtime> runtime =
        file ? std::make_unique<hop::Runtime>(*file, store, 0) : nullptr;
    if (!runtime || !runtime->Load(error)) {
        std::fprintf(stderr, "hopstack-scene-check: %s\n", error.c_str());
        return 2;
    }
    std::string recordPath = hop::SceneFile::CheckRecordPath(scenePath);
    std::ofstream out(recordPath, std::ios::binary | std::ios::trunc);
    out << file->CheckRecord();
    if (!out.flush()) {
        std::fprintf(stderr, "hopstack-scene-check: %s: cannot write the record\n",
                     recordPath.c_str());
        return 2;
    }
    std::printf("%s\n", recordPath.c_str());
    return 0;
}
