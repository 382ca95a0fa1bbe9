#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hop {

/// Kinds of things the game reports for the dump and for tests.
enum class EventKind { Sound, Haptic, Screen, Reload, Outcome };

/// One reported happening. Which fields matter depends on the kind: a sound has name, volume
/// and pitch; a haptic has name (the pattern); a screen has name, field and flag (shown); an
/// outcome has flag (won).
struct Event {
    int64_t frame = 0;
    EventKind kind = EventKind::Sound;
    std::string name;
    std::string field;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool flag = false;
};

/// The name the dump uses for an event kind.
const char* EventKindName(EventKind kind);

/// Everything reported during a run, in the order it happened. Cleared, it keeps the room its
/// events' texts had, so a log emptied every frame reports the next frame's events without
/// allocating.
class EventLog {
public:
    /// A new event at the end of the log, every field at its default; the caller fills it in.
    Event& Append();
    /// Every event so far.
    std::span<const Event> All() const { return {events_.data(), count_}; }
    /// Forgets every event.
    void Clear() { count_ = 0; }

private:
    std::vector<Event> events_;
    size_t count_ = 0;
};

}  // namespace hop
