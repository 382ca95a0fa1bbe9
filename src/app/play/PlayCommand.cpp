#include "app/play/PlayCommand.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/common/AppFiles.h"
#include "app/common/CommandFlags.h"
#include "app/common/ContentHash.h"
#include "app/common/OutputPath.h"
#include "app/sim/InputScript.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/haptics/LogHapticsBackend.h"
#include "engine/platform/BuildVersion.h"
#include "engine/platform/DisplayLoop.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/platform/desktop/SdlWindow.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/render/GlRenderer.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/StoreWatch.h"
#include "game/Registration.h"

namespace hop {

namespace {

constexpr int kBadInput = 2;
constexpr int kNoDisplay = 1;
constexpr int kLostProgress = 3;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
/// The fastest display rate drawn: 240 frames per second (game frames stay at kGameStep).
constexpr double kShortestFrame = 1.0 / 240.0;
/// The game frame, whatever the display: what `hopstack sim` runs by default, so a recording
/// replays there exactly.
constexpr double kGameStep = 1.0 / 60.0;

struct PlayOptions {
    std::string scenePath = DefaultScenePath();
    std::string storePath;
    std::string recordPath;
};

bool ParsePlay(const std::vector<std::string>& args, PlayOptions& options, std::string& error) {
    return ParsePathOptions(args,
                            {{"--scene", &options.scenePath},
                             {"--store", &options.storePath},
                             {"--record", &options.recordPath}},
                            error);
}

/// Notes what the player did for one game frame, in the sim's script format, so it replays
/// exactly.
void RecordFrame(InputScript& script, int64_t frame, const Input& queued) {
    auto pointer = [&](ScriptEvent::Kind kind, ScreenPoint at) {
        ScriptEvent event;
        event.frame = frame;
        event.kind = kind;
        event.x = at.x;
        event.y = at.y;
        script.events.push_back(event);
    };
    if (queued.QueuedPointerDown()) {
        pointer(ScriptEvent::Kind::Down, queued.QueuedDownAt());
    }
    if (queued.QueuedPointerUp()) {
        pointer(ScriptEvent::Kind::Up, queued.QueuedUpAt());
    }
}

/// Plays until the player quits: pump the window, run the game frames due, draw between the
/// last two, show it. With recording, notes each game frame's input; false with a one-line
/// error if a reload failed.
bool PlayUntilQuit(Window& window, Runtime& runtime, GlRenderer& renderer, InputScript* recording,
                   KeyValueStore& store, std::ostream& err, std::string& error) {
    DisplayLoop loop(runtime, renderer, kGameStep);
    StoreWatch watch;
    if (recording) {
        loop.beforeGameFrame = [recording](Runtime& played) {
            RecordFrame(*recording, played.FramesRun(), played.GetInput());
        };
    }
    auto last = std::chrono::steady_clock::now();
    while (window.Pump(runtime.GetInput())) {
        if (window.IsHidden()) {
            // Minimised: no game time passes; the next frame starts from now.
            window.WaitForEvents();
            last = std::chrono::steady_clock::now();
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        double frameTime = std::chrono::duration<double>(now - last).count();
        if (frameTime < kShortestFrame) {
            // Without vsync (some drivers ignore it) sleep instead of spinning.
            window.Sleep(kShortestFrame - frameTime);
            now = std::chrono::steady_clock::now();
            frameTime = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        runtime.SetDrawingSize(window.Width(), window.Height());
        renderer.SetReducedMotion(window.PrefersReducedMotion());
        if (!loop.Advance(frameTime, error)) {
            return false;
        }
        if (std::string line = watch.Look(store); !line.empty()) {
            err << line << "\n";
            renderer.SetNotice(watch.Notice());
        }
        loop.Draw(window.Width(), window.Height());
        window.Present();
    }
    return true;
}

/// Writes the recording to path and says so on out; false after a one-line error on err.
bool WriteRecording(const InputScript& recorded, const std::string& path, int64_t frames,
                    std::ostream& out, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << recorded.ToJson();
    if (!file) {
        err << path << ": cannot write the recording\n";
        return false;
    }
    out << "recorded " << frames << " frames to " << path << "\n";
    return true;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions options;
    std::string error;
    if (!ParsePlay(args, options, error)) {
        err << "hopstack play: " << error << "\n";
        return kBadInput;
    }
    if (!CanWriteAtEnd("hopstack play", "--record", options.recordPath, err)) {
        return kBadInput;
    }
    RegisterAllComponents();
    std::unique_ptr<SceneFile> sceneFile = SceneFile::Read(options.scenePath, error);
    if (!sceneFile) {
        err << error << "\n";
        return kBadInput;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(kWindowWidth, kWindowHeight, false, error);
    if (!window) {
        err << "hopstack: " << error << "; headless play: hopstack sim --bot 1 --summary\n";
        return kNoDisplay;
    }
    GlRenderer renderer;
    if (!renderer.Init(error)) {
        err << "hopstack: " << error << "\n";
        return kNoDisplay;
    }
    std::unique_ptr<SqliteStore> store = OpenProgressStore(options.storePath, err);
    if (!store) {
        return kBadInput;
    }
    auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Runtime runtime(*sceneFile, *store, seed);
    // Nothing reads the game's reports here: keep them from piling up over a long session.
    runtime.SetKeepEvents(false);
    if (!runtime.Load(error)) {
        err << error << "\n";
        return kBadInput;
    }
    for (const std::string& warning : runtime.LoadWarnings()) {
        err << warning << "\n";
    }
    if (std::unique_ptr<OpenAlBackend> audio = OpenAlBackend::Open(error)) {
        runtime.SetAudioBackend(std::move(audio));
    } else {
        err << "hopstack: " << error << "; playing without sound\n";
    }
    // Debug logging, and with it the haptic log, is on with HOPSTACK_DEBUG set.
    runtime.SetHapticsBackend(
        std::make_unique<LogHapticsBackend>(err, std::getenv("HOPSTACK_DEBUG") != nullptr));
    // The seed and the scene go with the recording: a replay needs both to play out the same.
    InputScript recorded;
    recorded.version = BuildVersion();
    recorded.seed = seed;
    recorded.sceneHash = HashFileContents(options.scenePath);
    bool recording = !options.recordPath.empty();
    if (!PlayUntilQuit(*window, runtime, renderer, recording ? &recorded : nullptr, *store, err,
                       error)) {
        err << error << "\n";
        return kBadInput;
    }
    // A last try for what the store could not take during play, and one line if it still can't.
    store->Flush();
    const std::string lost = LostProgressLine(*store);
    if (!lost.empty()) {
        err << lost << "\n";
    }
    if (recording && !WriteRecording(recorded, options.recordPath, runtime.FramesRun(), out, err)) {
        return kBadInput;
    }
    return lost.empty() ? 0 : kLostProgress;
}

}  // namespace hop
