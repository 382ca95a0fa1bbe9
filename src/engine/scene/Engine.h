#pragma once

#include <string_view>

#include "common/Random.h"
#include "engine/scene/Clock.h"

namespace hop {

class Scene;
class Input;
class KeyValueStore;
class EventLog;
class RoutineScheduler;
class PhysicsWorld;
class AudioBackend;
class HapticsBackend;
class EffectBoard;

/// The engine's one context: the services a running game reaches. The runtime fills it in;
/// components read it through Engine().
struct EngineContext {
    Scene* scene = nullptr;
    Clock clock;
    Random random;
    Input* input = nullptr;
    KeyValueStore* store = nullptr;
    EventLog* events = nullptr;
    RoutineScheduler* routines = nullptr;
    PhysicsWorld* physics = nullptr;
    AudioBackend* audio = nullptr;
    HapticsBackend* haptics = nullptr;
    /// The build being run, as shown to players: release and commit.
    std::string_view buildVersion;
    /// The short-lived effects the game shows on top of what it plays (drawn only).
    EffectBoard* effects = nullptr;
};

/// The engine's one context. Inline: every handle's lookup goes through it, many times a frame.
inline EngineContext& Engine() {
    static EngineContext context;
    return context;
}

}  // namespace hop
