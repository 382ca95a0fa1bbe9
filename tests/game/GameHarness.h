#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"
#include "game/Registration.h"

namespace hop::test {

/// Plays a scene built from JSON text through the engine's runtime, as the sim does: memory
/// store, fixed frame time, injected taps and button clicks.
class GameHarness {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Loads sceneJson over a store holding presets; fails the test with the loader's message
    /// when it does not load.
    explicit GameHarness(const std::string& sceneJson,
                         const std::vector<std::pair<std::string, int32_t>>& presets = {}) {
        RegisterAllComponents();
        for (const auto& [key, value] : presets) {
            store.SetInt(key, value);
        }
        std::string error;
        file_ = SceneFile::Parse(sceneJson, "test-scene.json", error);
        EXPECT_TRUE(file_) << error;
        if (!file_) {
            return;
        }
        runtime_ = std::make_unique<Runtime>(*file_, store, 1);
        loaded_ = runtime_->Load(error);
        EXPECT_TRUE(loaded_) << error;
    }

    /// The progress store of the run.
    MemoryStore store;

    bool Loaded() const { return loaded_; }
    Scene& GetScene() { return runtime_->GetScene(); }
    Runtime& GetRuntime() { return *runtime_; }

    /// Runs count frames.
    void Frames(int count = 1) {
        std::string error;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(runtime_->Frame(kFrameTime, error)) << error;
        }
    }
    /// A tap in the next frame, then that frame.
    void Tap() {
        runtime_->GetInput().QueuePointerDown({270, 480});
        runtime_->GetInput().QueuePointerUp({270, 480});
        Frames(1);
    }
    /// A click of the button bound to operation in the next frame, then that frame.
    void Click(const std::string& operation) {
        runtime_->GetInput().QueueButtonClick(operation);
        Frames(1);
    }
    /// The first active component of class T.
    template <class T>
    T* Find() {
        return GetScene().FindObjectOfType<T>();
    }
    /// The first active object with this name.
    SceneObject* Object(const std::string& name) { return GetScene().Find(name); }

private:
    std::unique_ptr<SceneFile> file_;
    std::unique_ptr<Runtime> runtime_;
    bool loaded_ = false;
};

}  // namespace hop::test
