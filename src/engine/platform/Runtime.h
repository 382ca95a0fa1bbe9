#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/events/EventLog.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/input/Input.h"
#include "engine/render/EffectBoard.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace hop {

class KeyValueStore;
class PhysicsWorld;
class SceneFile;

/// Runs a scene frame by frame in the engine's fixed order: input, physics steps, updates,
/// delayed routines, camera brain, end of frame (removals, reload). It owns the scene and the
/// camera brain whose view the platforms draw, and fills in the engine's context for as long as
/// it lives. Sound and haptics start on the headless backends (silent audio, recorded haptics).
class Runtime {
public:
    /// A runtime playing file with store as the persistent store, seeded for its random numbers.
    Runtime(const SceneFile& file, KeyValueStore& store, uint64_t seed);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Builds the scene for the first time; false with a one-line error when the file is bad.
    bool Load(std::string& error);
    /// The warnings of the first load (values that play but most likely are not meant), one
    /// line each, for the app to show.
    const std::vector<std::string>& LoadWarnings() const { return loadWarnings_; }
    /// Runs one frame that took realDeltaTime seconds (clamped to the longest frame allowed);
    /// false with a one-line error if a reload could not build the scene.
    bool Frame(double realDeltaTime, std::string& error);

    /// The scene being played.
    Scene& GetScene() { return *scene_; }
    const Scene& GetScene() const { return *scene_; }
    /// Where the camera brain put the view in the last frame, to draw the scene from.
    const CameraView& View() const { return brain_.View(); }
    /// The camera brain the frame moves.
    CameraBrain& GetCameraBrain() { return brain_; }
    const CameraBrain& GetCameraBrain() const { return brain_; }
    /// The size the view is drawn at, in pixels, so the camera frames that picture.
    void SetDrawingSize(int width, int height);
    /// The persistent store the game reads and writes.
    KeyValueStore& GetStore() { return store_; }
    /// The input queue the platform or a script fills.
    Input& GetInput() { return input_; }
    /// Everything the game reported (since the last frame began, when events are not kept).
    EventLog& Events() { return events_; }
    /// Whether the reports pile up over the whole run (the default: the dump and the tests read
    /// them); a played game keeps only the last frame's, so a long session does not grow.
    void SetKeepEvents(bool keep) { keepEvents_ = keep; }
    /// Whether anything reads the view (the default: a window draws it, a dump or a shot takes
    /// it); a headless run that reads none leaves the camera brain idle, and the components that
    /// only present (Scene::SetWatched).
    void SetViewWanted(bool wanted);
    /// The effects the game asked to be shown, for the renderer.
    const EffectBoard& Effects() const { return effects_; }
    /// Plays sound through audio from now on, in place of the silent backend.
    void SetAudioBackend(std::unique_ptr<AudioBackend> audio);
    /// Sends haptic requests to haptics from now on, in place of the recording backend.
    void SetHapticsBackend(std::unique_ptr<HapticsBackend> haptics);
    /// Number of frames run so far.
    int64_t FramesRun() const { return framesRun_; }
    /// Game time at the start of the last frame run.
    double Time() const;
    /// Frames run since the scene was last built (0 right after a load or a reload).
    int64_t FramesSinceLoad() const { return framesRun_ - loadedAtFrame_; }

private:
    bool Rebuild(std::string& error, std::vector<std::string>* warnings = nullptr);

    const SceneFile& file_;
    KeyValueStore& store_;
    Input input_;
    EventLog events_;
    EffectBoard effects_;
    RoutineScheduler routines_;
    CameraBrain brain_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<HapticsBackend> haptics_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scene> scene_;
    int64_t framesRun_ = 0;
    int64_t loadedAtFrame_ = 0;
    bool keepEvents_ = true;
    bool viewWanted_ = true;
    std::vector<std::string> loadWarnings_;
};

}  // namespace hop
