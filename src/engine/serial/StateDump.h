#pragma once

#include <cstdint>
#include <string>

namespace hop {

class Scene;
class KeyValueStore;
class EventLog;

/// The whole observable state of a run as JSON text: frames run, game time, every scene object
/// with its transform and reflected fields, the store and the events.
std::string DumpState(const Scene& scene, int64_t frames, double time, KeyValueStore& store,
                      const EventLog& events);

}  // namespace hop
