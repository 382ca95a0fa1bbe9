#include "engine/platform/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/BuildVersion.h"
#include "engine/scene/Engine.h"
#include "engine/serial/SceneFile.h"
#include "engine/ui/Button.h"

namespace hop {

Runtime::Runtime(const SceneFile& file, KeyValueStore& store, uint64_t seed)
    : file_(file),
      store_(store),
      audio_(std::make_unique<SilentAudioBackend>()),
      haptics_(std::make_unique<RecordingHapticsBackend>()),
      scene_(std::make_unique<Scene>()) {
    EngineContext& engine = Engine();
    engine = EngineContext{};
    engine.random.Seed(seed);
    engine.scene = scene_.get();
    engine.input = &input_;
    engine.store = &store_;
    engine.events = &events_;
    engine.routines = &routines_;
    engine.audio = audio_.get();
    engine.haptics = haptics_.get();
    engine.buildVersion = BuildVersion();
    engine.effects = &effects_;
}

Runtime::~Runtime() {
    // A newer runtime may have taken over the context: tear down in our own, then give theirs
    // back.
    EngineContext& engine = Engine();
    EngineContext current = engine;
    bool ours = current.scene == scene_.get();
    engine.scene = scene_.get();
    engine.physics = physics_.get();
    engine.routines = &routines_;
    engine.events = &events_;
    engine.input = &input_;
    engine.store = &store_;
    engine.audio = audio_.get();
    engine.haptics = haptics_.get();
    engine.effects = &effects_;
    routines_.StopAll();
    scene_.reset();
    physics_.reset();
    engine = ours ? EngineContext{} : current;
}

void Runtime::SetAudioBackend(std::unique_ptr<AudioBackend> audio) {
    if (!audio) {
        return;
    }
    audio_ = std::move(audio);
    Engine().audio = audio_.get();
}

void Runtime::SetHapticsBackend(std::unique_ptr<HapticsBackend> haptics) {
    if (!haptics) {
        return;
    }
    haptics_ = std::move(haptics);
    Engine().haptics = haptics_.get();
}

void Runtime::SetDrawingSize(int width, int height) {
    if (width > 0 && height > 0) {
        brain_.SetAspect(static_cast<float>(width) / static_cast<float>(height));
    }
}

void Runtime::SetViewWanted(bool wanted) {
    viewWanted_ = wanted;
    scene_->SetWatched(wanted);
}

double Runtime::Time() const {
    return Engine().clock.time;
}

bool Runtime::Load(std::string& error) {
    loadWarnings_.clear();
    return Rebuild(error, &loadWarnings_);
}

bool Runtime::Rebuild(std::string& error, std::vector<std::string>* warnings) {
    // The old scene's bodies leave with their objects before the world they live in goes.
    scene_->ClearForReload();
    physics_ = std::make_unique<PhysicsWorld>();
    Engine().physics = physics_.get();
    loadedAtFrame_ = framesRun_;
    // The new scene's first frame shows its live camera at rest.
    brain_.Reset();
    effects_.Clear();
    return file_.Build(*scene_, error, warnings);
}

bool Runtime::Frame(double realDeltaTime, std::string& error) {
    if (!keepEvents_) {
        events_.Clear();
    }
    EngineContext& engine = Engine();
    double frameTime = std::isfinite(realDeltaTime) ? realDeltaTime : 0.0;
    frameTime = std::clamp(frameTime, 0.0, Clock::kMaxFrameTime);
    engine.clock.frame = framesRun_;
    engine.clock.deltaTime = static_cast<float>(frameTime);
    engine.clock.time += frameTime;

    input_.Poll();
    DispatchButtonClicks();
    physics_->Simulate(frameTime);
    scene_->RunUpdates();
    routines_.ResumeDue(engine.clock.time);
    // Before the removals: the view follows the scene this frame played, not a rebuilt one.
    if (viewWanted_) {
        brain_.Update(*scene_, engine.clock.deltaTime);
    }
    scene_->FlushDestroyed();
    ++framesRun_;

    if (!scene_->PendingReload().empty()) {
        Event& reload = events_.Append();
        reload.frame = engine.clock.frame;
        reload.kind = EventKind::Reload;
        return Rebuild(error);
    }
    return true;
}

}  // namespace hop
