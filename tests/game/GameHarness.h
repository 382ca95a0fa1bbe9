#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/SceneHarness.h"
#include "engine/scene/Engine.h"
#include "game/Registration.h"

namespace hop::test {

/// Plays a game scene built from JSON text as the sim does: every component type, memory
/// store, fixed frame time, injected taps and button clicks.
class GameHarness : public SceneHarness {
public:
    /// Loads sceneJson over a store holding presets.
    explicit GameHarness(const std::string& sceneJson, const Presets& presets = {})
        : SceneHarness(RegisterAllComponents, sceneJson, presets) {}

    /// Runs count frames.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Frame());
        }
    }
    /// A tap in the next frame, then that frame.
    void Tap() {
        GetRuntime().GetInput().QueuePointerDown({270, 480});
        GetRuntime().GetInput().QueuePointerUp({270, 480});
        Frames(1);
    }
    /// A click of the button bound to operation in the next frame, then that frame.
    void Click(const std::string& operation) {
        GetRuntime().GetInput().QueueButtonClick(operation);
        Frames(1);
    }
    /// The first active component of class T.
    template <class T>
    T* Find() {
        return GetScene().FindObjectOfType<T>();
    }
    /// The first active object with this name.
    SceneObject* Object(const std::string& name) { return GetScene().Find(name); }
};

}  // namespace hop::test
