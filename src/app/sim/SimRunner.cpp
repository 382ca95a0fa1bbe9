#include "app/sim/SimRunner.h"

#include <fstream>
#include <memory>

#include "app/common/AppFiles.h"
#include "app/sim/InputScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimSession.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/serial/SceneFile.h"
#include "engine/serial/StateDump.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        err << path << ": cannot write the file\n";
        return false;
    }
    return true;
}

std::unique_ptr<KeyValueStore> OpenStore(const SimOptions& options, std::ostream& err) {
    if (options.memoryStore) {
        return std::make_unique<MemoryStore>();
    }
    return OpenProgressStore(options.storePath, err);
}

}  // namespace

int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const FrameObserver& observer) {
    std::string error;
    std::optional<SimOptions> parsed = SimOptions::Parse(args, error);
    if (!parsed) {
        err << "hopstack sim: " << error << "\n";
        return kBadInput;
    }
    const SimOptions& options = *parsed;
    RegisterAllComponents();

    std::string scenePath = options.scenePath.empty() ? DefaultScenePath() : options.scenePath;
    std::unique_ptr<SceneFile> sceneFile = SceneFile::Read(scenePath, error);
    if (!sceneFile) {
        err << error << "\n";
        return kBadInput;
    }
    InputScript script;
    if (!options.inputPath.empty()) {
        std::optional<InputScript> read = InputScript::Read(options.inputPath, error);
        if (!read) {
            err << error << "\n";
            return kBadInput;
        }
        script = std::move(*read);
    }
    std::unique_ptr<KeyValueStore> store = OpenStore(options, err);
    if (!store) {
        return kBadInput;
    }
    for (const auto& [key, value] : options.storeWrites) {
        store->SetInt(key, value);
    }

    Runtime runtime(*sceneFile, *store, options.seed);
    runtime.SetDrawingSize(options.size.width, options.size.height);
    if (!runtime.Load(error)) {
        err << error << "\n";
        return kBadInput;
    }

    SimSession session(options, runtime, script, observer);
    if (!session.Run(out, error)) {
        err << error << "\n";
        return kBadInput;
    }
    if (!options.recordPath.empty() &&
        !WriteFile(options.recordPath, session.Recorded().ToJson(), err)) {
        return kBadInput;
    }
    if (!options.dumpPath.empty()) {
        std::string dump = DumpState(runtime.GetScene(), runtime.FramesRun(), runtime.Time(),
                                     *store, runtime.Events(), &runtime.GetCameraBrain());
        if (!WriteFile(options.dumpPath, dump, err)) {
            return kBadInput;
        }
    }
    return 0;
}

}  // namespace hop
