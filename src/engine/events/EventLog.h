#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

/// Kinds of things reported for the dump and for tests: the engine's own, and the game's
/// reports, which name their kind themselves.
enum class EventKind { Sound, Haptic, Reload, Game };

/// One named value of a game's report.
struct EventValue {
    /// Which of the value fields holds the value.
    enum class Type { Text, Flag, Count, Amount };

    /// The value's name, as the dump writes it.
    std::string key;
    /// Which field below holds the value.
    Type type = Type::Text;
    /// A text value.
    std::string text;
    /// A yes-or-no value.
    bool flag = false;
    /// A whole-number value.
    int64_t count = 0;
    /// A measured value.
    float amount = 0.0f;
};

/// One reported happening. A sound has name, volume and pitch; a haptic has name (the
/// pattern); a reload has nothing more; a game report has name (the kind it gives itself) and
/// its named values.
struct Event {
    /// Most named values one game report carries.
    static constexpr size_t kMaxValues = 4;

    /// The frame it happened in.
    int64_t frame = 0;
    /// What happened.
    EventKind kind = EventKind::Sound;
    /// The sound's name, the haptic's pattern, or the game report's kind.
    std::string name;
    /// A sound's volume.
    float volume = 0.0f;
    /// A sound's pitch.
    float pitch = 0.0f;
    /// Room for a game report's values; the first valueCount are in use, in the order given.
    std::array<EventValue, kMaxValues> values;
    /// How many of values are in use.
    size_t valueCount = 0;

    /// The name the dump gives the event's kind: the engine's own, or the game report's.
    std::string_view KindName() const;
    /// Whether the event is a game report of kind report.
    bool Is(std::string_view report) const { return kind == EventKind::Game && name == report; }
    /// A game report's values in the order given.
    std::span<const EventValue> Values() const { return {values.data(), valueCount}; }
    /// The game report's value named key, or nullptr.
    const EventValue* Value(std::string_view key) const;
    /// The text value named key, or an empty text.
    const std::string& Text(std::string_view key) const;
    /// The yes-or-no value named key, or false.
    bool Flag(std::string_view key) const;
};

/// The name the dump uses for one of the engine's event kinds.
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
