// A headless game played by the bot, as `hopstack sim --bot` plays it, whose frames are timed
// part by part. A frame runs the steps of Runtime::Frame in the same order, with a clock read
// between them: input and button clicks, the physics steps, then the updates, the routines, the
// camera brain and the end-of-frame removals (the game logic).
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationHook.h"
#include "Stats.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "game/Registration.h"
#include "game/bot/Bot.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace hop::bench {

/// Where a level is, as its PlayerController and GameManager tell it.
enum class Phase { Waiting, Stacking, March, Battle, Finished };

/// What one frame cost.
struct FrameCost {
    /// Input poll and button clicks.
    double inputSeconds = 0.0;
    /// The fixed steps, with the pose sync before and the write-back after each.
    double physicsSeconds = 0.0;
    /// Updates, delayed routines, the camera brain and end-of-frame removals.
    double logicSeconds = 0.0;
    /// Fixed steps the frame ran (0 or 1 at 60 fps, 50 Hz physics; now and then 2).
    int physicsSteps = 0;
    /// Heap allocations in the whole frame.
    uint64_t allocations = 0;
    /// The bot tapped or clicked in this frame.
    bool fed = false;
};

/// A hash of every object's pose and activation, to tell two runs apart.
inline uint64_t StateHash(const Scene& scene) {
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ULL;
        }
    };
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        if (const SceneObject* object = scene.Get(id)) {
            Vec3 position = object->Position();
            Quat rotation = object->Rotation();
            bool active = object->ActiveSelf();
            mix(&position, sizeof position);
            mix(&rotation, sizeof rotation);
            mix(&active, sizeof active);
        }
    }
    return hash;
}

/// One scene loaded into a runtime over a memory store, played by the bot.
class GameRig {
public:
    /// The fixed frame time of the headless runner.
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Store keys written before the scene loads ("LevelCount" picks the level).
    using Presets = std::vector<std::pair<std::string, int32_t>>;

    /// Loads sceneJson over a store holding presets; Error() says why when it did not load.
    GameRig(const std::string& sceneJson, float skill, uint64_t seed, const Presets& presets = {})
        : bot_(skill, seed) {
        RegisterAllComponents();
        for (const auto& [key, value] : presets) {
            store_.SetInt(key, value);
        }
        file_ = SceneFile::Parse(sceneJson, "bench-scene.json", error_);
        if (!file_) {
            return;
        }
        runtime_ = std::make_unique<Runtime>(*file_, store_, seed);
        // As the window and the page play: only the last frame's reports are kept.
        runtime_->SetKeepEvents(false);
        if (!runtime_->Load(error_)) {
            runtime_.reset();
        }
    }

    /// Whether the scene loaded.
    bool Loaded() const { return runtime_ != nullptr; }
    /// Why the scene did not load, or why the last frame failed.
    const std::string& Error() const { return error_; }
    /// The runtime playing the scene.
    Runtime& GetRuntime() { return *runtime_; }
    /// The scene being played.
    Scene& GetScene() { return runtime_->GetScene(); }

    /// The level's phase now.
    Phase CurrentPhase() const {
        const Scene& scene = runtime_->GetScene();
        const GameManager* game = scene.FindObjectOfType<GameManager>();
        const PlayerController* player = scene.FindObjectOfType<PlayerController>();
        if (!game || !player || !game->isGameStarted) {
            return Phase::Waiting;
        }
        if (game->isGameFinished || player->isBattleFinished) {
            return Phase::Finished;
        }
        if (player->isBattleStarted) {
            return Phase::Battle;
        }
        return player->isRunningStarted ? Phase::March : Phase::Stacking;
    }

    /// Lets the bot decide, then runs one frame through Runtime::Frame (untimed).
    bool PlainFrame() {
        Feed();
        return runtime_->Frame(kFrameTime, error_);
    }

    /// Lets the bot decide, then runs one frame step by step with clock reads in between. A
    /// reload asked for in it is left to the next plain frame.
    FrameCost TimedFrame() {
        using Clock = std::chrono::steady_clock;
        FrameCost cost;
        cost.fed = Feed();
        EngineContext& engine = Engine();
        uint64_t allocationsBefore = HeapAllocations();
        auto start = Clock::now();
        runtime_->Events().Clear();
        engine.clock.frame = frames_++;
        engine.clock.deltaTime = static_cast<float>(kFrameTime);
        engine.clock.time += kFrameTime;
        engine.input->Poll();
        DispatchButtonClicks();
        auto physicsStart = Clock::now();
        cost.physicsSteps = engine.physics->Simulate(kFrameTime);
        auto logicStart = Clock::now();
        engine.scene->RunUpdates();
        engine.routines->ResumeDue(engine.clock.time);
        runtime_->GetCameraBrain().Update(*engine.scene, engine.clock.deltaTime);
        engine.scene->FlushDestroyed();
        auto end = Clock::now();
        cost.allocations = HeapAllocations() - allocationsBefore;
        cost.inputSeconds = std::chrono::duration<double>(physicsStart - start).count();
        cost.physicsSeconds = std::chrono::duration<double>(logicStart - physicsStart).count();
        cost.logicSeconds = std::chrono::duration<double>(end - logicStart).count();
        return cost;
    }

    /// Builds the scene again at the end of the next plain frame, as play-again does, whatever
    /// the level is doing; false if it was not rebuilt.
    bool Reload() {
        runtime_->GetScene().RequestReload(runtime_->GetScene().Name());
        if (!PlainFrame() || !ReloadedInLastFrame()) {
            return false;
        }
        frames_ = std::max(frames_, runtime_->FramesRun());
        return true;
    }

    /// After a finished level, as SimSession plays on: waits out the end screen, clicks play
    /// again and runs plain frames until the scene has been built anew; false if it never was.
    bool PlayAgain() {
        constexpr int kEndScreenFrames = 4 * 60;
        constexpr int kMostFramesToReload = 60;
        for (int frame = 0; frame < kEndScreenFrames; ++frame) {
            if (!PlainFrame()) {
                return false;
            }
        }
        runtime_->GetInput().QueueButtonClick("OpenAgain");
        for (int frame = 0; frame < kMostFramesToReload; ++frame) {
            if (!PlainFrame()) {
                return false;
            }
            if (ReloadedInLastFrame()) {
                frames_ = std::max(frames_, runtime_->FramesRun());
                return true;
            }
        }
        return false;
    }

private:
    /// Whether the last frame built the scene anew (the log holds that frame's reports only).
    bool ReloadedInLastFrame() const {
        for (const Event& event : runtime_->Events().All()) {
            if (event.kind == EventKind::Reload) {
                return true;
            }
        }
        return false;
    }

    /// The bot's input for this frame, queued as the page queues it; true if there was any.
    bool Feed() {
        BotInput decided = bot_.Decide(runtime_->GetScene(), Engine().clock.time);
        QueueBotInput(decided, runtime_->GetInput());
        return decided.tap || decided.button;
    }

    MemoryStore store_;
    std::unique_ptr<SceneFile> file_;
    std::unique_ptr<Runtime> runtime_;
    Bot bot_;
    int64_t frames_ = 0;
    std::string error_;
};

}  // namespace hop::bench
