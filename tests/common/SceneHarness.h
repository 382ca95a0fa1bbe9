#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/serial/SceneFile.h"
#include "engine/store/MemoryStore.h"

namespace hop::test {

/// Loads a scene from JSON text over a memory store and runs it through the engine's runtime,
/// frame by frame, as the sim does. Fails the test with the loader's message when it does not
/// load, so a test only asks Loaded() before it goes on.
class SceneHarness {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    using Presets = std::vector<std::pair<std::string, int32_t>>;

    /// registerComponents names the component types the scene may use (engine, or all).
    SceneHarness(void (*registerComponents)(), const std::string& sceneJson,
                 const Presets& presets = {}) {
        registerComponents();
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

    /// One game frame of seconds; false (and a failed expectation) when the runtime refuses it.
    bool Frame(double seconds = kFrameTime) {
        std::string error;
        bool ran = runtime_->Frame(seconds, error);
        EXPECT_TRUE(ran) << error;
        return ran;
    }

private:
    std::unique_ptr<SceneFile> file_;
    std::unique_ptr<Runtime> runtime_;
    bool loaded_ = false;
};

}  // namespace hop::test
