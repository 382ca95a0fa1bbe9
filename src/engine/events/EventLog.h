#pragma once

#include <cstdint>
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

/// Everything reported during a run, in the order it happened.
class EventLog {
public:
    /// Records event; its frame is filled in by the caller.
    void Add(Event event) { events_.push_back(std::move(event)); }
    /// Every event so far.
    const std::vector<Event>& All() const { return events_; }
    /// Forgets every event.
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace hop
