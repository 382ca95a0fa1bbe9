#include "app/sim/SimRunner.h"

#include <fstream>
#include <memory>

#include "app/common/AppFiles.h"
#include "app/common/ContentHash.h"
#include "app/common/OutputPath.h"
#include "app/sim/InputScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimSession.h"
#include "engine/platform/BuildVersion.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/serial/SceneFile.h"
#include "engine/serial/StateDump.h"
#include "engine/serial/StateHash.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreWatch.h"
#include "game/Registration.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;
constexpr int kLostProgress = 3;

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

/// Reads --input into script, if given; false after a one-line error on err.
bool ReadScript(const SimOptions& options, InputScript& script, std::ostream& err) {
    if (options.inputPath.empty()) {
        return true;
    }
    std::string error;
    std::optional<InputScript> read = InputScript::Read(options.inputPath, error);
    if (!read) {
        err << error << "\n";
        return false;
    }
    script = std::move(*read);
    return true;
}

/// A recording replays as it was played only with its own seed, so that is the default.
void TakeRecordedSeedAndNoteScene(SimOptions& options, const InputScript& script,
                                  const std::string& sceneHash, std::ostream& err) {
    if (!options.seedGiven && script.seed) {
        options.seed = *script.seed;
    }
    if (!script.sceneHash.empty() && script.sceneHash != sceneHash) {
        err << "hopstack sim: " << options.inputPath << " was recorded with another scene file ("
            << script.sceneHash << ", this one is " << sceneHash << "); replaying it anyway\n";
    }
}

/// A run cut short by --max-seconds says so: its summary alone looks like a finished run.
void NoteBound(const SimOptions& options, const SimSession& session, std::ostream& err) {
    if (session.StoppedAtBound()) {
        err << "hopstack sim: stopped in the run's level " << session.LevelsFinished() + 1 << " of "
            << options.levels << ": it reached --max-seconds " << options.maxSeconds
            << " of game time\n";
    }
}

/// Tries once more to save what the store kept in memory; true, after one line on err, when some
/// of the run's progress never reached it.
bool ReportUnsaved(KeyValueStore& store, StoreWatch& watch, std::ostream& err) {
    if (store.Flush()) {
        if (std::string line = watch.Look(store); !line.empty()) {
            err << line << "\n";
        }
        return false;
    }
    err << LostProgressLine(store) << "\n";
    return true;
}

bool HasFrameTimes(const InputScript& script) {
    for (const ScriptEvent& event : script.events) {
        if (event.kind == ScriptEvent::Kind::FrameTime) {
            return true;
        }
    }
    return false;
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
    SimOptions options = *parsed;
    if (!CanWriteAtEnd("hopstack sim", "--dump", options.dumpPath, err) ||
        !CanWriteAtEnd("hopstack sim", "--record", options.recordPath, err)) {
        return kBadInput;
    }
    RegisterAllComponents();

    std::string scenePath = options.scenePath.empty() ? DefaultScenePath() : options.scenePath;
    std::unique_ptr<SceneFile> sceneFile = SceneFile::Read(scenePath, error);
    if (!sceneFile) {
        err << error << "\n";
        return kBadInput;
    }
    std::string sceneHash = HashFileContents(scenePath);
    InputScript script;
    if (!ReadScript(options, script, err)) {
        return kBadInput;
    }
    TakeRecordedSeedAndNoteScene(options, script, sceneHash, err);
    if (options.displayFrameTime && HasFrameTimes(script)) {
        err << "hopstack sim: " << options.inputPath
            << ": the script sets frame times, which --display-dt does not take (its game frames "
               "are all --dt long)\n";
        return kBadInput;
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
    // Only the dump, the hash (both read what only presents too) and an observer (a shot draws
    // the frames) see the view; the game never does.
    runtime.SetViewWanted(!options.dumpPath.empty() || options.hash || static_cast<bool>(observer));
    if (!runtime.Load(error)) {
        err << error << "\n";
        return kBadInput;
    }
    for (const std::string& warning : runtime.LoadWarnings()) {
        err << warning << "\n";
    }

    StoreWatch watch;
    const FrameObserver watched = [&](Runtime& played, std::string& frameError) {
        if (std::string line = watch.Look(*store); !line.empty()) {
            err << line << "\n";
        }
        if (options.hash) {
            out << "hash " << played.FramesRun() << " " << HashHex(StateHash(played.GetScene()))
                << "\n";
        }
        return !observer || observer(played, frameError);
    };
    SimSession session(options, runtime, script, watched);
    if (!session.Run(out, error)) {
        err << error << "\n";
        return kBadInput;
    }
    NoteBound(options, session, err);
    if (!options.recordPath.empty()) {
        InputScript recorded = session.Recorded();
        recorded.version = BuildVersion();
        recorded.seed = options.seed;
        recorded.sceneHash = sceneHash;
        if (!WriteFile(options.recordPath, recorded.ToJson(), err)) {
            return kBadInput;
        }
    }
    if (!options.dumpPath.empty()) {
        std::string dump = DumpState(runtime.GetScene(), runtime.FramesRun(), runtime.Time(),
                                     *store, runtime.Events(), &runtime.GetCameraBrain());
        if (!WriteFile(options.dumpPath, dump, err)) {
            return kBadInput;
        }
    }
    return ReportUnsaved(*store, watch, err) ? kLostProgress : 0;
}

}  // namespace hop
