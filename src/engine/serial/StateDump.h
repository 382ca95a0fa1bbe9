#pragma once

#include <cstdint>
#include <string>

namespace hop {

class Scene;
class KeyValueStore;
class EventLog;
class CameraBrain;

/// The whole observable state of a run as JSON text: frames run, game time, every scene object
/// with its transform and reflected fields, the store and the events; then, when camera is
/// given, the view it computed last and the aspect it framed for.
std::string DumpState(const Scene& scene, int64_t frames, double time, KeyValueStore& store,
                      const EventLog& events, const CameraBrain* camera = nullptr);

}  // namespace hop
